/*
 * Runs small property lists, written as strings in the tests, through the property list parser and
 * then the sheet reader, and checks the frames or the error text that come out. plist() builds a
 * document, readText() runs both stages on it, and the tests walk tables of cases or look at
 * single sheets. A sheet is taken or refused as a whole: the refusal cases expect no sheet at all
 * and an error that holds the reason.
 */
#include <gtest/gtest.h>

#include "engine/files/PropertyListReader.h"
#include "engine/sprites/SpriteSheetReader.h"

namespace {

using engine::SpriteSheetReader;

// Both strings are pasted in unescaped: frames must be key and dictionary pairs, and extraMetadata
// further pairs that follow the format key. A frames dictionary is written even when frames is
// empty, so a sheet that lacks one has to be spelled out by hand.
std::string plist(const std::string& frames, int format, const std::string& extraMetadata = "") {
    return "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>frames</key><dict>" + frames +
           "</dict><key>metadata</key><dict><key>format</key><integer>" + std::to_string(format) + "</integer>" +
           extraMetadata + "</dict></dict></plist>";
}

// Either stage can fail; both report through the same error string, so a nullopt alone doesn't
// tell which one refused the text.
std::optional<engine::SpriteSheet> readText(const std::string& text, std::string& error) {
    auto root = engine::PropertyListReader::readDictionary(text, error);
    if (!root) return std::nullopt;
    return SpriteSheetReader::read(*root, error);
}

}  // namespace

TEST(SpriteSheetReader, ReadsEveryTexturePackerFormat) {
    struct Case {
        const char* what;
        std::string text;
        engine::Rect rect;
        bool rotated;
        engine::Vec2 offset;
        engine::Size original;
    };
    // Each format spells its keys differently, yet the same five results are expected. Format 0
    // may store a negative original size, and its sign is dropped: -6 by 8 reads as 6 by 8.
    // Without the optional keys a format 2 frame is unrotated, has no offset and takes its
    // original size from the rectangle, here 2 by 2. In format 3 the original size comes from
    // spriteSourceSize (5 by 6), not from spriteSize (3 by 4).
    const Case cases[] = {
        {"format 0",
         plist("<key>f</key><dict><key>x</key><integer>1</integer><key>y</key><integer>2</integer>"
               "<key>width</key><integer>3</integer><key>height</key><integer>4</integer>"
               "<key>offsetX</key><real>0.5</real><key>offsetY</key><real>-1</real>"
               "<key>originalWidth</key><integer>-6</integer><key>originalHeight</key><integer>8</integer></dict>",
               0),
         {1, 2, 3, 4},
         false,
         {0.5f, -1},
         {6, 8}},
        {"format 1",
         plist("<key>f</key><dict><key>frame</key><string>{{5,6},{7,8}}</string>"
               "<key>offset</key><string>{1,2}</string><key>sourceSize</key><string>{9,10}</string></dict>",
               1),
         {5, 6, 7, 8},
         false,
         {1, 2},
         {9, 10}},
        {"format 2 rotated",
         plist("<key>f</key><dict><key>frame</key><string>{{0,0},{2,3}}</string><key>rotated</key><true/>"
               "<key>offset</key><string>{0,0}</string><key>sourceSize</key><string>{2,3}</string></dict>",
               2),
         {0, 0, 2, 3},
         true,
         {0, 0},
         {2, 3}},
        {"format 2 without optional keys",
         plist("<key>f</key><dict><key>frame</key><string>{{1,1},{2,2}}</string></dict>", 2),
         {1, 1, 2, 2},
         false,
         {0, 0},
         {2, 2}},
        {"format 3",
         plist("<key>f</key><dict><key>textureRect</key><string>{{1,2},{3,4}}</string>"
               "<key>textureRotated</key><true/><key>spriteOffset</key><string>{-1,1}</string>"
               "<key>spriteSourceSize</key><string>{5,6}</string><key>spriteSize</key><string>{3,4}</string>"
               "<key>aliases</key><array><string>g</string></array></dict>",
               3),
         {1, 2, 3, 4},
         true,
         {-1, 1},
         {5, 6}},
    };
    for (const auto& c : cases) {
        std::string error;
        auto sheet = readText(c.text, error);
        // Asserts rather than expects, because the lines below dereference the sheet and index its
        // first frame.
        ASSERT_TRUE(sheet) << c.what << ": " << error;
        ASSERT_EQ(sheet->frames.size(), 1u) << c.what;
        const auto& frame = sheet->frames[0];
        EXPECT_EQ(frame.name, "f") << c.what;
        EXPECT_EQ(frame.rect, c.rect) << c.what;
        EXPECT_EQ(frame.rotated, c.rotated) << c.what;
        EXPECT_EQ(frame.offset, c.offset) << c.what;
        EXPECT_EQ(frame.originalSize, c.original) << c.what;
    }
}

