#include "engine/renderer/RenderQueue.h"

#include <algorithm>

#include "engine/renderer/RenderCommand.h"

namespace engine {

void RenderQueue::push(RenderCommand* command) {
    command->setArrival(_nextArrival++);
    _commands.push_back(command);
}

void RenderQueue::sort() {
    std::stable_sort(_commands.begin(), _commands.end(), [](const RenderCommand* left, const RenderCommand* right) {
        return left->getGlobalZOrder() < right->getGlobalZOrder();
    });
}

std::vector<RenderCommand*> RenderQueue::take() {
    std::vector<RenderCommand*> commands;
    commands.swap(_commands);
    return commands;
}

void RenderQueue::clear() {
    _commands.clear();
    _nextArrival = 0;
}

}  // namespace engine
