/*
 * Adds up frame time and turns it into progress for update, held at 1 from the end on.
 */
#include "engine/actions/ActionInterval.h"

#include <algorithm>

#include "engine/base/TimeTolerance.h"

namespace engine {

bool ActionInterval::initWithDuration(float duration) {
    _duration = std::max(0.0f, duration);
    return true;
}

bool ActionInterval::isDone() const {
    return _elapsed + TIME_TOLERANCE >= _duration;
}

void ActionInterval::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    _elapsed = 0;
}

void ActionInterval::step(float dt) {
    _elapsed += dt;
    // Asking isDone first keeps a zero duration from being divided by; 0.5 of 2 seconds gives
    // 0.25.
    float progress = isDone() ? 1.0f : static_cast<float>(_elapsed / _duration);
    update(progress);
}

ActionInterval* ActionInterval::reverse() const {
    Action::reverse();
    return nullptr;
}

}  // namespace engine
