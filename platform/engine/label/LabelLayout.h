#pragma once

#include <string>
#include <vector>

#include "engine/math/Rect.h"

namespace engine {

class BMFontConfiguration;

enum class TextHAlignment { LEFT, CENTER, RIGHT };
enum class TextVAlignment { TOP, CENTER, BOTTOM };

// Where one character of a label's text lands; indices follow the text's code points.
struct LetterPlacement {
    // False for line breaks and characters the font has no glyph for: nothing is drawn for them.
    bool valid = false;
    // The glyph's rectangle in the atlas, in pixels.
    Rect atlasRect;
    // Centre of the letter in the label's space, in points.
    Vec2 position;
    Size size;
    int line = 0;
};

// Settings that shape a label's text.
struct LabelLayoutSettings {
    TextHAlignment hAlignment = TextHAlignment::LEFT;
    TextVAlignment vAlignment = TextVAlignment::TOP;
    // A zero width or height takes the text's own; a non-zero width also wraps the text.
    Size dimensions;
    // Wraps at word boundaries when positive and no width is set by the dimensions.
    float maxLineWidth = 0;
    // Distance between base lines in points; the font's when not positive.
    float lineHeight = 0;
    // Points per atlas pixel (1 / content scale factor).
    float pointsPerPixel = 1;
};

// Lays a bitmap-font text out in lines: advances, kerning, explicit and word-wrapped breaks, alignment.
// Text that does not fit the dimensions' height still lays out below it; the content size stays the dimensions.
class LabelLayout {
public:
    static LabelLayout compute(const BMFontConfiguration& font, const std::u32string& text,
                               const LabelLayoutSettings& settings);

    const std::vector<LetterPlacement>& getLetters() const { return _letters; }
    const std::vector<float>& getLineWidths() const { return _lineWidths; }
    int getLineCount() const { return static_cast<int>(_lineWidths.size()); }
    const Size& getContentSize() const { return _contentSize; }

private:
    std::vector<LetterPlacement> _letters;
    std::vector<float> _lineWidths;
    Size _contentSize;
};

}  // namespace engine
