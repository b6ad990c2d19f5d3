#pragma once

#include <memory>
#include <string>

namespace gles2 {
class GlProgram;
}

namespace desktop {

// A frame larger than the screen: drawn at its full size into a framebuffer object, then shown scaled down
// into the window's own framebuffer. The game keeps seeing the full frame size.
class ScaledFrame {
public:
    // The factor (at most 1) that fits a frame into the usable screen area, keeping its shape.
    static float fitScale(int frameWidth, int frameHeight, int usableWidth, int usableHeight);

    // Nothing, with the reason in `error`, when the framebuffer or its program cannot be made in the current
    // context.
    static std::unique_ptr<ScaledFrame> create(int width, int height, std::string& error);
    ~ScaledFrame();
    ScaledFrame(const ScaledFrame&) = delete;
    ScaledFrame& operator=(const ScaledFrame&) = delete;

    int getWidth() const { return _width; }
    int getHeight() const { return _height; }
    void bind();
    // Draws the frame stretched over the window framebuffer (bound as 0) of that size.
    void drawTo(int windowWidth, int windowHeight);
    // The context the objects lived in is gone: forget them without GL calls.
    void abandon();

private:
    ScaledFrame() = default;

    unsigned _framebuffer = 0;
    unsigned _texture = 0;
    std::unique_ptr<gles2::GlProgram> _program;
    int _width = 0;
    int _height = 0;
};

}  // namespace desktop
