#pragma once

#include <cstdint>

#include "content/RandomDraw.h"

namespace lexiLink {

// The wheel's own generator: x <- 48271 * x mod (2^31 - 1), starting at 1, so a new ring always opens with the
// same arrangement for the same letters.
class ShuffleEngine {
public:
    // The next raw value, in [1, 2^31 - 2].
    std::uint32_t next();
    // A uniform integer in [low, high] (low when high <= low), by rejection so no value is favoured.
    int intInRange(int low, int high);
    // A draw that uses this engine; the engine must outlive it.
    RandomDraw draw();

private:
    std::uint32_t _state = 1;
};

}  // namespace lexiLink
