#pragma once

#include <vector>

#include "engine/math/Color.h"
#include "engine/renderer/RenderQueue.h"

namespace engine {

class RenderCommand;

// Draws what the scene graph queues. The director calls beginFrame, visits the running scene
// (nodes queue commands through addCommand), then render and endFrame. Backends implement the
// frame hooks and drawCommand: a recording one for tests, OpenGL on the desktop.
class Renderer {
public:
    // Custom event sent when the graphics context was rebuilt and programs must be made again.
    static constexpr const char* EVENT_RENDERER_RECREATED = "event_renderer_recreated";

    virtual ~Renderer() = default;

    virtual void beginFrame(const Color4F& clearColor) = 0;
    virtual void endFrame() = 0;
    // The graphics context was rebuilt (the new one current): a backend forgets what it made in the old one, then
    // this tells the listeners of EVENT_RENDERER_RECREATED.
    virtual void contextRecreated();

    // Queues a command for this frame; the caller keeps it alive until render has run.
    void addCommand(RenderCommand* command) { _queue.push(command); }
    // Draws everything queued so far in global z order, then empties the queue. Calling it in the
    // middle of a visit draws the earlier commands ahead of the later ones; commands queued while
    // drawing are drawn after the others.
    void render();

protected:
    virtual void drawCommand(RenderCommand& command) = 0;

private:
    RenderQueue _queue;
    // Room of the commands being drawn, kept from frame to frame.
    std::vector<RenderCommand*> _drawing;
};

}  // namespace engine
