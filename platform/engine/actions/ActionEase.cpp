/*
 * Starts, stops and updates the wrapped action along with the ease but does not step it, so only
 * the ease keeps time.
 */
#include "engine/actions/ActionEase.h"

namespace engine {

ActionEase::~ActionEase() {
    if (_inner) _inner->release();
}

bool ActionEase::initWithAction(ActionInterval* action) {
    if (!action) return false;
    action->retain();
    _inner = action;
    return initWithDuration(action->getDuration());
}

void ActionEase::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _inner->startWithTarget(target);
}

void ActionEase::stop() {
    _inner->stop();
    ActionInterval::stop();
}

void ActionEase::update(float time) {
    // Skips tween at the end, so rounding in the curve cannot miss 1.
    _inner->update(time >= 1 ? 1.0f : tween(time));
}

}  // namespace engine
