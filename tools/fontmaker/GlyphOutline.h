#pragma once

#include <cstdint>

#include "common/RgbaImage.h"

namespace tools {

// Rings a white glyph with a solid outline of one colour, so a light text stays legible on any background
// (the engine's labels only tint; they cannot stroke).
class GlyphOutline {
public:
    struct Colour {
        uint8_t red = 0, green = 0, blue = 0;
    };

    // The glyph grown by `radius` pixels on every side: its coverage laid over the coverage spread as far as
    // `radius` (a disc) in `colour`. A radius of 0 or an empty glyph comes back unchanged.
    static RgbaImage outlined(const RgbaImage& glyph, int radius, Colour colour);
};

}  // namespace tools
