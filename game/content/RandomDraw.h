#pragma once

#include <algorithm>
#include <functional>

// A uniform draw over [low, high], both ends included. The play scene passes the engine's shared generator
// (engine::RandomEngine::intInRange); tests pass scripted draws.
using RandomDraw = std::function<int(int low, int high)>;

// A draw that stays inside [low, high] whatever the source answers, so a faulty source cannot index past a list;
// low when there is no source.
inline int drawInRange(const RandomDraw& draw, int low, int high) {
    if (!draw || high <= low) return low;
    return std::clamp(draw(low, high), low, high);
}
