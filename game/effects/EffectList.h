#pragma once

#include <memory>
#include <vector>

#include "effects/Effect.h"
#include "engine/renderer/QuadCommand.h"
#include "kit/IntrusivePtr.h"

// The effects a sprite or label draws over itself, in ascending order (equal orders as they came), each
// with the quad command of its pass.
class EffectList {
public:
    struct Entry {
        int order = 0;
        // Null when the added effect had no clone: the entry then draws nothing.
        kit::IntrusivePtr<Effect> effect;
        // Kept apart so a command queued this frame stays where it is while entries are added.
        std::unique_ptr<engine::QuadCommand> command;
    };

    // Keeps a clone of `effect`, which stays with the caller.
    void add(const Effect& effect, int order);
    void clear() { _entries.clear(); }
    bool empty() const { return _entries.empty(); }
    const std::vector<Entry>& entries() const { return _entries; }
    // The effects held, in drawing order; null where an effect had no clone.
    std::vector<Effect*> effects() const;

private:
    std::vector<Entry> _entries;
};
