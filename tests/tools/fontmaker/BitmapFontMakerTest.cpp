#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>

#include "TempDir.h"
#include "fontmaker/BitmapFontMaker.h"

using tools::BitmapFontMaker;
using tools::GlyphRasterizer;

namespace {

struct CharLine {
    int x = 0, y = 0, width = 0, height = 0, yOffset = 0, xAdvance = 0;
};

// The "char" lines of a .fnt text, by code point.
std::map<unsigned, CharLine> readChars(const std::string& fnt) {
    std::map<unsigned, CharLine> chars;
    std::istringstream lines(fnt);
    std::string line;
    while (std::getline(lines, line)) {
        unsigned id = 0;
        CharLine c;
        int xOffset = 0;
        if (std::sscanf(line.c_str(), "char id=%u x=%d y=%d width=%d height=%d xoffset=%d yoffset=%d xadvance=%d", &id,
                        &c.x, &c.y, &c.width, &c.height, &xOffset, &c.yOffset, &c.xAdvance) == 8) {
            chars[id] = c;
        }
    }
    return chars;
}

int coveredPixels(const tools::RgbaImage& atlas, const CharLine& c) {
    int covered = 0;
    for (int y = c.y; y < c.y + c.height; ++y) {
        for (int x = c.x; x < c.x + c.width; ++x) covered += atlas.pixelAt(x, y)[3] > 0;
    }
    return covered;
}

class BitmapFontMakerTest : public ::testing::Test {
protected:
    void SetUp() override {
        rasterizer = GlyphRasterizer::open(BRIVO_TEST_FONT, 24, error);
        ASSERT_TRUE(rasterizer) << error;
        options.pageFileName = "small.png";
    }

    std::string error;
    std::unique_ptr<GlyphRasterizer> rasterizer;
    BitmapFontMaker::Options options;
};

}  // namespace

TEST_F(BitmapFontMakerTest, EveryLetterHasInkAtItsAtlasRectangleAndAccentsRiseAboveCapitals) {
    std::optional<BitmapFontMaker::Font> font =
        BitmapFontMaker::make(*rasterizer, {U' ', U'A', U'E', 0xC9, 0xE7}, options, error);
    ASSERT_TRUE(font) << error;
    std::map<unsigned, CharLine> chars = readChars(font->fnt);
    ASSERT_EQ(chars.size(), 5u);
    for (unsigned id : {unsigned('A'), unsigned('E'), 0xC9u, 0xE7u}) {
        const CharLine& c = chars[id];
        ASSERT_LE(c.x + c.width, font->atlas.width());
        ASSERT_LE(c.y + c.height, font->atlas.height());
        EXPECT_GT(coveredPixels(font->atlas, c), c.width * c.height / 5) << id;
    }
    EXPECT_EQ(chars[' '].width, 0);
    EXPECT_GT(chars[' '].xAdvance, 0);
    // É is E with an acute accent on top: same advance, taller, starting higher on the line.
    EXPECT_EQ(chars[0xC9].xAdvance, chars['E'].xAdvance);
    EXPECT_GT(chars[0xC9].height, chars['E'].height);
    EXPECT_LT(chars[0xC9].yOffset, chars['E'].yOffset);
    EXPECT_NE(font->fnt.find("page id=0 file=\"small.png\""), std::string::npos);
    EXPECT_NE(font->fnt.find("chars count=5"), std::string::npos);
}

TEST_F(BitmapFontMakerTest, GlyphRectanglesKeepThePaddingBetweenThem) {
    std::vector<char32_t> characters;
    for (char32_t c = U'A'; c <= U'Z'; ++c) characters.push_back(c);
    options.padding = 2;
    std::optional<BitmapFontMaker::Font> font = BitmapFontMaker::make(*rasterizer, characters, options, error);
    ASSERT_TRUE(font) << error;
    std::map<unsigned, CharLine> chars = readChars(font->fnt);
    for (const auto& [idA, a] : chars) {
        for (const auto& [idB, b] : chars) {
            if (idA >= idB) continue;
            bool apart = a.x + a.width + 2 <= b.x || b.x + b.width + 2 <= a.x || a.y + a.height + 2 <= b.y ||
                         b.y + b.height + 2 <= a.y;
            EXPECT_TRUE(apart) << char(idA) << " and " << char(idB);
        }
    }
}

TEST_F(BitmapFontMakerTest, CharactersTheFontLacksAreListedAndLeftOut) {
    std::optional<BitmapFontMaker::Font> font = BitmapFontMaker::make(*rasterizer, {U'A', 0xE000}, options, error);
    ASSERT_TRUE(font) << error;
    EXPECT_EQ(font->missing, std::vector<char32_t>{0xE000});
    EXPECT_EQ(readChars(font->fnt).count(0xE000), 0u);
}

TEST_F(BitmapFontMakerTest, NoDrawableCharacterIsAnError) {
    EXPECT_FALSE(BitmapFontMaker::make(*rasterizer, {0xE000}, options, error));
    EXPECT_NE(error.find("none of the requested"), std::string::npos);
}

TEST_F(BitmapFontMakerTest, AnAtlasAboveTheLargestSideIsAnError) {
    options.maxSide = 16;
    EXPECT_FALSE(BitmapFontMaker::make(*rasterizer, {U'A', U'B', U'C', U'D'}, options, error));
    EXPECT_NE(error.find("do not fit in 16 x 16"), std::string::npos);
}

TEST(GlyphRasterizer, AFileThatIsNoFontSaysWhichFile) {
    testsupport::TempDir dir;
    std::string path = dir.write("not-a-font.ttf", "plain text").string();
    std::string error;
    EXPECT_FALSE(GlyphRasterizer::open(path, 24, error));
    EXPECT_NE(error.find(path), std::string::npos);
}

TEST(MakeBitmapFontCommand, WritesTheFontAndItsAtlasBesideEachOther) {
    testsupport::TempDir dir;
    std::string output = (dir.path() / "title").string();
    std::string command = std::string(MAKE_BITMAP_FONT) + " --charset ascii --chars 'ÉÀ' " + BRIVO_TEST_FONT + " 20 " +
                          output + " > /dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0);
    std::ifstream fnt(output + ".fnt");
    std::stringstream text;
    text << fnt.rdbuf();
    std::map<unsigned, CharLine> chars = readChars(text.str());
    EXPECT_EQ(chars.size(), 95u + 2u);
    EXPECT_EQ(chars.count(0xC9), 1u);
    EXPECT_NE(text.str().find("file=\"title.png\""), std::string::npos);
    std::string error;
    EXPECT_TRUE(tools::RgbaImage::load(output + ".png", error)) << error;
}

TEST(MakeBitmapFontCommand, BadArgumentsExitWithAReason) {
    struct Case {
        std::string arguments;
        int exitCode;
    };
    for (const Case& c : {Case{"--help", 0}, Case{"", 2}, Case{std::string(BRIVO_TEST_FONT) + " 0 out", 1},
                          Case{"--charset greek " + std::string(BRIVO_TEST_FONT) + " 12 out", 1},
                          Case{"/no/such.ttf 12 out", 1}, Case{"--bogus a b c", 1}}) {
        std::string command = std::string(MAKE_BITMAP_FONT) + " " + c.arguments + " > /dev/null 2>&1";
        int status = std::system(command.c_str());
        EXPECT_EQ(WEXITSTATUS(status), c.exitCode) << c.arguments;
    }
}
