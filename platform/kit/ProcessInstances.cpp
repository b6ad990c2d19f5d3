/*
 * Keeps a process-wide stack of end callbacks and runs them newest first.
 */
#include "kit/ProcessInstances.h"

#include <utility>
#include <vector>

namespace kit {

namespace {

std::vector<std::function<void()>>& instances() {
    static std::vector<std::function<void()>> ends;
    return ends;
}

}  // namespace

void addProcessInstance(std::function<void()> end) {
    instances().push_back(std::move(end));
}

void endProcessInstances() {
    while (!instances().empty()) {
        std::function<void()> end = std::move(instances().back());
        // Removed before it runs, so a callback may register another, which the loop then runs
        // too.
        instances().pop_back();
        end();
    }
}

}  // namespace kit
