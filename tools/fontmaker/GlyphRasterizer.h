#pragma once

#include <memory>
#include <optional>
#include <string>

#include "common/RgbaImage.h"

namespace tools {

// Renders the glyphs of one TrueType face at one pixel size as white pictures with coverage in alpha.
class GlyphRasterizer {
public:
    struct Glyph {
        char32_t code = 0;
        RgbaImage image;
        // From the pen position to the picture's left edge, and from the top of the line to its top edge.
        int xOffset = 0;
        int yOffset = 0;
        int xAdvance = 0;
    };

    // Nothing, with a reason in `error`, when FreeType cannot open the face or set the size.
    static std::unique_ptr<GlyphRasterizer> open(const std::string& fontPath, int pixelSize, std::string& error);
    ~GlyphRasterizer();

    std::string familyName() const;
    int pixelSize() const;
    int lineHeight() const;
    // Distance from the top of the line to the baseline.
    int base() const;
    // Nothing when the face has no glyph for the code point.
    std::optional<Glyph> render(char32_t code) const;
    // Extra advance between two characters in pixels; 0 when the face has no kerning for them.
    int kerning(char32_t left, char32_t right) const;

private:
    struct Face;
    explicit GlyphRasterizer(std::unique_ptr<Face> face);

    std::unique_ptr<Face> _face;
};

}  // namespace tools
