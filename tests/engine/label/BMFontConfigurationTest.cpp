/*
 * Checks that the text form of a BMFont description is parsed into glyphs, kerning and line
 * metrics, and that bad input is refused with a usable reason. Each test passes a text to the
 * static parse, which gives either a font or nothing plus an error string. Accepted fonts are then
 * queried through their getters; for refused ones the error must name the offending line or value.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/label/BMFontConfiguration.h"

namespace {

// A file that cannot be opened gives an empty text, which parse then refuses, so a missing fixture
// shows up as a failed parse.
std::string fixture(const std::string& name) {
    std::ifstream in(std::string(BRIVO_FIXTURES) + "/" + name);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

TEST(BMFontConfiguration, ReadsGlyphsKerningAndMetrics) {
    std::string error;
    auto font = engine::BMFontConfiguration::parse(fixture("fonts/tiny.fnt"), error);
    ASSERT_TRUE(font) << error;
    EXPECT_EQ(font->getLineHeight(), 10);
    EXPECT_EQ(font->getBase(), 8);
    EXPECT_EQ(font->getAtlasFile(), "tiny.png");
    EXPECT_EQ(font->getGlyphCount(), 5u);

    const engine::BMFontGlyph* b = font->getGlyph(U'B');
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->rect, engine::Rect(8, 0, 5, 8));
    EXPECT_EQ(b->xOffset, 1);
    EXPECT_EQ(b->yOffset, 1);
    EXPECT_EQ(b->xAdvance, 6);
    const engine::BMFontGlyph* accented = font->getGlyph(U'\u00C9');
    ASSERT_NE(accented, nullptr);
    // A negative offset is legal: the accent rises 1 pixel above the top of the line.
    EXPECT_EQ(accented->yOffset, -1);
    EXPECT_EQ(font->getGlyph(U'z'), nullptr);

    EXPECT_EQ(font->getKerning(U'A', U'V'), -2);
    // Kerning depends on the order of the pair, and a pair that is not listed gives 0.
    EXPECT_EQ(font->getKerning(U'V', U'A'), 0);
}

TEST(BMFontConfiguration, WindowsLineEndsAndGlyphsOfOtherPagesAreTolerated) {
    // The carriage return must not end up in the last value of a line, as in page=0. The space
    // inside the quoted file name must not split it. Only page 0 is kept, so B on page 1 is
    // dropped without failing the parse.
    std::string text =
        "common lineHeight=12 base=9\r\n"
        "page id=0 file=\"atlas 0.png\"\r\n"
        "page id=1 file=\"atlas1.png\"\r\n"
        "char id=65 x=1 y=2 width=3 height=4 xoffset=0 yoffset=0 xadvance=5 page=0\r\n"
        "char id=66 x=1 y=2 width=3 height=4 xoffset=0 yoffset=0 xadvance=5 page=1\r\n";
    std::string error;
    auto font = engine::BMFontConfiguration::parse(text, error);
    ASSERT_TRUE(font) << error;
    EXPECT_EQ(font->getAtlasFile(), "atlas 0.png");
    EXPECT_NE(font->getGlyph(U'A'), nullptr);
    EXPECT_EQ(font->getGlyph(U'B'), nullptr);
}

TEST(BMFontConfiguration, ValuesAtTheEndsOfTheIntRangeAreKept) {
    std::string error;
    auto font = engine::BMFontConfiguration::parse(
        "common lineHeight=2147483647\npage id=0 file=a.png\n"
        "char id=65 x=0 y=0 width=1 height=1 xadvance=2147483647 xoffset=-2147483648\n",
        error);
    ASSERT_TRUE(font) << error;
    EXPECT_EQ(font->getLineHeight(), 2147483647);
    // Written as a subtraction because 2147483648 does not fit an int, so the smallest value has
    // no direct int literal.
    EXPECT_EQ(font->getGlyph(U'A')->xOffset, -2147483647 - 1);
}

TEST(BMFontConfiguration, MalformedDescriptionsAreRefusedWithAReason) {
    struct Case {
        const char* what;
        std::string text;
        std::string reason;
    };
    const std::string common = "common lineHeight=10 base=8\n";
    const std::string page = "page id=0 file=\"a.png\"\n";
    const Case cases[] = {
        {"empty", "", "no common line"},
        {"no common", page, "no common line"},
        {"no page", common, "no page"},
        {"zero line height", "common lineHeight=0\n" + page, "lineHeight"},
        {"char without advance", common + page + "char id=65 x=0 y=0 width=1 height=1\n", "line 3"},
        {"letters as numbers", common + page + "char id=A x=0 y=0 width=1 height=1 xadvance=1\n", "line 3"},
        {"negative size", common + page + "char id=65 x=0 y=0 width=-1 height=1 xadvance=1\n", "negative"},
        {"open quote", "common lineHeight=10\npage id=0 file=\"a.png\n", "line 2"},
        {"kerning without amount", common + page + "kerning first=65 second=66\n", "kerning"},
        {"line height past the int range", "common lineHeight=3000000000\n" + page, "lineHeight '3000000000'"},
        // Cut to 32 bits this would read as a line height of 1.
        {"line height that wraps to 1", "common lineHeight=4294967297\n" + page, "lineHeight '4294967297'"},
        {"advance past the int range", common + page + "char id=65 x=0 y=0 width=1 height=1 xadvance=2147483648\n",
         "xadvance '2147483648'"},
        {"offset below the int range",
         common + page + "char id=65 x=0 y=0 width=1 height=1 xadvance=1 xoffset=-2147483649\n", "xoffset"},
        {"kerning past the int range", common + page + "kerning first=65 second=66 amount=99999999999\n", "amount"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(engine::BMFontConfiguration::parse(c.text, error)) << c.what;
        // Matches only a fragment, so the wording around it may change as long as the line, key or
        // value is still named.
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.what << ": " << error;
    }
}
