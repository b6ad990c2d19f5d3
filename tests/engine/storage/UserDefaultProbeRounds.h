#pragma once

#include <string>

#include "engine/storage/UserDefault.h"

namespace probe {

// The value a round leaves under "round<N>": long enough that a kill often lands inside a write, and that the
// rounds soon add up to a compaction.
inline std::string roundValue(int round) {
    return std::to_string(round) + ":" + std::string(8000 + round % 97, static_cast<char>('a' + round % 26));
}

inline std::string roundKey(int round) {
    return "round" + std::to_string(round);
}

// One round: a new key, plus rewrites of two keys so that compactions happen during the loop.
inline void storeRound(engine::UserDefault& store, int round) {
    store.setStringForKey(roundKey(round).c_str(), roundValue(round));
    for (int i = 0; i < 4; ++i) store.setIntegerForKey("scratch", round * 4 + i);
    store.setIntegerForKey("lastRound", round);
}

}  // namespace probe
