/*
 * Chooses a signed turn at the start, then interpolates from the starting rotation by that turn.
 */
#include "engine/actions/RotateTo.h"

#include <cmath>

#include "engine/base/Create.h"
#include "engine/nodes/Node.h"

namespace engine {

RotateTo* RotateTo::create(float duration, float angle) {
    auto* action = new RotateTo();
    action->_end = angle;
    return autoreleaseIfInitialised(action, action->initWithDuration(duration));
}

void RotateTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _start = target->getRotation();
    // fmod keeps the sign of the difference and leaves less than a full turn: from 350 to 10 it
    // gives -340, which the lines below change to +20.
    float turn = std::fmod(_end - _start, 360.0f);
    if (turn > 180) turn -= 360;
    if (turn < -180) turn += 360;
    _delta = turn;
}

void RotateTo::update(float time) {
    if (!_target) return;
    _target->setRotation(time == 1 ? _end : _start + _delta * time);
}

}  // namespace engine
