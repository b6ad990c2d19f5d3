#pragma once

#include <memory>
#include <string>

#include "desktop/GraphicsContext.h"
#include "desktop/ScaledFrame.h"

struct SDL_Window;

namespace desktop {

// An SDL2 window with a GL ES 2 context; frames are drawn into the window's own framebuffer. A frame larger than
// the screen's usable area opens a window scaled down to fit, of a fixed size: the frame is drawn at full size
// offscreen and shown scaled, so the game still sees the frame size it asked for.
class WindowContext : public GraphicsContext {
public:
    // Nothing, with SDL's reason in `error`, when there is no display or no GL ES 2 context.
    static std::unique_ptr<WindowContext> create(const std::string& title, int width, int height, std::string& error);
    ~WindowContext() override;
    WindowContext(const WindowContext&) = delete;
    WindowContext& operator=(const WindowContext&) = delete;

    int getWidth() const override;
    int getHeight() const override;
    void bindDrawTarget() override;
    void present() override;
    // Resizes the window itself; the framebuffer follows it.
    bool resize(int width, int height) override;
    bool recreate(std::string& error) override;
    // Frame pixels per window point.
    float getPixelsPerPoint() const;
    // Whether the frame is shown scaled down.
    bool isScaled() const { return _scaled != nullptr; }

private:
    WindowContext(SDL_Window* window, void* context) : _window(window), _context(context) {}
    int drawableWidth() const;
    int drawableHeight() const;

    SDL_Window* _window;
    void* _context;
    std::unique_ptr<ScaledFrame> _scaled;
};

}  // namespace desktop
