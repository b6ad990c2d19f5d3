#include <gtest/gtest.h>

#include "engine/label/BMFontConfiguration.h"
#include "engine/label/LabelLayout.h"

namespace {

using engine::LabelLayout;
using engine::LabelLayoutSettings;
using engine::TextHAlignment;
using engine::TextVAlignment;

// Same metrics as fixtures/fonts/tiny.fnt: A advances 7, B 6 (drawn 1 in), space 4, A-V kerns -2.
engine::BMFontConfiguration tinyFont() {
    std::string error;
    auto font = engine::BMFontConfiguration::parse(
        "common lineHeight=10 base=8\n"
        "page id=0 file=\"tiny.png\"\n"
        "char id=32 x=0 y=0 width=0 height=0 xoffset=0 yoffset=0 xadvance=4\n"
        "char id=65 x=0 y=0 width=6 height=8 xoffset=0 yoffset=1 xadvance=7\n"
        "char id=66 x=8 y=0 width=5 height=8 xoffset=1 yoffset=1 xadvance=6\n"
        "char id=86 x=16 y=0 width=6 height=8 xoffset=0 yoffset=1 xadvance=7\n"
        "kerning first=65 second=86 amount=-2\n",
        error);
    EXPECT_TRUE(font) << error;
    return *font;
}

struct Expected {
    std::size_t index;
    float x;
    float y;
    int line;
};

void expectLetters(const LabelLayout& layout, const std::vector<Expected>& expected, const std::string& what) {
    for (const auto& e : expected) {
        ASSERT_LT(e.index, layout.getLetters().size()) << what;
        const auto& letter = layout.getLetters()[e.index];
        EXPECT_TRUE(letter.valid) << what << " letter " << e.index;
        EXPECT_FLOAT_EQ(letter.position.x, e.x) << what << " letter " << e.index;
        EXPECT_FLOAT_EQ(letter.position.y, e.y) << what << " letter " << e.index;
        EXPECT_EQ(letter.line, e.line) << what << " letter " << e.index;
    }
}

}  // namespace

TEST(LabelLayout, LettersFollowAdvancesOffsetsAndKerning) {
    auto font = tinyFont();
    struct Case {
        std::u32string text;
        std::vector<Expected> letters;
        engine::Size content;
    };
    const Case cases[] = {
        // A is 6 wide at pen 0; B starts at 7 + its xoffset 1 and is 5 wide. Both hang 1 below the line top.
        {U"AB", {{0, 3, 5, 0}, {1, 10.5f, 5, 0}}, {13, 10}},
        // V moves 2 closer after A.
        {U"AV", {{0, 3, 5, 0}, {1, 8, 5, 0}}, {12, 10}},
        // A space advances without drawing; it does not widen the line at its end.
        {U"A B ", {{0, 3, 5, 0}, {2, 14.5f, 5, 0}}, {17, 10}},
        // Explicit break: two lines of 10, the first on top.
        {U"A\nB", {{0, 3, 15, 0}, {2, 3.5f, 5, 1}}, {7, 20}},
    };
    for (const auto& c : cases) {
        auto layout = LabelLayout::compute(font, c.text, LabelLayoutSettings{});
        expectLetters(layout, c.letters, std::string(c.text.begin(), c.text.end()));
        EXPECT_EQ(layout.getContentSize(), c.content) << std::string(c.text.begin(), c.text.end());
    }
}

TEST(LabelLayout, BreaksAndMissingGlyphsDrawNothingAndTakeNoRoom) {
    auto font = tinyFont();
    auto layout = LabelLayout::compute(font, U"A\u4E00B\n", LabelLayoutSettings{});
    ASSERT_EQ(layout.getLetters().size(), 4u);
    EXPECT_FALSE(layout.getLetters()[1].valid);
    EXPECT_FALSE(layout.getLetters()[3].valid);
    expectLetters(layout, {{2, 10.5f, 15, 0}}, "missing glyph");
    EXPECT_EQ(layout.getLineCount(), 2);
}

