#pragma once

#include <memory>
#include <string>

#include "desktop/GraphicsContext.h"

namespace desktop {

// A GL ES 2 context on Mesa's surfaceless EGL platform drawing into a framebuffer object: needs no display.
class OffscreenContext : public GraphicsContext {
public:
    // Nothing, with the failing step in `error`, when EGL or the framebuffer cannot be set up.
    static std::unique_ptr<OffscreenContext> create(int width, int height, std::string& error);
    ~OffscreenContext() override;
    OffscreenContext(const OffscreenContext&) = delete;
    OffscreenContext& operator=(const OffscreenContext&) = delete;

    int getWidth() const override { return _width; }
    int getHeight() const override { return _height; }
    void bindDrawTarget() override;
    void present() override;
    bool resize(int width, int height) override;
    bool recreate(std::string& error) override;

private:
    struct Egl;
    OffscreenContext();
    bool createContext(std::string& error);
    bool createTarget(int width, int height, std::string& error);
    void destroyTarget();

    std::unique_ptr<Egl> _egl;
    unsigned _framebuffer = 0;
    unsigned _colorTexture = 0;
    int _width = 0;
    int _height = 0;
};

}  // namespace desktop
