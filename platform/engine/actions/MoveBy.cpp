/*
 * Each update places the target at the start plus the elapsed share of the offset, and remembers
 * that position for the next update.
 */
#include "engine/actions/MoveBy.h"

#include "engine/base/Create.h"
#include "engine/nodes/Node.h"

namespace engine {

MoveBy* MoveBy::create(float duration, const Vec2& delta) {
    auto* action = new MoveBy();
    action->_delta = delta;
    return autoreleaseIfInitialised(action, action->initWithDuration(duration));
}

void MoveBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _start = target->getPosition();
    _previous = _start;
}

void MoveBy::update(float time) {
    if (!_target) return;
    // Shifts the origin by whatever others moved the target since the last update: left at 10 and
    // found at 13, the start grows by 3.
    _start += _target->getPosition() - _previous;
    Vec2 position = _start + _delta * time;
    _target->setPosition(position);
    _previous = position;
}

}  // namespace engine
