/*
 * Maps overall progress onto rounds of one retained inner action. Update turns the time into
 * seconds, finishes as many rounds as fit and leaves the current one part way; _completed and
 * _innerRunning carry the position from one frame to the next.
 */
#include "engine/actions/Repeat.h"

#include <algorithm>

#include "engine/base/Create.h"
#include "engine/base/TimeTolerance.h"

namespace engine {

Repeat* Repeat::create(FiniteTimeAction* action, unsigned times) {
    auto* repeat = new Repeat();
    if (action) {
        action->retain();
        repeat->_inner = action;
        repeat->_times = times;
    }
    bool initialised = action && repeat->initWithDuration(action->getDuration() * static_cast<float>(times));
    return autoreleaseIfInitialised(repeat, initialised);
}

Repeat::~Repeat() {
    if (_inner) _inner->release();
}

Repeat* Repeat::reverse() const {
    FiniteTimeAction* opposite = _inner->reverse();
    return opposite ? create(opposite, _times) : nullptr;
}

void Repeat::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _completed = 0;
    _innerRunning = false;
}

void Repeat::stop() {
    if (_innerRunning) _inner->stop();
    _innerRunning = false;
    ActionInterval::stop();
}

void Repeat::update(float time) {
    double round = _inner->getDuration();
    double now = static_cast<double>(time) * _duration;
    const unsigned run = getRunNumber();
    while (isStillRunning(run) && _completed < _times) {
        if (!_innerRunning) {
            _innerRunning = true;
            _inner->startWithTarget(_target);
        }
        double roundStart = round * _completed;
        // With rounds of 2 s and now at 5, two rounds finish and the third gets (5 - 4) / 2 = 0.5.
        // The tolerance closes a round that falls short only by rounding, and at time 1 the
        // remaining rounds all finish.
        if (time < 1 && now + TIME_TOLERANCE < roundStart + round) {
            _inner->update(static_cast<float>(std::max(0.0, (now - roundStart) / round)));
            return;
        }
        _inner->update(1);
        // The inner update may have stopped or restarted this repeat; going on would stop the
        // inner action and advance the count of a newer run.
        if (!isStillRunning(run)) return;
        _inner->stop();
        _innerRunning = false;
        ++_completed;
    }
}

}  // namespace engine
