/*
 * Computes where each character of a text lands, in two passes. The first walks the text word by
 * word and lets LinePlacer put glyphs on lines, recording pen offsets, line widths and vertical
 * offsets. The second runs once the widths and line count are known, and turns those offsets into
 * aligned letter centres in a y-up space. Placements, offsets and text share one index per code
 * point, so characters that draw nothing still take an entry.
 */
#include "engine/label/LabelLayout.h"

#include <algorithm>

#include "engine/label/BMFontConfiguration.h"

namespace engine {

namespace {

// Wrapping compares sums of float advances; a hair of slack keeps an exact fit on its line.
constexpr float WRAP_SLACK = 0.001f;

bool isBreak(char32_t c) {
    return c == U'\n';
}

// Spaces separate words for wrapping and do not count towards a line's width at its end. Other
// blank characters, such as a no-break space, stay part of their word.
bool isSpace(char32_t c) {
    return c == U' ' || c == U'\t';
}

// Places glyphs on lines; positions are pen offsets within a line until alignment is applied.
class LinePlacer {
public:
    // Opens the first line at once, so line() and _lineWidths.back() are valid from the start. The
    // vectors are held by reference: they must outlive the placer, and letters and yOffsets must
    // already have the text's length.
    LinePlacer(const BMFontConfiguration& font, float scale, std::vector<LetterPlacement>& letters,
               std::vector<float>& lineWidths, std::vector<float>& yOffsets)
        : _font(font), _scale(scale), _letters(letters), _lineWidths(lineWidths), _yOffsets(yOffsets) {
        _lineWidths.push_back(0);
    }

    // Forgetting the previous glyph keeps kerning from reaching across a line break.
    void newLine() {
        _lineWidths.push_back(0);
        _pen = 0;
        _hasPrevious = false;
        _lineHasGlyph = false;
    }

    // A line break belongs to the line it ends, so this must run before newLine.
    void markBreak(std::size_t index) { _letters[index].line = line(); }

    // Advance the code point would add after what is on the line now, kerning included.
    float advanceOf(char32_t code, char32_t previous, bool hasPrevious) const {
        const BMFontGlyph* glyph = _font.getGlyph(code);
        if (glyph == nullptr) return 0;
        float kerning = hasPrevious ? static_cast<float>(_font.getKerning(previous, code)) : 0.0f;
        return (kerning + static_cast<float>(glyph->xAdvance)) * _scale;
    }

    // Measures a word without placing it. It starts from the line's last glyph and skips glyphless
    // characters just as place does, so the sum agrees with how far the pen will move.
    float wordAdvance(const std::u32string& text, std::size_t from, std::size_t to) const {
        float total = 0;
        char32_t previous = _previous;
        bool hasPrevious = _hasPrevious;
        for (std::size_t i = from; i < to; ++i) {
            if (_font.getGlyph(text[i]) == nullptr) continue;
            total += advanceOf(text[i], previous, hasPrevious);
            previous = text[i];
            hasPrevious = true;
        }
        return total;
    }

    // With the pen at 10, a scale of 0.5, kerning -2, x offset 1 and advance 12, the pen first
    // moves to 9, the glyph's left edge lands at 9.5 and the pen ends at 15. The x offset shifts
    // only the drawn glyph, not the pen.
    void place(const std::u32string& text, std::size_t index) {
        char32_t code = text[index];
        LetterPlacement& letter = _letters[index];
        letter.line = line();
        const BMFontGlyph* glyph = _font.getGlyph(code);
        // The pen and the previous glyph stay untouched, so kerning applies between the glyphs on
        // either side of a missing one.
        if (glyph == nullptr) return;
        if (_hasPrevious) _pen += static_cast<float>(_font.getKerning(_previous, code)) * _scale;
        letter.valid = true;
        letter.atlasRect = glyph->rect;
        letter.size = Size(glyph->rect.size.width * _scale, glyph->rect.size.height * _scale);
        letter.position = Vec2(_pen + static_cast<float>(glyph->xOffset) * _scale, 0);
        _yOffsets[index] = static_cast<float>(glyph->yOffset) * _scale;
        _pen += static_cast<float>(glyph->xAdvance) * _scale;
        _previous = code;
        _hasPrevious = true;
        // A space moves the pen but not the width, so trailing spaces do not disturb alignment;
        // the next letter's width takes in the spaces before it.
        if (!isSpace(code)) {
            _lineWidths.back() = _pen;
            _lineHasGlyph = true;
        }
    }