TEST(LabelLayout, LongLinesWrapAtWordsAndLongWordsBetweenLetters) {
    auto font = tinyFont();
    struct Case {
        std::u32string text;
        float maxLineWidth;
        std::vector<float> lineWidths;
        std::vector<Expected> letters;
    };
    const Case cases[] = {
        // "AB AB" is 30 wide; the second word goes down and starts at the left.
        {U"AB AB", 20, {13, 13}, {{3, 3, 5, 1}, {4, 10.5f, 5, 1}}},
        // An exact fit stays on the line.
        {U"AB AB", 30, {30}, {{3, 20, 5, 0}}},
        // No word boundary: break between letters once 7 + 7 + 7 exceeds 15.
        {U"AAAA", 15, {14, 14}, {{2, 3, 5, 1}}},
        // Words keep wrapping onto further lines.
        {U"A A A", 8, {7, 7, 7}, {{4, 3, 5, 2}}},
    };
    for (const auto& c : cases) {
        LabelLayoutSettings settings;
        settings.maxLineWidth = c.maxLineWidth;
        auto layout = LabelLayout::compute(font, c.text, settings);
        std::string what = std::string(c.text.begin(), c.text.end()) + " in " + std::to_string(c.maxLineWidth);
        EXPECT_EQ(layout.getLineWidths(), c.lineWidths) << what;
        float height = 10.0f * static_cast<float>(c.lineWidths.size());
        // Letters of line n hang 1 below that line's top.
        std::vector<Expected> letters = c.letters;
        for (auto& e : letters) e.y = height - 10.0f * static_cast<float>(e.line) - 5;
        expectLetters(layout, letters, what);
    }
}

TEST(LabelLayout, AlignmentPlacesLinesInsideTheDimensions) {
    auto font = tinyFont();
    struct Case {
        TextHAlignment h;
        TextVAlignment v;
        float firstX;   // centre of A on the long line "AB"
        float secondX;  // centre of A on the short line "A"
        float topY;     // centre of the first line's A
    };
    // Dimensions 40 x 40, two lines (20 high), widths 13 and 7.
    const Case cases[] = {
        {TextHAlignment::LEFT, TextVAlignment::TOP, 3, 3, 35},
        {TextHAlignment::CENTER, TextVAlignment::CENTER, 16.5f, 19.5f, 25},
        {TextHAlignment::RIGHT, TextVAlignment::BOTTOM, 30, 36, 15},
    };
    for (const auto& c : cases) {
        LabelLayoutSettings settings;
        settings.hAlignment = c.h;
        settings.vAlignment = c.v;
        settings.dimensions = engine::Size(40, 40);
        auto layout = LabelLayout::compute(font, U"AB\nA", settings);
        EXPECT_EQ(layout.getContentSize(), engine::Size(40, 40));
        expectLetters(layout, {{0, c.firstX, c.topY, 0}, {3, c.secondX, c.topY - 10, 1}},
                      "alignment " + std::to_string(static_cast<int>(c.h)));
    }
}

TEST(LabelLayout, DimensionsWidthWrapsAndTextBeyondTheHeightStillLaysOut) {
    auto font = tinyFont();
    struct Case {
        TextVAlignment v;
        float firstLineY;  // two lines of 10 in a height of 10
    };
    // Overflow follows the alignment: below the top, evenly around the centre, above the bottom.
    const Case cases[] = {{TextVAlignment::TOP, 5}, {TextVAlignment::CENTER, 10}, {TextVAlignment::BOTTOM, 15}};
    for (const auto& c : cases) {
        LabelLayoutSettings settings;
        settings.dimensions = engine::Size(20, 10);
        settings.vAlignment = c.v;
        auto layout = LabelLayout::compute(font, U"AB AB", settings);
        EXPECT_EQ(layout.getLineCount(), 2);
        EXPECT_EQ(layout.getContentSize(), engine::Size(20, 10));
        expectLetters(layout, {{0, 3, c.firstLineY, 0}, {3, 3, c.firstLineY - 10, 1}},
                      "overflow " + std::to_string(static_cast<int>(c.v)));
    }
}

TEST(LabelLayout, LineHeightAndPixelScaleChangeSpacing) {
    auto font = tinyFont();
    LabelLayoutSettings settings;
    settings.lineHeight = 18.5f;
    auto tall = LabelLayout::compute(font, U"A\nA", settings);
    EXPECT_FLOAT_EQ(tall.getContentSize().height, 37);
    expectLetters(tall, {{0, 3, 32, 0}, {2, 3, 13.5f, 1}}, "line height");

    LabelLayoutSettings half;
    half.pointsPerPixel = 0.5f;
    auto small = LabelLayout::compute(font, U"AB", half);
    EXPECT_EQ(small.getContentSize(), engine::Size(6.5f, 5));
    EXPECT_EQ(small.getLetters()[1].size, engine::Size(2.5f, 4));
    expectLetters(small, {{1, 5.25f, 2.5f, 0}}, "half scale");
}

TEST(LabelLayout, EmptyTextHasNoLines) {
    auto font = tinyFont();
    auto layout = LabelLayout::compute(font, U"", LabelLayoutSettings{});
    EXPECT_EQ(layout.getLineCount(), 0);
    EXPECT_EQ(layout.getContentSize(), engine::Size(0, 0));
}
