/*
 * Wraps a retained interval action and forwards start, stop and the done check to it, scaling only
 * the time passed to step. Because the inner action keeps its own clock, a new speed affects later
 * frames only.
 */
#include "engine/actions/Speed.h"

#include "engine/actions/ActionInterval.h"
#include "engine/base/Create.h"

namespace engine {

Speed* Speed::create(ActionInterval* action, float speed) {
    auto* wrapper = new Speed();
    if (action) {
        action->retain();
        wrapper->_inner = action;
        wrapper->_speed = speed;
    }
    return autoreleaseIfInitialised(wrapper, action != nullptr);
}

Speed::~Speed() {
    if (_inner) _inner->release();
}

Speed* Speed::clone() const {
    return create(_inner->clone(), _speed);
}

Speed* Speed::reverse() const {
    ActionInterval* opposite = _inner->reverse();
    return opposite ? create(opposite, _speed) : nullptr;
}

bool Speed::isDone() const {
    return _inner->isDone();
}

void Speed::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    _inner->startWithTarget(target);
}

void Speed::stop() {
    _inner->stop();
    Action::stop();
}

void Speed::step(float dt) {
    // At speed 2, a dt of 0.1 advances the inner action by 0.2.
    _inner->step(dt * _speed);
}

}  // namespace engine
