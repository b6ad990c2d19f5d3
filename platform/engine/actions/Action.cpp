/*
 * Supplies the base bookkeeping that subclasses extend: which node an action runs on and which
 * start is current.
 */
#include "engine/actions/Action.h"

#include "engine/base/Log.h"

namespace engine {

Action* Action::reverse() const {
    log("Action: this action has no reverse");
    return nullptr;
}

void Action::startWithTarget(Node* target) {
    _target = target;
    _originalTarget = target;
    ++_runNumber;
}

void Action::stop() {
    _target = nullptr;
}

void Action::update(float) {}

}  // namespace engine
