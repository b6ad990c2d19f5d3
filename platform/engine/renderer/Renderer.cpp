#include "engine/renderer/Renderer.h"

#include "engine/renderer/RenderCommand.h"

namespace engine {

void Renderer::render() {
    _queue.sort();
    for (RenderCommand* command : _queue.getCommands()) {
        drawCommand(*command);
    }
    _queue.clear();
}

}  // namespace engine
