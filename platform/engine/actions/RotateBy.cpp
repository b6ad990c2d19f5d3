/*
 * Reuses RotateTo with an angle relative to the starting rotation.
 */
#include "engine/actions/RotateBy.h"

#include "engine/base/Create.h"

namespace engine {

RotateBy* RotateBy::create(float duration, float angle) {
    auto* action = new RotateBy();
    action->_angle = angle;
    return autoreleaseIfInitialised(action, action->initWithDuration(duration));
}

void RotateBy::startWithTarget(Node* target) {
    RotateTo::startWithTarget(target);
    // Overwrites the delta that the base limited to half a turn, so an angle of 720 gives two full
    // turns.
    _delta = _angle;
    _end = _start + _angle;
}

}  // namespace engine
