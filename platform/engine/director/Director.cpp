/*
 * Runs the frame loop and moves scenes between the stack, the pending slot and the running slot,
 * each of which owns its own reference. Push, replace and pop change the stack and the pending
 * slot; the switch itself waits until the scheduler has run in an animated frame, so a callback
 * can ask for a new scene without its own being torn down under it. Ending is deferred in the same
 * way: end() sets flags and the next mainLoop() purges instead of running a frame.
 */
#include "engine/director/Director.h"

#include <algorithm>

#include "engine/actions/ActionManager.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/director/Scheduler.h"
#include "engine/events/EventDispatcher.h"
#include "engine/math/AffineTransform.h"
#include "engine/nodes/Scene.h"
#include "engine/renderer/HeadlessRenderer.h"
#include "engine/view/GLView.h"

namespace engine {

namespace {
Director* instance = nullptr;
}

Director* Director::getInstance() {
    if (!instance) {
        instance = new Director();
    }
    return instance;
}

void Director::destroyInstance() {
    if (!instance) return;
    // The instance pointer stays set through all three steps: scenes and pooled objects that die
    // here may call getInstance(), which would otherwise build a second director.
    instance->purge();
    AutoreleasePool::getInstance().clear();
    delete instance;
    instance = nullptr;
}

Director::Director()
    : _scheduler(new Scheduler()), _actionManager(new ActionManager()), _eventDispatcher(new EventDispatcher()) {
    _renderer = std::make_unique<HeadlessRenderer>();
    ActionManager* actions = _actionManager;
    _scheduler->scheduleUpdate(actions, Scheduler::PRIORITY_SYSTEM, false,
                               [actions](float dt) { actions->update(dt); });
}

Director::~Director() {
    // Nodes released here still reach this director from their destructors, and callbacks dropped
    // here may hold the last reference to a node: everything is emptied while all three services
    // are still there.
    _actionManager->removeAllActions();
    _eventDispatcher->removeAllEventListeners();
    _scheduler->unscheduleAll();
    if (_view) _view->release();
    _eventDispatcher->release();
    _actionManager->release();
    _scheduler->release();
}

void Director::mainLoop(float dt) {
    // Tested before _animating, so end() also takes effect while the animation is stopped.
    if (_purgePending) {
        purge();
    } else if (_animating) {
        _deltaTime = dt;
        _scheduler->update(dt);
        if (_nextScene) switchToPendingScene();
        drawScene();
        ++_totalFrames;
    }
    AutoreleasePool::getInstance().clear();
}

void Director::drawScene() {
    _renderer->beginFrame(_clearColor);
    if (_runningScene) _runningScene->visit(_renderer.get(), AffineTransform::IDENTITY, 0);
    _renderer->render();
    _renderer->endFrame();
    if (_view) _view->swapBuffers();
}

void Director::runWithScene(Scene* scene) {
    if (!scene) {
        log("Director::runWithScene: null scene ignored");
        return;
    }
    if (!_sceneStack.empty()) {
        replaceScene(scene);
        return;
    }
    pushScene(scene);
    startAnimation();
}

void Director::replaceScene(Scene* scene) {
    if (!scene) {
        log("Director::replaceScene: null scene ignored");
        return;
    }
    if (_sceneStack.empty()) {
        pushScene(scene);
        return;
    }
    // Retained before the old top is released, so replacing a scene with itself cannot delete it.
    scene->retain();
    _sceneStack.back()->release();
    _sceneStack.back() = scene;
    setPendingScene(scene, true);
}

void Director::pushScene(Scene* scene) {
    if (!scene) {
        log("Director::pushScene: null scene ignored");
        return;
    }
    scene->retain();
    _sceneStack.push_back(scene);
    setPendingScene(scene, false);
}

void Director::popScene() {
    if (_sceneStack.empty()) return;
    // Gives up only the stack's reference. A popped scene that is running stays alive through
    // _runningScene until the switch or the purge.
    _sceneStack.back()->release();
    _sceneStack.pop_back();
    if (_sceneStack.empty()) {
        end();
        return;
    }
    setPendingScene(_sceneStack.back(), true);
}

void Director::setPendingScene(Scene* scene, bool cleanupRunning) {
    // Only the last request before a switch counts; an earlier pending scene loses this slot's
    // reference. Retaining first keeps a scene alive when it is requested twice.
    scene->retain();
    if (_nextScene) _nextScene->release();
    _nextScene = scene;
    _cleanupRunningScene = cleanupRunning;
}

void Director::switchToPendingScene() {
    Scene* previous = _runningScene;
    Scene* next = _nextScene;
    _nextScene = nullptr;
    // Happens when a push and a pop fall in the same frame. The running slot already owns a
    // reference, so the pending one is surplus.
    if (previous == next) {
        next->release();
        return;
    }
    // A transition keeps the outgoing scene running until it ends, and enters the incoming
    // scene itself; the director only hands over.
    if (previous && !next->isTransition()) {
        previous->onExitTransitionDidStart();
        previous->onExit();
        if (_cleanupRunningScene) previous->cleanup();
    }
    // The pending slot's reference passes to the running slot, hence no retain here.
    _runningScene = next;
    // A scene that a transition has already entered must not be entered a second time.
    if (!next->isRunning()) {
        next->onEnter();
        next->onEnterTransitionDidFinish();
    }
    // Released last, because the exit and cleanup calls above still need the outgoing scene.
    if (previous) previous->release();
}

void Director::purge() {
    _purgePending = false;
    // The slot is emptied first, so getRunningScene() gives null to code called during the exit.
    // The reference it held is released further down.
    Scene* running = _runningScene;
    _runningScene = nullptr;
    if (running && running->isRunning()) {
        running->onExitTransitionDidStart();
        running->onExit();
    }
    // The scenes below the running one and a scene still waiting to be switched to are cleaned up
    // too: actions of their nodes would keep those nodes alive.
    std::vector<Scene*> scenes;
    // The running scene is normally on the stack as well, and a pending one may be too. Collecting
    // them without repeats gives one cleanup() per scene, while the references, one per holder,
    // are released separately below.
    auto addOnce = [&scenes](Scene* scene) {
        if (scene && std::find(scenes.begin(), scenes.end(), scene) == scenes.end()) scenes.push_back(scene);
    };
    addOnce(running);
    addOnce(_nextScene);
    for (Scene* scene : _sceneStack) addOnce(scene);
    for (Scene* scene : scenes) scene->cleanup();
    if (running) running->release();
    if (_nextScene) {
        _nextScene->release();
        _nextScene = nullptr;
    }
    for (Scene* scene : _sceneStack) scene->release();
    _sceneStack.clear();
    stopAnimation();
    if (_view) _view->end();
}

void Director::end() {
    _ending = true;
    _purgePending = true;
}

void Director::setOpenGLView(GLView* view) {
    if (view == _view) return;
    if (view) view->retain();
    if (_view) _view->release();
    _view = view;
}

Size Director::getWinSize() const {
    return _view ? _view->getDesignResolutionSize() : Size::ZERO;
}

Size Director::getWinSizeInPixels() const {
    return getWinSize() * _contentScaleFactor;
}

Size Director::getVisibleSize() const {
    return _view ? _view->getVisibleSize() : Size::ZERO;
}

Vec2 Director::getVisibleOrigin() const {
    return _view ? _view->getVisibleOrigin() : Vec2::ZERO;
}

void Director::setContentScaleFactor(float factor) {
    if (factor <= 0) {
        log("Director::setContentScaleFactor: %g is not positive; ignored", factor);
        return;
    }
    _contentScaleFactor = factor;
}

void Director::setAnimationInterval(float interval) {
    if (interval <= 0) {
        log("Director::setAnimationInterval: %g is not positive; ignored", interval);
        return;
    }
    _animationInterval = interval;
}

void Director::setRenderer(std::unique_ptr<Renderer> renderer) {
    _renderer = renderer ? std::move(renderer) : std::make_unique<HeadlessRenderer>();
}

}  // namespace engine
