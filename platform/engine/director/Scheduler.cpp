/*
 * Keeps per-target update callbacks and keyed timers in two main lists and calls them once per
 * frame. While update() walks those lists by index they must not change shape, so removals only
 * set a cancelled flag and additions wait in two side lists; both are settled after the walk.
 * Outside a frame the same calls act at once. Callbacks can own nodes whose destructors call back
 * into the scheduler, so entries are moved out of the lists before they are destroyed.
 */
#include "engine/director/Scheduler.h"

#include <algorithm>
#include <iterator>

#include "engine/base/MainThreadQueue.h"
#include "engine/base/TimeTolerance.h"

namespace engine {

// Here elapsed is the time not yet used up by a call, and executed counts the calls made, which
// tells the first one, where the delay applies, from the rest.
struct Scheduler::Timer {
    Ref* target = nullptr;
    std::string key;
    Callback callback;
    double interval = 0;
    double delay = 0;
    double elapsed = 0;
    unsigned repeat = 0;
    unsigned executed = 0;
    bool cancelled = false;
};

struct Scheduler::UpdateEntry {
    Ref* target = nullptr;
    int priority = 0;
    uint64_t order = 0;
    Callback callback;
    bool cancelled = false;
};

namespace {

// Keeps the target alive for the duration of one callback.
struct RetainDuringCall {
    explicit RetainDuringCall(Ref* ref) : held(ref) { held->retain(); }
    ~RetainDuringCall() { held->release(); }
    Ref* held;
};

template <class Entry>
void cancelMatching(std::vector<std::unique_ptr<Entry>>& entries, const std::function<bool(const Entry&)>& match) {
    for (auto& entry : entries) {
        if (!entry->cancelled && match(*entry)) entry->cancelled = true;
    }
}

// Moves the cancelled entries out, so that `entries` is whole again before any of them is destroyed.
template <class Entry>
void takeCancelled(std::vector<std::unique_ptr<Entry>>& entries, std::vector<std::unique_ptr<Entry>>& taken) {
    // The stable form keeps the survivors in order; priority order and the scheduling order of
    // equal entries rest on it.
    auto cancelled =
        std::stable_partition(entries.begin(), entries.end(), [](const auto& entry) { return !entry->cancelled; });
    std::move(cancelled, entries.end(), std::back_inserter(taken));
    entries.erase(cancelled, entries.end());
}

}  // namespace

Scheduler::Scheduler() = default;
Scheduler::~Scheduler() {
    // Emptied before the callbacks die, as in dropCancelled.
    std::vector<std::unique_ptr<UpdateEntry>> updates;
    std::vector<std::unique_ptr<Timer>> timers;
    updates.swap(_updates);
    timers.swap(_timers);
    std::move(_addedUpdates.begin(), _addedUpdates.end(), std::back_inserter(updates));
    std::move(_addedTimers.begin(), _addedTimers.end(), std::back_inserter(timers));
    _addedUpdates.clear();
    _addedTimers.clear();
}

void Scheduler::scheduleUpdate(Ref* target, int priority, bool paused, Callback callback) {
    unscheduleUpdate(target);
    // Pausing belongs to the target, not the entry: true also holds back the target's other
    // callbacks, and false does not resume a target that is already paused.
    if (paused) _pausedTargets.insert(target);
    auto entry = std::make_unique<UpdateEntry>();
    entry->target = target;
    entry->priority = priority;
    entry->order = _nextOrder++;
    entry->callback = std::move(callback);
    // Inserting into _updates now would shift entries under the index loop in update(), which
    // could then call one twice.
    if (_updating) {
        _addedUpdates.push_back(std::move(entry));
    } else {
        insertUpdate(std::move(entry));
    }
}

void Scheduler::insertUpdate(std::unique_ptr<UpdateEntry> entry) {
    // Lands after entries of equal priority: adding 0 to priorities 0, 0, 5 puts it at index 2.
    auto position = std::upper_bound(_updates.begin(), _updates.end(), entry, [](const auto& left, const auto& right) {
        return left->priority < right->priority;
    });
    _updates.insert(position, std::move(entry));
}

void Scheduler::unscheduleUpdate(Ref* target) {
    std::function<bool(const UpdateEntry&)> match = [target](const UpdateEntry& entry) {
        return entry.target == target;
    };
    cancelMatching(_updates, match);
    cancelMatching(_addedUpdates, match);
    // During a frame the flagged entry stays until update() ends, since it may be the very
    // callback now running.
    if (!_updating) dropCancelled();
}

void Scheduler::schedule(Callback callback, Ref* target, float interval, unsigned repeat, float delay, bool paused,
                         const std::string& key) {
    unschedule(key, target);
    if (paused) _pausedTargets.insert(target);
    auto timer = std::make_unique<Timer>();
    timer->target = target;
    timer->key = key;
    timer->callback = std::move(callback);
    // Negative intervals and delays count as 0: every frame, and no delay.
    timer->interval = std::max(0.0f, interval);
    timer->delay = std::max(0.0f, delay);
    timer->repeat = repeat;
    (_updating ? _addedTimers : _timers).push_back(std::move(timer));
}

void Scheduler::schedule(Callback callback, Ref* target, float interval, bool paused, const std::string& key) {
    schedule(std::move(callback), target, interval, REPEAT_FOREVER, 0, paused, key);
}

void Scheduler::unschedule(const std::string& key, Ref* target) {
    std::function<bool(const Timer&)> match = [&](const Timer& timer) {
        return timer.target == target && timer.key == key;
    };
    cancelMatching(_timers, match);
    cancelMatching(_addedTimers, match);
    if (!_updating) dropCancelled();
}

void Scheduler::unscheduleAllForTarget(Ref* target) {
    std::function<bool(const Timer&)> match = [target](const Timer& timer) { return timer.target == target; };
    cancelMatching(_timers, match);
    cancelMatching(_addedTimers, match);
    unscheduleUpdate(target);
    // Marks are kept by address, so one left behind would pause a later object created at the same
    // place.
    _pausedTargets.erase(target);
}

void Scheduler::unscheduleAll() {
    std::function<bool(const Timer&)> anyTimer = [](const Timer&) { return true; };
    std::function<bool(const UpdateEntry&)> anyUpdate = [](const UpdateEntry&) { return true; };
    cancelMatching(_timers, anyTimer);
    cancelMatching(_addedTimers, anyTimer);
    cancelMatching(_updates, anyUpdate);
    cancelMatching(_addedUpdates, anyUpdate);
    _pausedTargets.clear();
    if (!_updating) dropCancelled();
}

bool Scheduler::isScheduled(const std::string& key, const Ref* target) const {
    // Timers added during this frame count as scheduled; cancelled ones still in the list do not.
    auto matches = [&](const auto& timer) { return !timer->cancelled && timer->target == target && timer->key == key; };
    return std::any_of(_timers.begin(), _timers.end(), matches) ||
           std::any_of(_addedTimers.begin(), _addedTimers.end(), matches);
}

void Scheduler::pauseTarget(Ref* target) {
    _pausedTargets.insert(target);
}

void Scheduler::resumeTarget(Ref* target) {
    _pausedTargets.erase(target);
}

bool Scheduler::isTargetPaused(const Ref* target) const {
    return _pausedTargets.count(target) != 0;
}

void Scheduler::update(float dt) {
    // Runs before _updating is set, so what these tasks schedule goes straight into the main lists
    // and is already called in this frame.
    MainThreadQueue::getInstance().runPending();

    _updating = true;
    // Entries are neither moved nor destroyed while _updating, only cancelled: references stay valid.
    for (std::size_t i = 0; i < _updates.size(); ++i) {
        UpdateEntry& entry = *_updates[i];
        if (entry.cancelled || isTargetPaused(entry.target)) continue;
        RetainDuringCall hold(entry.target);
        entry.callback(dt);
    }
    for (std::size_t i = 0; i < _timers.size(); ++i) {
        Timer& timer = *_timers[i];
        if (timer.cancelled || isTargetPaused(timer.target)) continue;
        runTimer(timer, dt);
    }
    // Reset before the drop, so that unscheduling done by a node destroyed there removes its
    // entries at once instead of only flagging them.
    _updating = false;

    dropCancelled();
    mergeAdditions();
}

void Scheduler::runTimer(Timer& timer, float dt) {
    RetainDuringCall hold(timer.target);
    // With interval 0.5 and a dt of 1.2 the callback runs twice, each time with 0.5, and 0.2 is
    // carried into the next frame.
    timer.elapsed += dt;
    while (!timer.cancelled) {
        bool first = timer.executed == 0;
        double due = (first && timer.delay > 0) ? timer.delay : timer.interval;
        if (timer.elapsed + TIME_TOLERANCE < due) break;
        // With nothing to wait for, the call receives all the time gathered, including what was
        // left over from a delay: a delay of 0.3 reached at 0.35 passes 0.3, and the next call
        // gets 0.05 plus that frame's dt.
        float passed = due > 0 ? static_cast<float>(due) : static_cast<float>(timer.elapsed);
        // May go slightly below zero when the tolerance let the call come early; keeping that debt
        // stops the timer from drifting.
        timer.elapsed = due > 0 ? timer.elapsed - due : 0;
        ++timer.executed;
        // Repeat 2 makes three calls: the third raises executed to 3. Flagging before the call
        // means isScheduled() is already false inside the last one.
        if (timer.repeat != REPEAT_FOREVER && timer.executed > timer.repeat) timer.cancelled = true;
        timer.callback(passed);
        // An every-frame timer is called once a frame, also in the frame its delay ran out.
        if (timer.interval <= 0) break;
    }
}

void Scheduler::mergeAdditions() {
    std::vector<std::unique_ptr<UpdateEntry>> updates;
    std::vector<std::unique_ptr<Timer>> timers;
    updates.swap(_addedUpdates);
    timers.swap(_addedTimers);
    // Updates are sorted in by priority and timers go to the end, so newcomers follow older
    // entries of equal rank.
    for (auto& entry : updates) {
        if (!entry->cancelled) insertUpdate(std::move(entry));
    }
    for (auto& timer : timers) {
        if (!timer->cancelled) _timers.push_back(std::move(timer));
    }
}

void Scheduler::dropCancelled() {
    // A callback may hold the last reference to a node, whose destructor unschedules in here again:
    // the dropped entries die only once every list is whole.
    std::vector<std::unique_ptr<UpdateEntry>> updates;
    std::vector<std::unique_ptr<Timer>> timers;
    takeCancelled(_updates, updates);
    takeCancelled(_addedUpdates, updates);
    takeCancelled(_timers, timers);
    takeCancelled(_addedTimers, timers);
}

}  // namespace engine
