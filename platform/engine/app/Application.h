#pragma once

#include <functional>
#include <string>

namespace engine {

// The game's entry object: the platform creates one and calls its hooks as the app starts,
// goes to the background and comes back. The newest live application is the instance.
class Application {
public:
    Application();
    virtual ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // The newest application not yet destroyed, or null.
    static Application* getInstance();

    // Makes the game's application object where the platform, not a main(), starts the game (the phone): the
    // game sets it when its library loads. The application stays the game's to own.
    using StartHook = std::function<Application*()>;
    static void setStartHook(StartHook hook);
    // The application the start hook made; null, logged, when no hook is set or it made none.
    static Application* start();

    // Before the drawing context exists: set GLView::setGLContextAttrs here.
    virtual void initGLContextAttrs() {}
    // Once the drawing surface exists; false aborts the start.
    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() {}
    virtual void applicationWillEnterForeground() {}

    // Dispatched on the director's event dispatcher once the game is back in the foreground, after the hook ran:
    // screens that show the calendar time catch up with the time spent away.
    static constexpr const char* EVENT_COME_TO_FOREGROUND = "event_come_to_foreground";
    // What the platform calls as the game goes to the background and comes back: the hooks, and for the coming
    // back the event above.
    void enterBackground();
    void enterForeground();

    // Starts a headless run: context attributes, then the launch hook. Returns 0 when the
    // launch succeeded; the caller then steps the director itself.
    int run();

    // The device's language ("pt") and country ("BR", may be empty).
    std::string getCurrentLanguageCode() const;
    std::string getCurrentCountryCode() const;
};

}  // namespace engine
