/*
 * Feeds the engine from a desktop graphics context and shows its frames there. pollEvents turns
 * SDL events into the same touch and key calls that a script makes, and swapBuffers ends a frame
 * with an optional capture and the present. The frame size follows what the context reports, not
 * what was asked for, and a rebuilt context is passed on to the renderer.
 */
#include "desktop/DesktopGLView.h"

#include <SDL.h>

#include <filesystem>

#include "desktop/FrameCapture.h"
#include "desktop/SdlInput.h"
#include "desktop/WindowContext.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/renderer/Renderer.h"

namespace desktop {

namespace {

constexpr int MOUSE_TOUCH_ID = 0;

}  // namespace

DesktopGLView* DesktopGLView::createWithContext(std::unique_ptr<GraphicsContext> context, const std::string& viewName) {
    auto* view = new DesktopGLView();
    // The cast needs the context before it is moved away; it gives null for an offscreen one.
    // _window owns nothing and points into what _context holds.
    view->_window = dynamic_cast<WindowContext*>(context.get());
    view->_context = std::move(context);
    view->setViewName(viewName);
    // The base version is named because the override would resize the context, which already has
    // this size.
    view->GLView::setFrameSize(static_cast<float>(view->_context->getWidth()),
                               static_cast<float>(view->_context->getHeight()));
    view->autorelease();
    return view;
}

void DesktopGLView::swapBuffers() {
    if (!_capturePath.empty()) {
        // The request is taken out before the handler runs, so it serves one frame and a handler
        // may ask for the next capture.
        std::string path = std::move(_capturePath);
        _capturePath.clear();
        std::error_code ignored;
        std::filesystem::path parent = std::filesystem::path(path).parent_path();
        if (!parent.empty()) std::filesystem::create_directories(parent, ignored);
        std::string error;
        // Read before present(), since after a buffer swap the back buffer's content is undefined.
        // A folder that could not be made shows up here as a failed save.
        bool written = FrameCapture::read(_context->getWidth(), _context->getHeight()).savePng(path, error);
        if (!written) engine::log("%s", error.c_str());
        if (_captureHandler) _captureHandler(path, written);
    }
    _context->present();
}

void DesktopGLView::pollEvents() {
    if (!_window) return;
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        std::optional<SdlInput::Event> input = SdlInput::translate(event, _window->getPixelsPerPoint());
        if (!input) continue;
        engine::Vec2 pixel(input->x, input->y);
        switch (input->kind) {
            case SdlInput::Kind::TOUCH_BEGAN:
                touchBegan(pixel);
                break;
            case SdlInput::Kind::TOUCH_MOVED:
                touchMoved(pixel);
                break;
            case SdlInput::Kind::TOUCH_ENDED:
                touchEnded(pixel);
                break;
            case SdlInput::Kind::KEY:
                pressKey(input->key);
                break;
            case SdlInput::Kind::RECREATE_CONTEXT:
                recreateContext();
                break;
            case SdlInput::Kind::RELOAD:
                if (_reloadHandler) _reloadHandler();
                break;
            case SdlInput::Kind::RESIZED:
                // The window already has its new size; the frame follows its framebuffer.
                GLView::setFrameSize(static_cast<float>(_context->getWidth()),
                                     static_cast<float>(_context->getHeight()));
                break;
            case SdlInput::Kind::QUIT:
                _closed = true;
                break;
        }
    }
}

// A refused resize leaves the old frame size in place. After a granted one the context's real size
// is used, which may differ from the request.
void DesktopGLView::setFrameSize(float width, float height) {
    if (_context && !_context->resize(static_cast<int>(width), static_cast<int>(height))) {
        engine::log("cannot resize the frame to %g x %g", static_cast<double>(width), static_cast<double>(height));
        return;
    }
    GLView::setFrameSize(_context ? static_cast<float>(_context->getWidth()) : width,
                         _context ? static_cast<float>(_context->getHeight()) : height);
}

// The new context is bound as draw target before the renderer makes its objects again. On failure
// the renderer is not told.
bool DesktopGLView::recreateContext() {
    std::string error;
    if (!_context->recreate(error)) {
        engine::log("cannot rebuild the GL context: %s", error.c_str());
        return false;
    }
    _context->bindDrawTarget();
    if (engine::Renderer* renderer = engine::Director::getInstance()->getRenderer()) renderer->contextRecreated();
    return true;
}

void DesktopGLView::touchBegan(const engine::Vec2& framePixel) {
    handleTouchesBegin(1, &MOUSE_TOUCH_ID, &framePixel.x, &framePixel.y);
}

void DesktopGLView::touchMoved(const engine::Vec2& framePixel) {
    handleTouchesMove(1, &MOUSE_TOUCH_ID, &framePixel.x, &framePixel.y);
}

void DesktopGLView::touchEnded(const engine::Vec2& framePixel) {
    handleTouchesEnd(1, &MOUSE_TOUCH_ID, &framePixel.x, &framePixel.y);
}

void DesktopGLView::pressKey(engine::EventKeyboard::KeyCode key) {
    handleKeyPress(key);
}

}  // namespace desktop