TEST(SpriteSheetReader, TakesTheTextureNameAndAliasesFromTheSheet) {
    std::string error;
    auto sheet = readText(plist("<key>f</key><dict><key>textureRect</key><string>{{0,0},{1,1}}</string>"
                                "<key>aliases</key><array><string>g</string><string>h</string></array></dict>",
                                3, "<key>textureFileName</key><string>atlas.png</string>"),
                          error);
    ASSERT_TRUE(sheet) << error;
    EXPECT_EQ(sheet->textureFileName, "atlas.png");
    // Aliases keep the order of the array in the sheet.
    EXPECT_EQ(sheet->frames[0].aliases, (std::vector<std::string>{"g", "h"}));

    // With no textureFileName the name comes from realTextureFileName. The frames dictionary is
    // present but empty, which is a valid sheet with no frames, unlike a sheet without that
    // dictionary.
    auto fallback = readText(plist("", 2, "<key>realTextureFileName</key><string>real.png</string>"), error);
    ASSERT_TRUE(fallback) << error;
    EXPECT_EQ(fallback->textureFileName, "real.png");
    EXPECT_TRUE(fallback->frames.empty());
}

TEST(SpriteSheetReader, MalformedSheetsAreRefusedWhole) {
    struct Case {
        const char* what;
        std::string text;
        std::string reason;
    };
    // A valid frame placed beside a bad one: a reader that merely skipped bad entries would still
    // return a sheet with this frame, and the test would fail.
    const std::string good = "<key>good</key><dict><key>frame</key><string>{{0,0},{1,1}}</string></dict>";
    const Case cases[] = {
        {"no frames", "<plist><dict><key>metadata</key><dict/></dict></plist>", "no frames"},
        {"frames not a dictionary", "<plist><dict><key>frames</key><string>x</string></dict></plist>", "no frames"},
        {"unknown format", plist(good, 7), "format 7"},
        {"frame not a dictionary", plist(good + "<key>bad</key><string>x</string>", 2), "[bad]"},
        {"rectangle with three numbers",
         plist(good + "<key>bad</key><dict><key>frame</key><string>{{0,0},{1}}"
                      "</string></dict>",
               2),
         "[bad]"},
        {"rectangle of words", plist("<key>bad</key><dict><key>frame</key><string>{{a,b},{c,d}}</string></dict>", 1),
         "[bad]"},
        {"negative size", plist("<key>bad</key><dict><key>frame</key><string>{{0,0},{-1,1}}</string></dict>", 2),
         "[bad]"},
        {"format 0 without width", plist("<key>bad</key><dict><key>x</key><integer>0</integer></dict>", 0), "[bad]"},
        {"format 3 keys in a format 2 sheet",
         plist("<key>bad</key><dict><key>textureRect</key><string>{{0,0},{1,1}}</string></dict>", 2), "[bad]"},
    };
    for (const auto& c : cases) {
        // A fresh string for each case, so a message left by the previous case can't satisfy the
        // search below.
        std::string error;
        EXPECT_FALSE(readText(c.text, error)) << c.what;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.what << ": " << error;
    }
}
