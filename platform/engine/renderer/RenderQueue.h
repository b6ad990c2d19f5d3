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
    // Hands the queued commands over in `commands` (its own content dropped) and keeps that vector's room for
    // the next ones, so a frame allocates nothing once the queue has grown to its size.
    void takeInto(std::vector<RenderCommand*>& commands);

    bool empty() const { return _commands.empty(); }

private:
    std::vector<RenderCommand*> _commands;
    uint64_t _nextArrival = 0;
};

}  // namespace engine
