/*
 * Reuses MoveBy by turning a fixed destination into an offset when the action starts; its reverse
 * is null.
 */
#include "engine/actions/MoveTo.h"

#include "engine/base/Create.h"
#include "engine/nodes/Node.h"

namespace engine {

MoveTo* MoveTo::create(float duration, const Vec2& position) {
    auto* action = new MoveTo();
    action->_end = position;
    return autoreleaseIfInitialised(action, action->initWithDuration(duration));
}

MoveTo* MoveTo::reverse() const {
    Action::reverse();
    return nullptr;
}

void MoveTo::startWithTarget(Node* target) {
    MoveBy::startWithTarget(target);
    // Must follow the base start, which reads _start from the target.
    _delta = _end - _start;
}

void MoveTo::update(float time) {
    if (!_target) return;
    if (time == 1) {
        // The last step drops shifts made by others, which MoveBy would have added.
        _target->setPosition(_end);
    } else {
        MoveBy::update(time);
    }
}

}  // namespace engine
