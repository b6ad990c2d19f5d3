/*
 * Drives a retained inner action through step rather than update, so the inner action keeps its
 * own clock. Once it is done, it is started again on the same target and the excess time is fed to
 * the new round.
 */
#include "engine/actions/RepeatForever.h"

#include <algorithm>

#include "engine/base/Create.h"

namespace engine {

RepeatForever* RepeatForever::create(ActionInterval* action) {
    auto* repeat = new RepeatForever();
    if (action) {
        action->retain();
        repeat->_inner = action;
    }
    return autoreleaseIfInitialised(repeat, action != nullptr);
}

RepeatForever::~RepeatForever() {
    if (_inner) _inner->release();
}

RepeatForever* RepeatForever::reverse() const {
    ActionInterval* opposite = _inner->reverse();
    return opposite ? create(opposite) : nullptr;
}

void RepeatForever::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _inner->startWithTarget(target);
}

void RepeatForever::stop() {
    _inner->stop();
    ActionInterval::stop();
}

void RepeatForever::step(float dt) {
    const unsigned run = getRunNumber();
    _inner->step(dt);
    // A frame may span several short rounds; each restart takes the overshoot along.
    while (isStillRunning(run) && _inner->isDone()) {
        // Read before the restart begins a new round: 2.5 s elapsed in a 2 s round carries 0.5 s
        // over.
        double overshoot = std::max(0.0, _inner->getElapsed() - _inner->getDuration());
        _inner->startWithTarget(_target);
        // An inner action of no duration would be done again at once, and the loop would not end.
        if (_inner->getDuration() <= 0) return;
        _inner->step(static_cast<float>(overshoot));
    }
}

}  // namespace engine
