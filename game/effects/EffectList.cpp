/*
 * Keeps clones of effects sorted by order, each with its own heap-allocated command, whose address
 * survives the moves of sorting and growth.
 */
#include "effects/EffectList.h"

#include <algorithm>

void EffectList::add(const Effect& effect, int order) {
    Entry entry;
    entry.order = order;
    entry.effect = kit::IntrusivePtr<Effect>(effect.clone());
    entry.command = std::make_unique<engine::QuadCommand>();
    _entries.push_back(std::move(entry));
    // Being stable, adding orders 1, 0, 1 gives 0, then the first 1, then the second.
    std::stable_sort(_entries.begin(), _entries.end(),
                     [](const Entry& a, const Entry& b) { return a.order < b.order; });
}

std::vector<Effect*> EffectList::effects() const {
    std::vector<Effect*> held;
    for (const Entry& entry : _entries) held.push_back(entry.effect.get());
    return held;
}
