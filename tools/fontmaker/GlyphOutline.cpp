/*
 * Grows a glyph's alpha by a disc and composites the white glyph over the coloured result. Only
 * the alpha of the input is read, so its own colour has no effect once a ring is drawn. The work
 * per output pixel rises with the disc's area, roughly the square of the radius.
 */
#include "fontmaker/GlyphOutline.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace tools {

RgbaImage GlyphOutline::outlined(const RgbaImage& glyph, int radius, Colour colour) {
    if (radius <= 0 || glyph.width() == 0 || glyph.height() == 0) return glyph;
    const int width = glyph.width() + 2 * radius;
    const int height = glyph.height() + 2 * radius;
    // Offsets within the radius, the centre included; a radius of 1 gives five of them, the pixel
    // itself and its four direct neighbours.
    std::vector<std::pair<int, int>> disc;
    for (int dy = -radius; dy <= radius; ++dy) {
        for (int dx = -radius; dx <= radius; ++dx) {
            if (dx * dx + dy * dy <= radius * radius) disc.emplace_back(dx, dy);
        }
    }
    // Takes output coordinates and shifts them back into the glyph; anything beyond its edges
    // counts as uncovered, so the disc may reach outside.
    auto coverage = [&](int x, int y) -> int {
        x -= radius;
        y -= radius;
        if (x < 0 || y < 0 || x >= glyph.width() || y >= glyph.height()) return 0;
        return glyph.pixelAt(x, y)[3];
    };
    RgbaImage out(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            int ring = 0;
            // The strongest coverage within reach is taken rather than a sum, so soft glyph edges
            // give an equally soft outer rim.
            for (const auto& [dx, dy] : disc) ring = std::max(ring, coverage(x + dx, y + dy));
            const float fill = coverage(x, y) / 255.0f;
            // The ring shows only where the glyph leaves room. An edge pixel with coverage 128
            // beside a full one gets fill 0.502 and under 0.498, so alpha is 1 and no gap appears
            // between glyph and ring.
            const float under = ring / 255.0f * (1 - fill);
            const float alpha = fill + under;
            uint8_t* pixel = out.pixelAt(x, y);
            // Also keeps mix from dividing by zero.
            if (alpha <= 0) continue;
            // White over the outline colour, as straight (not premultiplied) alpha.
            auto mix = [&](uint8_t channel) {
                return static_cast<uint8_t>((255 * fill + channel * under) / alpha + 0.5f);
            };
            pixel[0] = mix(colour.red);
            pixel[1] = mix(colour.green);
            pixel[2] = mix(colour.blue);
            pixel[3] = static_cast<uint8_t>(alpha * 255 + 0.5f);
        }
    }
    return out;
}

}  // namespace tools
