#pragma once

// How a screen opens another, so that no screen includes another screen's header: one call per way in. The
// application implements it, the one place that knows every screen, and installs it when it is made.
// Fades are in seconds; with 0 the screen replaces the running scene at once.
class Navigation {
public:
    virtual ~Navigation() = default;

    // The first loader, which drops the screens' sheets and reloads the shared ones before it opens home or the
    // store; nothing while a visit of it is on screen.
    virtual void showHomeThroughLoader(float fade) = 0;
    virtual void showStoreThroughLoader(float fade) = 0;

    // Each replaces the running scene with its screen; false, changing nothing, when the screen cannot be built.
    virtual bool showHome(float fade) = 0;
    virtual bool showStore(float fade) = 0;
    virtual bool showLevels(float fade) = 0;
    virtual bool showEnd(float fade) = 0;
    virtual bool showPackLoader(float fade) = 0;
    virtual bool showChallengeLoader(float fade) = 0;
    // A question of the current pack's level, with the play scene's own fade; false, logged, when it cannot start.
    virtual bool showPlay(int level) = 0;

    // Not owned; it must outlive its use. Kept until replaced or until the process's instances are ended.
    static void install(Navigation* navigation);
};

// The installed navigation; without one, each call logs that nothing can be opened and opens nothing.
Navigation& navigation();
