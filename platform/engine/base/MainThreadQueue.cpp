/*
 * Collects tasks under a mutex and runs them in posting order on the thread that calls runPending.
 */
#include "engine/base/MainThreadQueue.h"

namespace engine {

MainThreadQueue& MainThreadQueue::getInstance() {
    static MainThreadQueue queue;
    return queue;
}

void MainThreadQueue::post(std::function<void()> task) {
    std::lock_guard<std::mutex> lock(_mutex);
    _tasks.push_back(std::move(task));
}

void MainThreadQueue::runPending() {
    std::vector<std::function<void()>> running;
    {
        std::lock_guard<std::mutex> lock(_mutex);
        running.swap(_tasks);
    }
    // Run outside the lock: a task that posts another would otherwise block on the mutex its own
    // thread holds.
    for (auto& task : running) {
        task();
    }
}

bool MainThreadQueue::empty() const {
    std::lock_guard<std::mutex> lock(_mutex);
    return _tasks.empty();
}

}  // namespace engine
