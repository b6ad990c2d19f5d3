#pragma once

#include <functional>
#include <memory>
#include <string>

#include "desktop/GraphicsContext.h"
#include "engine/events/EventKeyboard.h"
#include "engine/math/Vec2.h"
#include "engine/view/GLView.h"

namespace desktop {

class WindowContext;

// The engine's view on the desktop: a window or an offscreen framebuffer. Window events become the
// engine's input: the mouse is finger 0, Escape the back key, Backspace, letters and digits typing keys, a resize
// a new frame size.
class DesktopGLView : public engine::GLView {
public:
    // Autoreleased; the frame size starts as the context's size.
    static DesktopGLView* createWithContext(std::unique_ptr<GraphicsContext> context, const std::string& viewName);

    bool isOpenGLReady() override { return true; }
    // Writes a requested screenshot of the frame just drawn, then shows the frame.
    void swapBuffers() override;
    // Handles the window's pending events; an offscreen view has none.
    void pollEvents() override;
    void end() override { _closed = true; }
    bool windowShouldClose() override { return _closed; }
    // Also resizes the drawing target.
    void setFrameSize(float width, float height) override;

    GraphicsContext& getContext() { return *_context; }
    // The next frame drawn is saved as PNG to `path` before it is shown; parent folders are made.
    void captureNextFrame(const std::string& path) { _capturePath = path; }
    // Called with the path and whether it could be written, after each capture.
    void setCaptureHandler(std::function<void(const std::string& path, bool written)> handler) {
        _captureHandler = std::move(handler);
    }
    // Called when the content author presses F5.
    void setReloadHandler(std::function<void()> handler) { _reloadHandler = std::move(handler); }

    // Rebuilds the GL context as a device that lost it would, then lets the GL renderer and the game
    // ("event_renderer_recreated") make their GL objects again. F6 does this in a window.
    bool recreateContext();

    // Finger 0 at a frame pixel (from the top-left corner), as the mouse or a script reports it.
    void touchBegan(const engine::Vec2& framePixel);
    void touchMoved(const engine::Vec2& framePixel);
    void touchEnded(const engine::Vec2& framePixel);
    // A press and release of a key: the device back key, Backspace, a letter or a digit.
    void pressKey(engine::EventKeyboard::KeyCode key);

protected:
    DesktopGLView() = default;

private:
    std::unique_ptr<GraphicsContext> _context;
    // The same object as the context when it is a window; null offscreen.
    WindowContext* _window = nullptr;
    bool _closed = false;
    std::string _capturePath;
    std::function<void(const std::string&, bool)> _captureHandler;
    std::function<void()> _reloadHandler;
};

}  // namespace desktop
