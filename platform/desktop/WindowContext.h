#pragma once

#include <memory>
#include <string>

#include "desktop/GraphicsContext.h"

struct SDL_Window;

namespace desktop {

// An SDL2 window with a GL ES 2 context; frames are drawn into the window's own framebuffer.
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
    // Framebuffer pixels per window point.
    float getPixelsPerPoint() const;

private:
    WindowContext(SDL_Window* window, void* context) : _window(window), _context(context) {}

    SDL_Window* _window;
    void* _context;
};

}  // namespace desktop
