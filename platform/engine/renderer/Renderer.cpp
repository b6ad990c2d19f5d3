#include "engine/renderer/Renderer.h"

#include "engine/director/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/renderer/RenderCommand.h"

namespace engine {

void Renderer::contextRecreated() {
    Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(EVENT_RENDERER_RECREATED);
}

void Renderer::render() {
    // Commands queued by a command while drawing (a custom command's function) are drawn in a
    // further round after this one.
    // The buffer is borrowed, so a render called from inside a command still has one of its own.
    std::vector<RenderCommand*> drawing;
    drawing.swap(_drawing);
    while (!_queue.empty()) {
        _queue.sort();
        _queue.takeInto(drawing);
        for (RenderCommand* command : drawing) drawCommand(*command);
    }
    drawing.clear();
    _drawing.swap(drawing);
    _queue.clear();
}

}  // namespace engine
