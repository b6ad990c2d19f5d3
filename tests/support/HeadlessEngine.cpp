/*
 * Sets up the engine's director on a view without a window and moves time forward by calling its
 * main loop directly, so a test decides how many frames pass and how long each one is.
 */
#include "HeadlessEngine.h"

#include <cmath>

#include "engine/director/Director.h"
#include "engine/nodes/Scene.h"
#include "engine/renderer/HeadlessRenderer.h"
#include "engine/view/HeadlessGLView.h"

namespace testsupport {

using engine::Director;

HeadlessEngine::HeadlessEngine(engine::Size frameSize, engine::Size designSize) {
    _view = engine::HeadlessGLView::create("test", frameSize);
    _view->retain();
    _view->setDesignResolutionSize(designSize.width, designSize.height, engine::ResolutionPolicy::SHOW_ALL);
    Director::getInstance()->setOpenGLView(_view);
}

HeadlessEngine::~HeadlessEngine() {
    // The director goes first, while the reference taken in the constructor still keeps its view
    // alive.
    Director::destroyInstance();
    _view->release();
}

engine::Scene* HeadlessEngine::start(engine::Scene* scene) {
    if (!scene) scene = engine::Scene::create();
    Director::getInstance()->runWithScene(scene);
    frames(1);
    return scene;
}

void HeadlessEngine::frames(int count, float dt) {
    for (int i = 0; i < count; ++i) Director::getInstance()->mainLoop(dt);
}

void HeadlessEngine::advance(float seconds, float dt) {
    // Rounds to the nearest whole frame, as the float quotient may land just under it: 0.5 s at
    // 1/60 is 30 frames, where truncation could give 29.
    frames(static_cast<int>(std::lround(seconds / dt)), dt);
}

engine::HeadlessRenderer& HeadlessEngine::renderer() const {
    return static_cast<engine::HeadlessRenderer&>(*Director::getInstance()->getRenderer());
}

}  // namespace testsupport
