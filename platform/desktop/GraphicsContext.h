#pragma once

#include <string>

namespace desktop {

// A current GL ES 2 context with the framebuffer a frame is drawn into: a window or an offscreen target.
class GraphicsContext {
public:
    virtual ~GraphicsContext() = default;

    // Size of the drawing target in pixels.
    virtual int getWidth() const = 0;
    virtual int getHeight() const = 0;
    // Binds the framebuffer the next frame is drawn into (GL calls go to this context afterwards).
    virtual void bindDrawTarget() = 0;
    // Shows the finished frame; offscreen targets keep it for reading back.
    virtual void present() = 0;
    // Gives the target a new size; false when the target cannot be rebuilt at that size.
    virtual bool resize(int width, int height) = 0;
    // Throws the GL context away and makes a new one, as a device does when it loses its context:
    // every GL object made before is gone. False, with the reason in `error`, when no new one could be made.
    virtual bool recreate(std::string& error) = 0;
};

}  // namespace desktop
