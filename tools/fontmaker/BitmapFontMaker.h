#pragma once

#include <optional>
#include <string>
#include <vector>

#include "common/RgbaImage.h"
#include "fontmaker/GlyphOutline.h"
#include "fontmaker/GlyphRasterizer.h"

namespace tools {

// Lays the glyphs of a character set out on one atlas page and describes them in the text .fnt format.
class BitmapFontMaker {
public:
    struct Options {
        int padding = 1;
        int maxSide = 4096;
        // Written to the page line: the atlas file name relative to the .fnt file.
        std::string pageFileName;
        // Pixels of solid outline around every glyph (0: none); the line grows by as much above and below.
        int outline = 0;
        GlyphOutline::Colour outlineColour;
    };
    struct Font {
        RgbaImage atlas;
        std::string fnt;
        // Requested characters the face has no glyph for; they are left out of the font.
        std::vector<char32_t> missing;
    };

    // Nothing, with a reason in `error`, when no glyph could be drawn or the atlas would exceed maxSide.
    static std::optional<Font> make(const GlyphRasterizer& rasterizer, const std::vector<char32_t>& characters,
                                    const Options& options, std::string& error);
};

}  // namespace tools
