#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>

#include "engine/math/Rect.h"

namespace engine {

// One glyph of a bitmap font, in atlas pixels.
struct BMFontGlyph {
    Rect rect;
    int xOffset = 0;
    int yOffset = 0;
    int xAdvance = 0;
};

// The contents of a bitmap-font description in the text .fnt format: glyph rectangles in the atlas,
// their offsets and advances, kerning pairs, line height and base line. Pure data; no file access.
class BMFontConfiguration {
public:
    // Parses .fnt text; on failure returns nothing and says why (with the line number) in `error`.
    static std::optional<BMFontConfiguration> parse(const std::string& text, std::string& error);

    // Null when the font has no glyph for the code point.
    const BMFontGlyph* getGlyph(char32_t code) const;
    // Extra advance between two neighbouring code points, 0 when the font names none.
    int getKerning(char32_t first, char32_t second) const;

    int getLineHeight() const { return _lineHeight; }
    int getBase() const { return _base; }
    // The atlas file as the description names it, relative to the description's folder.
    const std::string& getAtlasFile() const { return _atlasFile; }
    std::size_t getGlyphCount() const { return _glyphs.size(); }

private:
    bool parseLine(const std::string& tag, const std::map<std::string, std::string>& values, std::string& error);

    int _lineHeight = 0;
    int _base = 0;
    std::string _atlasFile;
    bool _hasCommon = false;
    std::map<char32_t, BMFontGlyph> _glyphs;
    std::map<std::pair<char32_t, char32_t>, int> _kernings;
};

}  // namespace engine
