#include "engine/renderer/RenderQueue.h"

#include <algorithm>

#include "engine/renderer/RenderCommand.h"

namespace engine {

void RenderQueue::push(RenderCommand* command) {
    command->setArrival(_nextArrival++);
    _commands.push_back(command);
}

void RenderQueue::sort() {
    const auto byZ = [](const RenderCommand* left, const RenderCommand* right) {
        return left->getGlobalZOrder() < right->getGlobalZOrder();
    };
    // Most frames queue in z order already (one z for a whole screen); a stable sort would still copy them.
    if (std::is_sorted(_commands.begin(), _commands.end(), byZ)) return;
    std::stable_sort(_commands.begin(), _commands.end(), byZ);
}

void RenderQueue::takeInto(std::vector<RenderCommand*>& commands) {
    commands.clear();
    commands.swap(_commands);
}

void RenderQueue::clear() {
    _commands.clear();
    _nextArrival = 0;
}

}  // namespace engine
