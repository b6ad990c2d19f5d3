#include "engine/director/TransitionScene.h"

#include <algorithm>

#include "engine/director/Director.h"
#include "engine/events/EventDispatcher.h"

namespace engine {

TransitionScene::~TransitionScene() {
    if (_inScene) _inScene->release();
    if (_outScene) _outScene->release();
}

bool TransitionScene::initWithDuration(float duration, Scene* scene) {
    if (!scene || !Scene::init()) return false;
    _duration = std::max(0.0f, duration);
    _inScene = scene;
    _inScene->retain();
    _outScene = Director::getInstance()->getRunningScene();
    if (!_outScene) _outScene = Scene::create();
    _outScene->retain();
    return true;
}

void TransitionScene::onEnter() {
    Scene::onEnter();
    Director::getInstance()->getEventDispatcher()->setInputEnabled(false);
    _outScene->onExitTransitionDidStart();
    _inScene->onEnter();
}

void TransitionScene::onExit() {
    Scene::onExit();
    Director::getInstance()->getEventDispatcher()->setInputEnabled(true);
    if (_outScene->isRunning()) _outScene->onExit();
    // The effect may have hidden either scene; a scene kept for later visits (a loader) must be drawn when it
    // is shown again without a transition.
    _outScene->setVisible(true);
    _inScene->setVisible(true);
    if (_finished) {
        _inScene->onEnterTransitionDidFinish();
    } else if (_inScene->isRunning()) {
        // Replaced before it finished: the incoming scene never arrives.
        _inScene->onExitTransitionDidStart();
        _inScene->onExit();
    }
}

void TransitionScene::cleanup() {
    Scene::cleanup();
    _outScene->cleanup();
    if (!_finished) _inScene->cleanup();
}

void TransitionScene::draw(Renderer* renderer, const AffineTransform& transform, uint32_t flags) {
    _outScene->visit(renderer, transform, flags);
    _inScene->visit(renderer, transform, flags);
}

void TransitionScene::finish() {
    if (_finished) return;
    // Another scene change asked for while this one played (maybe another transition, with this one
    // as its outgoing scene) is newer: handing over now would undo it.
    Director* director = Director::getInstance();
    if (director->getRunningScene() != this || director->getNextScene() != nullptr) return;
    _finished = true;
    _outScene->setVisible(false);
    _inScene->setVisible(true);
    director->replaceScene(_inScene);
}

}  // namespace engine
