/*
 * Reads the time through a replaceable function held in one static, falling back to std::time
 * while it is empty.
 */
#include "engine/base/WallClock.h"

#include <utility>

namespace engine {

namespace {

std::function<std::time_t()>& source() {
    static std::function<std::time_t()> clock;
    return clock;
}

}  // namespace

std::time_t WallClock::now() {
    return source() ? source()() : std::time(nullptr);
}

void WallClock::setSource(std::function<std::time_t()> clock) {
    source() = std::move(clock);
}

}  // namespace engine
