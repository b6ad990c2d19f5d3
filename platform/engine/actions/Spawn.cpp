/*
 * Runs retained actions side by side against one shared clock. Each has a state that turns from
 * WAITING to RUNNING at its first update and to FINISHED once its own duration has passed, after
 * which it is skipped. Starting the spawn only resets the states; the actions themselves start in
 * the update that follows.
 */
#include "engine/actions/Spawn.h"

#include <algorithm>

#include "engine/base/Create.h"
#include "engine/base/TimeTolerance.h"

namespace engine {

Spawn* Spawn::create(const std::vector<FiniteTimeAction*>& actions) {
    auto* spawn = new Spawn();
    return autoreleaseIfInitialised(spawn, spawn->initWithActions(actions));
}

Spawn::~Spawn() {
    for (FiniteTimeAction* action : _actions) action->release();
}

bool Spawn::initWithActions(const std::vector<FiniteTimeAction*>& actions) {
    float longest = 0;
    for (FiniteTimeAction* action : actions) {
        if (!action) continue;
        action->retain();
        _actions.push_back(action);
        longest = std::max(longest, action->getDuration());
    }
    // Sized after the loop, so that the states match the kept actions one to one, without the null
    // entries.
    _states.assign(_actions.size(), State::WAITING);
    return initWithDuration(longest);
}

Spawn* Spawn::clone() const {
    std::vector<FiniteTimeAction*> copies;
    for (FiniteTimeAction* action : _actions) copies.push_back(action->clone());
    return create(copies);
}

Spawn* Spawn::reverse() const {
    std::vector<FiniteTimeAction*> reversed;
    for (FiniteTimeAction* action : _actions) {
        FiniteTimeAction* opposite = action->reverse();
        if (!opposite) return nullptr;
        reversed.push_back(opposite);
    }
    return create(reversed);
}

void Spawn::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    std::fill(_states.begin(), _states.end(), State::WAITING);
}

void Spawn::stop() {
    for (std::size_t i = 0; i < _actions.size(); ++i) {
        if (_states[i] == State::RUNNING) _actions[i]->stop();
        // Waiting actions are marked too, so none of them can start until the spawn is started
        // again.
        _states[i] = State::FINISHED;
    }
    ActionInterval::stop();
}

void Spawn::update(float time) {
    double now = static_cast<double>(time) * _duration;
    const unsigned run = getRunNumber();
    for (std::size_t i = 0; i < _actions.size() && isStillRunning(run); ++i) {
        if (_states[i] == State::FINISHED) continue;
        FiniteTimeAction* action = _actions[i];
        if (_states[i] == State::WAITING) {
            _states[i] = State::RUNNING;
            action->startWithTarget(_target);
        }
        double length = action->getDuration();
        // In a 4 s spawn at time 0.5, now is 2: a 1 s action gets its final update, while a 4 s
        // one gets 2 / 4 = 0.5.
        if (time < 1 && now + TIME_TOLERANCE < length) {
            action->update(static_cast<float>(now / length));
            continue;
        }
        action->update(1);
        // If the action stopped or restarted this spawn, the states are already reset, and writing
        // FINISHED would spoil the new run.
        if (!isStillRunning(run)) return;
        action->stop();
        _states[i] = State::FINISHED;
    }
}

}  // namespace engine
