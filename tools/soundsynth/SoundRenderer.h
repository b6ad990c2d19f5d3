#pragma once

#include <cstdint>
#include <vector>

#include "soundsynth/SoundScore.h"

namespace soundsynth {

// Plays a score into 16-bit mono samples at SoundScore::SAMPLE_RATE, exactly `seconds` long. The same score
// always gives the same samples, so shipped files can be compared with a fresh render.
class SoundRenderer {
public:
    // Fades at the very start and end: the file begins and ends at silence, so a looped tune has no click at
    // its seam and a cut note no snap.
    static constexpr double EDGE_FADE_SECONDS = 0.004;

    static std::vector<int16_t> render(const SoundScore& score);
};

}  // namespace soundsynth
