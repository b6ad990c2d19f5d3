#pragma once

#include <functional>
#include <mutex>
#include <vector>

namespace engine {

// Hands work from engine worker threads to the main thread; the scheduler runs it once per frame.
class MainThreadQueue {
public:
    static MainThreadQueue& getInstance();

    // Safe from any thread.
    void post(std::function<void()> task);
    // Main thread only. Tasks posted while running wait for the next call.
    void runPending();
    bool empty() const;

private:
    mutable std::mutex _mutex;
    std::vector<std::function<void()>> _tasks;
};

}  // namespace engine
