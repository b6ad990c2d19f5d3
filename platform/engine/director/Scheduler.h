#pragma once

#include <climits>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "engine/base/Ref.h"

namespace engine {

// Drives everything time-based, once per frame: first the tasks worker threads posted to the
// main-thread queue, then per-target updates by ascending priority, then timers in the order
// they were scheduled. Targets are not retained while scheduled (nodes unschedule themselves
// when destroyed) but are retained around each call, so a callback may remove its own node.
//
// Re-entrancy: callbacks may schedule and unschedule freely. Anything scheduled during a frame
// starts counting in the next frame; anything unscheduled is never called again, not even later
// in the same frame.
class Scheduler : public Ref {
public:
    using Callback = std::function<void(float dt)>;

    static constexpr unsigned REPEAT_FOREVER = UINT_MAX;
    // Priority of engine work that must run before game updates (the action manager).
    static constexpr int PRIORITY_SYSTEM = INT_MIN;

    Scheduler();
    ~Scheduler() override;

    // One update callback per target, called every frame with the frame's dt; scheduling again
    // replaces the earlier one. Equal priorities run in the order they were scheduled.
    void scheduleUpdate(Ref* target, int priority, bool paused, Callback callback);
    void unscheduleUpdate(Ref* target);

    // Calls `callback` every `interval` seconds (0 = every frame), first after `delay` when
    // delay > 0, in all 1 + `repeat` times (REPEAT_FOREVER for no end). The dt passed is the
    // interval (or delay) reached. A frame longer than the interval fires it again to catch up.
    // A key already scheduled on the target is replaced, its elapsed time restarting.
    void schedule(Callback callback, Ref* target, float interval, unsigned repeat, float delay, bool paused,
                  const std::string& key);
    void schedule(Callback callback, Ref* target, float interval, bool paused, const std::string& key);
    void unschedule(const std::string& key, Ref* target);
    void unscheduleAllForTarget(Ref* target);
    // Every update and timer of every target, the engine's own included (teardown).
    void unscheduleAll();
    bool isScheduled(const std::string& key, const Ref* target) const;

    // A paused target's updates and timers are skipped and their time does not advance.
    void pauseTarget(Ref* target);
    void resumeTarget(Ref* target);
    bool isTargetPaused(const Ref* target) const;

    // Runs one frame of `dt` seconds.
    void update(float dt);

private:
    struct Timer;
    struct UpdateEntry;

    void insertUpdate(std::unique_ptr<UpdateEntry> entry);
    void runTimer(Timer& timer, float dt);
    void mergeAdditions();
    void dropCancelled();

    std::vector<std::unique_ptr<UpdateEntry>> _updates;
    std::vector<std::unique_ptr<Timer>> _timers;
    std::vector<std::unique_ptr<UpdateEntry>> _addedUpdates;
    std::vector<std::unique_ptr<Timer>> _addedTimers;
    std::unordered_set<const Ref*> _pausedTargets;
    uint64_t _nextOrder = 0;
    bool _updating = false;
};

}  // namespace engine
