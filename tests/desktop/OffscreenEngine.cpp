/*
 * Sets the director singleton on an offscreen GL context so that tests can step frames and read
 * the pixels back. The constructor makes the context, gives the director its renderer and view,
 * and starts an empty scene; draw() then steps that same director and captures the frame. All of
 * this is global state, so two instances must not be alive at once.
 */
#include "OffscreenEngine.h"

#include <stdexcept>

#include "desktop/DesktopGLView.h"
#include "desktop/OffscreenContext.h"
#include "engine/director/Director.h"
#include "engine/nodes/Scene.h"
#include "engine/renderer/ProgramCache.h"
#include "engine/sprites/SpriteFrameCache.h"
#include "engine/textures/TextureCache.h"
#include "gles2/GlRenderer.h"

namespace testsupport {

OffscreenEngine::OffscreenEngine(engine::Size frameSize, engine::Size designSize, engine::ResolutionPolicy policy) {
    std::string error;
    auto context =
        desktop::OffscreenContext::create(static_cast<int>(frameSize.width), static_cast<int>(frameSize.height), error);
    // Thrown before the director is touched, and the destructor does not run after a throwing
    // constructor.
    if (!context) throw std::runtime_error(error);
    engine::Director* director = engine::Director::getInstance();
    director->setRenderer(std::make_unique<gles2::GlRenderer>());
    _view = desktop::DesktopGLView::createWithContext(std::move(context), "offscreen test");
    director->setOpenGLView(_view);
    _view->setDesignResolutionSize(designSize.width, designSize.height, policy);
    _scene = engine::Scene::create();
    director->runWithScene(_scene);
    // One frame runs here, so a test's first draw() is already the second.
    director->mainLoop(FRAME);
}

OffscreenEngine::~OffscreenEngine() {
    // Engine objects holding GL textures and programs go while their context still lives.
    engine::SpriteFrameCache::destroyInstance();
    engine::TextureCache::destroyInstance();
    engine::ProgramCache::destroyInstance();
    engine::Director::destroyInstance();
}

gles2::GlRenderer& OffscreenEngine::renderer() const {
    // The cast holds while the renderer set in the constructor stays installed.
    return static_cast<gles2::GlRenderer&>(*engine::Director::getInstance()->getRenderer());
}

desktop::FrameCapture OffscreenEngine::draw() {
    engine::Director::getInstance()->mainLoop(FRAME);
    return desktop::FrameCapture::read(static_cast<int>(_view->getFrameSize().width),
                                       static_cast<int>(_view->getFrameSize().height));
}

}  // namespace testsupport
