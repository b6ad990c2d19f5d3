/*
 * Turns a few characters of a test font into an atlas picture and its .fnt text, then compares the
 * two: readChars takes the rectangles out of the text and the tests look up those rectangles in
 * the picture. The fixture opens the font at size 24 and holds the options that a test changes
 * before it calls make. Failures come back as an empty result with the reason in a shared error
 * string. The last two tests start the command line tool as a separate process and judge it by its
 * exit code and the files it leaves.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>

#include "TempDir.h"
#include "fontmaker/BitmapFontMaker.h"
#include "fontmaker/GlyphOutline.h"

using tools::BitmapFontMaker;
using tools::GlyphRasterizer;

namespace {

// One parsed line. The zeros matter because chars[id] creates an entry for an id that was not in
// the text, which then fails the checks for ink or size.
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
        // Only a line that fills the eight fields counts. "chars count=5" shares the first four
        // letters but stops matching at the "s", so it yields 0 conversions and is skipped. The x
        // offset has to be read to reach the later fields, though it is not kept.
        if (std::sscanf(line.c_str(), "char id=%u x=%d y=%d width=%d height=%d xoffset=%d yoffset=%d xadvance=%d", &id,
                        &c.x, &c.y, &c.width, &c.height, &xOffset, &c.yOffset, &c.xAdvance) == 8) {
            chars[id] = c;
        }
    }
    return chars;
}

// Adds 1 for a pixel with any alpha at all, so the soft edges of a glyph count as ink. The
// rectangle is not clipped here: the caller first checks that it lies inside the atlas.
int coveredPixels(const tools::RgbaImage& atlas, const CharLine& c) {
    int covered = 0;
    for (int y = c.y; y < c.y + c.height; ++y) {
        for (int x = c.x; x < c.x + c.width; ++x) covered += atlas.pixelAt(x, y)[3] > 0;
    }
    return covered;
}

// GoogleTest builds a new fixture for each test, so an outline or a padding set in one test does
// not reach the next.
class BitmapFontMakerTest : public ::testing::Test {
protected:
    void SetUp() override {
        rasterizer = GlyphRasterizer::open(BRIVO_TEST_FONT, 24, error);
        // A fatal failure in SetUp keeps the test body from running, so the tests can dereference
        // the rasterizer without a check of their own.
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
    // The space is left out of this loop: its rectangle has no width, so its count of 0 would not
    // be greater than 0.
    for (unsigned id : {unsigned('A'), unsigned('E'), 0xC9u, 0xE7u}) {
        const CharLine& c = chars[id];
        ASSERT_LE(c.x + c.width, font->atlas.width());
        ASSERT_LE(c.y + c.height, font->atlas.height());
        // More than a fifth of the rectangle must be inked, which a rectangle pointing at an empty
        // part of the atlas would miss. For 10 x 16 pixels that means at least 33 of 160.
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
            // Takes each pair of letters once and never compares a letter with itself, which would
            // always overlap.
            if (idA >= idB) continue;
            // One axis with 2 free pixels is enough. With a.x = 0 and a.width = 10, b.x = 12
            // passes and b.x = 11 does not, unless the rectangles are apart vertically.
            bool apart = a.x + a.width + 2 <= b.x || b.x + b.width + 2 <= a.x || a.y + a.height + 2 <= b.y ||
                         b.y + b.height + 2 <= a.y;
            EXPECT_TRUE(apart) << char(idA) << " and " << char(idB);
        }
    }
}

TEST_F(BitmapFontMakerTest, AnOutlineGrowsEveryGlyphItsAdvanceAndTheLine) {
    // Made before the outline is set, because both calls read the same options object.
    std::optional<BitmapFontMaker::Font> plain = BitmapFontMaker::make(*rasterizer, {U' ', U'H'}, options, error);
    options.outline = 3;
    options.outlineColour = {0x1b, 0x2a, 0x4a};
    std::optional<BitmapFontMaker::Font> ringed = BitmapFontMaker::make(*rasterizer, {U' ', U'H'}, options, error);
    ASSERT_TRUE(plain && ringed) << error;
    std::map<unsigned, CharLine> before = readChars(plain->fnt);
    std::map<unsigned, CharLine> after = readChars(ringed->fnt);
    // A ring of 3 pixels lies on both sides, so width and height grow by 3 + 3 = 6. The advance
    // below grows by 3 only, so the rings of neighbouring letters may share space.
    EXPECT_EQ(after['H'].width, before['H'].width + 6);
    EXPECT_EQ(after['H'].height, before['H'].height + 6);
    EXPECT_EQ(after['H'].yOffset, before['H'].yOffset) << "the line grows above by as much as the glyph";
    EXPECT_EQ(after['H'].xAdvance, before['H'].xAdvance + 3);
    EXPECT_EQ(after[' '].xAdvance, before[' '].xAdvance + 3);
    EXPECT_EQ(after[' '].width, 0);
    // Returns the line height and the base from the "common" line. If that line were absent, find
    // would give npos and substr would throw, which ends the test as a failure.
    auto lineHeight = [](const std::string& fnt) {
        int height = 0, base = 0;
        std::sscanf(fnt.substr(fnt.find("common ")).c_str(), "common lineHeight=%d base=%d", &height, &base);
        return std::make_pair(height, base);
    };
    // The line gains 3 pixels above and 3 below. Only the 3 above push the baseline down, hence 6
    // for the height and 3 for the base.
    EXPECT_EQ(lineHeight(ringed->fnt).first, lineHeight(plain->fnt).first + 6);
    EXPECT_EQ(lineHeight(ringed->fnt).second, lineHeight(plain->fnt).second + 3);
    // The stem of the H is white; the pixel just left of it is outline colour.
    const CharLine& h = after['H'];
    // Half way down the glyph, a row that is expected to cross the left stem of the H.
    int row = h.y + h.height / 2;
    int stem = h.x;
    while (ringed->atlas.pixelAt(stem, row)[0] != 255 || ringed->atlas.pixelAt(stem, row)[3] != 255) ++stem;
    // Two pixels to the left still lies within the ring of 3, and leaves room for one pixel at the
    // edge of the stem that mixes white with the outline colour.
    const uint8_t* ring = ringed->atlas.pixelAt(stem - 2, row);
    EXPECT_EQ(ring[0], 0x1b);
    EXPECT_EQ(ring[2], 0x4a);
    EXPECT_EQ(ring[3], 255);
}

// The picture grows from 1 to 1 + 2 * 2 = 5 pixels a side and the dot moves to (2, 2). A pixel
// belongs to the ring by its distance from there: (0, 2) is 2 away and (1, 1) about 1.4, so both
// are coloured, while the corner (0, 0) is about 2.8 away and stays empty. A square ring would
// fail at the corners.
TEST(GlyphOutline, ADotBecomesAWhiteCentreInARoundRing) {
    tools::RgbaImage dot(1, 1);
    dot.pixelAt(0, 0)[0] = dot.pixelAt(0, 0)[1] = dot.pixelAt(0, 0)[2] = dot.pixelAt(0, 0)[3] = 255;
    const tools::RgbaImage ringed = tools::GlyphOutline::outlined(dot, 2, {10, 20, 30});
    ASSERT_EQ(ringed.width(), 5);
    ASSERT_EQ(ringed.height(), 5);
    struct Pixel {
        int x, y;
        uint8_t red, alpha;
    };
    for (const Pixel& p : {Pixel{2, 2, 255, 255}, Pixel{0, 2, 10, 255}, Pixel{2, 4, 10, 255}, Pixel{1, 1, 10, 255},
                           Pixel{0, 0, 0, 0}, Pixel{4, 4, 0, 0}}) {
        EXPECT_EQ(ringed.pixelAt(p.x, p.y)[0], p.red) << p.x << "," << p.y;
        EXPECT_EQ(ringed.pixelAt(p.x, p.y)[3], p.alpha) << p.x << "," << p.y;
    }
    // An outline of 0 adds no border, so the size stays 1.
    EXPECT_EQ(tools::GlyphOutline::outlined(dot, 0, {}).width(), 1);
}

TEST_F(BitmapFontMakerTest, CharactersTheFontLacksAreListedAndLeftOut) {
    // U+E000 is the first private use code point, which the test expects the font not to draw. One
    // drawable character beside it is enough for make to succeed.
    std::optional<BitmapFontMaker::Font> font = BitmapFontMaker::make(*rasterizer, {U'A', 0xE000}, options, error);
    ASSERT_TRUE(font) << error;
    EXPECT_EQ(font->missing, std::vector<char32_t>{0xE000});
    EXPECT_EQ(readChars(font->fnt).count(0xE000), 0u);
}

TEST_F(BitmapFontMakerTest, NoDrawableCharacterIsAnError) {
    // With nothing left to draw, the same missing character turns from a note in the result into a
    // failure.
    EXPECT_FALSE(BitmapFontMaker::make(*rasterizer, {0xE000}, options, error));
    EXPECT_NE(error.find("none of the requested"), std::string::npos);
}

TEST_F(BitmapFontMakerTest, AnAtlasAboveTheLargestSideIsAnError) {
    // Four letters drawn at size 24 need more room than a square of 16 pixels a side.
    options.maxSide = 16;
    EXPECT_FALSE(BitmapFontMaker::make(*rasterizer, {U'A', U'B', U'C', U'D'}, options, error));
    EXPECT_NE(error.find("do not fit in 16 x 16"), std::string::npos);
}

TEST(GlyphRasterizer, AFileThatIsNoFontSaysWhichFile) {
    testsupport::TempDir dir;
    std::string path = dir.write("not-a-font.ttf", "plain text").string();
    std::string error;
    EXPECT_FALSE(GlyphRasterizer::open(path, 24, error));
    // The whole path must be in the message, not just the file name.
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
    // ASCII from space to tilde is 126 - 32 + 1 = 95 characters. The two accented capitals lie
    // outside it, so none is merged away as a duplicate.
    EXPECT_EQ(chars.size(), 95u + 2u);
    EXPECT_EQ(chars.count(0xC9), 1u);
    // The text names the atlas without its folder, so the two files can be moved together.
    EXPECT_NE(text.str().find("file=\"title.png\""), std::string::npos);
    std::string error;
    EXPECT_TRUE(tools::RgbaImage::load(output + ".png", error)) << error;
}

TEST(MakeBitmapFontCommand, BadArgumentsExitWithAReason) {
    struct Case {
        std::string arguments;
        int exitCode;
    };
    // Help exits with 0, a call without arguments with 2, and arguments that are present but
    // refused with 1.
    for (const Case& c :
         {Case{"--help", 0}, Case{"", 2}, Case{std::string(BRIVO_TEST_FONT) + " 0 out", 1},
          Case{"--charset greek " + std::string(BRIVO_TEST_FONT) + " 12 out", 1}, Case{"/no/such.ttf 12 out", 1},
          Case{"--bogus a b c", 1}, Case{"--outline-color 12345 " + std::string(BRIVO_TEST_FONT) + " 12 out", 1},
          Case{"--outline -1 " + std::string(BRIVO_TEST_FONT) + " 12 out", 1}}) {
        std::string command = std::string(MAKE_BITMAP_FONT) + " " + c.arguments + " > /dev/null 2>&1";
        int status = std::system(command.c_str());
        // system returns a wait status, from which WEXITSTATUS takes the exit code.
        EXPECT_EQ(WEXITSTATUS(status), c.exitCode) << c.arguments;
    }
}
