#include "engine/renderer/Renderer.h"

#include "engine/renderer/RenderCommand.h"

namespace engine {

void Renderer::render() {
    // Commands queued by a command while drawing (a custom command's function) are drawn in a
    // further round after this one.
    while (!_queue.empty()) {
        _queue.sort();
        for (RenderCommand* command : _queue.take()) drawCommand(*command);
    }
    _queue.clear();
}

}  // namespace engine
