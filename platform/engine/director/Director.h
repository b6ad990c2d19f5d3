#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Size.h"
#include "engine/math/Vec2.h"

namespace engine {

class ActionManager;
class EventDispatcher;
class GLView;
class Renderer;
class Scene;
class Scheduler;

// Runs the game one frame at a time and owns what every frame needs: the scene stack, the
// scheduler, the action manager, the view and the renderer. Main thread only.
//
// One frame (mainLoop): the scheduler (main-thread tasks, actions, updates, timers); then a
// pending scene change; then the running scene is visited and drawn, the view swaps buffers;
// last the autorelease pool is drained. A scene handed to runWithScene or replaceScene becomes
// the running scene during the next frame, after that frame's scheduler run.
// While the animation is stopped a frame only drains the autorelease pool: no time passes and
// nothing is drawn.
class Director {
public:
    static Director* getInstance();
    // Tears the director down (scenes exited and released, actions and timers dropped); the next
    // getInstance builds a fresh one. For tests that need a clean director inside one process.
    static void destroyInstance();

    void mainLoop(float dt);

    // Starts the first scene; once a scene runs, the same as replaceScene.
    void runWithScene(Scene* scene);
    // The running scene is exited and cleaned up at the switch.
    void replaceScene(Scene* scene);
    // The running scene is exited but kept, to come back with popScene.
    void pushScene(Scene* scene);
    // Back to the scene below; popping the last scene ends the director.
    void popScene();
    Scene* getRunningScene() const { return _runningScene; }
    // The scene that becomes the running one in the next scene switch, or null.
    Scene* getNextScene() const { return _nextScene; }

    // Retains the view; it gives the window and design sizes below.
    void setOpenGLView(GLView* view);
    GLView* getOpenGLView() const { return _view; }
    // The design resolution in points; zero without a view.
    Size getWinSize() const;
    Size getWinSizeInPixels() const;
    Size getVisibleSize() const;
    Vec2 getVisibleOrigin() const;

    // Image pixels per design point, for resolution-dependent assets.
    void setContentScaleFactor(float factor);
    float getContentScaleFactor() const { return _contentScaleFactor; }

    // The frame interval the host loop should keep, in seconds.
    void setAnimationInterval(float interval);
    float getAnimationInterval() const { return _animationInterval; }
    void stopAnimation() { _animating = false; }
    void startAnimation() { _animating = true; }
    bool isAnimationRunning() const { return _animating; }

    // Ends the game: the next frame exits and releases every scene and closes the view.
    void end();
    // Set from the end() call on; the host loop stops when it sees it.
    bool isEnding() const { return _ending; }

    Scheduler* getScheduler() const { return _scheduler; }
    ActionManager* getActionManager() const { return _actionManager; }
    EventDispatcher* getEventDispatcher() const { return _eventDispatcher; }

    // Takes ownership; the default is a headless recorder. Null restores the headless default.
    void setRenderer(std::unique_ptr<Renderer> renderer);
    Renderer* getRenderer() const { return _renderer.get(); }
    void setClearColor(const Color4F& color) { _clearColor = color; }
    const Color4F& getClearColor() const { return _clearColor; }

    // Frames that ran (stopped frames do not count).
    uint64_t getTotalFrames() const { return _totalFrames; }
    // The dt of the frame being run.
    float getDeltaTime() const { return _deltaTime; }

private:
    Director();
    ~Director();

    void setPendingScene(Scene* scene, bool cleanupRunning);
    void switchToPendingScene();
    void drawScene();
    void purge();

    Scheduler* _scheduler = nullptr;
    ActionManager* _actionManager = nullptr;
    EventDispatcher* _eventDispatcher = nullptr;
    std::unique_ptr<Renderer> _renderer;
    GLView* _view = nullptr;

    std::vector<Scene*> _sceneStack;
    Scene* _runningScene = nullptr;
    Scene* _nextScene = nullptr;
    bool _cleanupRunningScene = true;

    float _contentScaleFactor = 1;
    float _animationInterval = 1.0f / 60;
    float _deltaTime = 0;
    bool _animating = true;
    bool _ending = false;
    bool _purgePending = false;
    uint64_t _totalFrames = 0;
    Color4F _clearColor{0, 0, 0, 1};
};

}  // namespace engine
