#pragma once

#include <cstdint>
#include <vector>

namespace engine {

class RenderCommand;

// The commands of one frame in arrival order until sorted. Does not own the commands.
class RenderQueue {
public:
    // Stamps the command with its arrival and appends it.
    void push(RenderCommand* command);
    // Ascending global z; equal z keeps arrival order.
    void sort();
    void clear();
    // Hands over the queued commands and leaves the queue empty.
    std::vector<RenderCommand*> take();

    const std::vector<RenderCommand*>& getCommands() const { return _commands; }
    bool empty() const { return _commands.empty(); }

private:
    std::vector<RenderCommand*> _commands;
    uint64_t _nextArrival = 0;
};

}  // namespace engine