    float pen() const { return _pen; }
    bool lineHasGlyph() const { return _lineHasGlyph; }
    char32_t previous() const { return _previous; }
    bool hasPrevious() const { return _hasPrevious; }
    int line() const { return static_cast<int>(_lineWidths.size()) - 1; }

private:
    const BMFontConfiguration& _font;
    float _scale;
    std::vector<LetterPlacement>& _letters;
    std::vector<float>& _lineWidths;
    std::vector<float>& _yOffsets;
    float _pen = 0;
    char32_t _previous = 0;
    bool _hasPrevious = false;
    bool _lineHasGlyph = false;
};

// Relies on the order of both alignment enums: 0 is left or top, 1 the centre, 2 right or bottom.
// Room can be negative, as for a single letter wider than the box: -10 centred gives -5, an equal
// overhang on both sides.
float alignedOffset(float room, int alignment) {
    return alignment == 0 ? 0 : alignment == 1 ? room / 2 : room;
}

}  // namespace

LabelLayout LabelLayout::compute(const BMFontConfiguration& font, const std::u32string& text,
                                 const LabelLayoutSettings& settings) {
    LabelLayout layout;
    const float scale = settings.pointsPerPixel;
    const float wrapWidth = settings.dimensions.width > 0 ? settings.dimensions.width : settings.maxLineWidth;
    layout._letters.resize(text.size());
    std::vector<float> yOffsets(text.size(), 0.0f);

    // Empty text has no lines at all and so no height of its own, while a text ending in a line
    // break gets a last empty line that counts.
    if (!text.empty()) {
        LinePlacer placer(font, scale, layout._letters, layout._lineWidths, yOffsets);
        std::size_t i = 0;
        while (i < text.size()) {
            if (isBreak(text[i])) {
                placer.markBreak(i);
                placer.newLine();
                ++i;
                continue;
            }
            // Spaces never start a new line, even past the wrap width, so those before a wrapped
            // word stay at the end of the line above.
            if (isSpace(text[i])) {
                placer.place(text, i++);
                continue;
            }
            std::size_t end = i;
            while (end < text.size() && !isBreak(text[end]) && !isSpace(text[end])) ++end;
            // Moves the whole word down if it does not fit: with a width of 100, the pen at 70 and
            // a word of 40, 110 is too much. Requiring a glyph on the line avoids a blank line
            // before a word that is too wide for any line.
            if (wrapWidth > 0 && placer.lineHasGlyph() &&
                placer.pen() + placer.wordAdvance(text, i, end) > wrapWidth + WRAP_SLACK) {
                placer.newLine();
            }
            for (; i < end; ++i) {
                // A word wider than the whole line breaks between its letters.
                if (wrapWidth > 0 && placer.lineHasGlyph() &&
                    placer.pen() + placer.advanceOf(text[i], placer.previous(), placer.hasPrevious()) >
                        wrapWidth + WRAP_SLACK) {
                    placer.newLine();
                }
                placer.place(text, i);
            }
        }
    }

    const float lineHeight =
        settings.lineHeight > 0 ? settings.lineHeight : static_cast<float>(font.getLineHeight()) * scale;
    const float textHeight = lineHeight * static_cast<float>(layout._lineWidths.size());
    float widest = 0;
    for (float width : layout._lineWidths) widest = std::max(widest, width);
    layout._contentSize.width = settings.dimensions.width > 0 ? settings.dimensions.width : widest;
    layout._contentSize.height = settings.dimensions.height > 0 ? settings.dimensions.height : textHeight;

    // The upper edge of the first line, with y pointing up. For a box 100 high and text 60 high it
    // is 100 for top, 80 for centre and 60 for bottom alignment.
    const float top = layout._contentSize.height -
                      alignedOffset(layout._contentSize.height - textHeight, static_cast<int>(settings.vAlignment));
    for (std::size_t i = 0; i < layout._letters.size(); ++i) {
        LetterPlacement& letter = layout._letters[i];
        if (!letter.valid) continue;
        float lineOffset = alignedOffset(layout._contentSize.width - layout._lineWidths[letter.line],
                                         static_cast<int>(settings.hAlignment));
        // Until here x is the glyph's left edge; half the width turns it into the centre.
        letter.position.x += lineOffset + letter.size.width / 2;
        letter.position.y = top - lineHeight * static_cast<float>(letter.line) - yOffsets[i] - letter.size.height / 2;
    }
    return layout;
}

}  // namespace engine
