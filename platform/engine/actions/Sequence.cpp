/*
 * Plays retained actions in order from a single clock. initWithActions records the second at which
 * each one starts; update converts progress to seconds, finishes the actions whose end has passed
 * and leaves the current one part way. _current and _currentStarted hold the position between
 * frames and are reset on start.
 */
#include "engine/actions/Sequence.h"

#include <algorithm>

#include "engine/base/Create.h"
#include "engine/base/TimeTolerance.h"

namespace engine {

Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& actions) {
    auto* sequence = new Sequence();
    return autoreleaseIfInitialised(sequence, sequence->initWithActions(actions));
}

Sequence::~Sequence() {
    for (FiniteTimeAction* action : _actions) action->release();
}

bool Sequence::initWithActions(const std::vector<FiniteTimeAction*>& actions) {
    double total = 0;
    for (FiniteTimeAction* action : actions) {
        if (!action) continue;
        action->retain();
        _actions.push_back(action);
        // Durations 1, 2 and 3 give starts 0, 1 and 3 and a total of 6. Changing an action's
        // duration afterwards does not move these starts.
        _starts.push_back(total);
        total += action->getDuration();
    }
    return initWithDuration(static_cast<float>(total));
}

Sequence* Sequence::clone() const {
    std::vector<FiniteTimeAction*> copies;
    for (FiniteTimeAction* action : _actions) copies.push_back(action->clone());
    return create(copies);
}

Sequence* Sequence::reverse() const {
    std::vector<FiniteTimeAction*> reversed;
    for (auto it = _actions.rbegin(); it != _actions.rend(); ++it) {
        FiniteTimeAction* opposite = (*it)->reverse();
        // One action without an opposite leaves the whole sequence without a reverse.
        if (!opposite) return nullptr;
        reversed.push_back(opposite);
    }
    return create(reversed);
}

void Sequence::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _current = 0;
    _currentStarted = false;
}

void Sequence::stop() {
    if (_current < _actions.size() && _currentStarted) _actions[_current]->stop();
    _currentStarted = false;
    ActionInterval::stop();
}

void Sequence::startCurrent() {
    if (_currentStarted) return;
    // Set first, so that a stop issued while the action is starting still reaches it.
    _currentStarted = true;
    _actions[_current]->startWithTarget(_target);
}

void Sequence::update(float time) {
    bool finishing = time >= 1;
    double now = static_cast<double>(time) * _duration;
    const unsigned run = getRunNumber();
    while (isStillRunning(run) && _current < _actions.size()) {
        FiniteTimeAction* action = _actions[_current];
        double start = _starts[_current];
        double length = action->getDuration();
        startCurrent();
        // For a 2 s action that starts at 1, now at 2 gives (2 - 1) / 2 = 0.5. When finishing,
        // this early return is skipped, so rounding cannot leave the last action incomplete.
        if (!finishing && now + TIME_TOLERANCE < start + length) {
            action->update(static_cast<float>(std::max(0.0, (now - start) / length)));
            return;
        }
        action->update(1);
        // The action's own callback may have stopped or restarted this sequence.
        if (!isStillRunning(run)) return;
        action->stop();
        ++_current;
        _currentStarted = false;
    }
}

}  // namespace engine
