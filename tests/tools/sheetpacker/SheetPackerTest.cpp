/*
 * Packs small painted pictures into one sheet and checks that the listed frames lead back to the
 * right pixels. Pictures go in through add, which can refuse one, and pack then gives the sheet
 * image with its frames, or nothing and a reason. The frames carry what is needed to undo trimming
 * and turning: source size, offset and a rotated flag. The last two tests run the command line
 * tool on a folder and with bad arguments.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <sstream>

#include "TempDir.h"
#include "sheetpacker/SheetPacker.h"

using tools::RgbaImage;
using tools::SheetPacker;

namespace {

const uint8_t RED[4] = {255, 0, 0, 255};
const uint8_t GREEN[4] = {0, 255, 0, 255};
const uint8_t BLUE[4] = {0, 0, 255, 255};

// Overwrites the four bytes of each pixel, alpha included, without blending. The block must lie
// inside the picture, as nothing is clipped.
void paint(RgbaImage& image, int x, int y, int w, int h, const uint8_t* colour) {
    for (int row = y; row < y + h; ++row) {
        for (int column = x; column < x + w; ++column) std::memcpy(image.pixelAt(column, row), colour, 4);
    }
}

// Compares alpha as well as colour.
bool same(const uint8_t* a, const uint8_t* b) {
    return std::memcmp(a, b, 4) == 0;
}

// The reference points into the sheet, so the sheet must outlive it. A missing name throws, which
// ends the test as a failure and shows which frame was wanted.
const SheetPacker::Frame& frameNamed(const SheetPacker::Sheet& sheet, const std::string& name) {
    for (const SheetPacker::Frame& frame : sheet.frames) {
        if (frame.name == name) return frame;
    }
    throw std::runtime_error("no frame " + name);
}

}  // namespace

TEST(SheetPacker, TrimmedFrameKeepsItsSourceSizeAndOffset) {
    // 10 x 8 picture with a 4 x 2 red block whose top-left is at (5, 1).
    RgbaImage picture(10, 8);
    // Covers columns 5 to 8 and rows 1 to 2. The rest is left as constructed and must count as
    // transparent for the trim to find this block.
    paint(picture, 5, 1, 4, 2, RED);
    SheetPacker packer({});
    std::string error;
    ASSERT_TRUE(packer.add("block.png", picture, error));
    std::optional<SheetPacker::Sheet> sheet = packer.pack(error);
    ASSERT_TRUE(sheet) << error;
    const SheetPacker::Frame& frame = frameNamed(*sheet, "block.png");
    EXPECT_EQ(frame.width, 4);
    EXPECT_EQ(frame.height, 2);
    EXPECT_EQ(frame.trimX, 5);
    EXPECT_EQ(frame.trimY, 1);
    EXPECT_EQ(frame.sourceWidth, 10);
    EXPECT_EQ(frame.sourceHeight, 8);
    // Block centre (7, 2) against picture centre (5, 4), y pointing up.
    EXPECT_FLOAT_EQ(frame.offsetX, 2);
    // The picture's centre is at row 4 and the block's at row 2, so 4 - 2 = 2: the block sits
    // higher, which is positive with y pointing up.
    EXPECT_FLOAT_EQ(frame.offsetY, 2);
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 4; ++x) EXPECT_TRUE(same(sheet->image.pixelAt(frame.x + x, frame.y + y), RED));
    }
}

TEST(SheetPacker, TallFrameIsStoredTurnedClockwiseWhenRotationIsAllowed) {
    // 2 x 3 picture: red top row, green middle, blue bottom; the left column is marked by alpha 128.
    RgbaImage picture(2, 3);
    paint(picture, 0, 0, 2, 1, RED);
    paint(picture, 0, 1, 2, 1, GREEN);
    paint(picture, 0, 2, 2, 1, BLUE);
    // Changes alpha only, so the rows keep their colours and one pixel can show both its row and
    // its column.
    for (int y = 0; y < 3; ++y) picture.pixelAt(0, y)[3] = 128;
    SheetPacker::Options options;
    options.allowRotation = true;
    SheetPacker packer(options);
    std::string error;
    ASSERT_TRUE(packer.add("tall.png", picture, error));
    std::optional<SheetPacker::Sheet> sheet = packer.pack(error);
    ASSERT_TRUE(sheet) << error;
    const SheetPacker::Frame& frame = frameNamed(*sheet, "tall.png");
    EXPECT_TRUE(frame.rotated);
    // Width and height stay those of the upright picture, although the frame takes 3 x 2 pixels in
    // the sheet. Code that reads the sheet has to swap them when rotated is set.
    EXPECT_EQ(frame.width, 2);
    EXPECT_EQ(frame.height, 3);
    // Turned clockwise the picture is 3 wide, 2 high: its top row becomes the right column,
    // its left column the top row.
    for (int y = 0; y < 2; ++y) {
        // A pixel at (x, y) of the upright picture lands at (2 - y, x). The red row y = 0 goes to
        // column 2 and the blue row y = 2 to column 0.
        EXPECT_EQ(sheet->image.pixelAt(frame.x + 2, frame.y + y)[0], 255);
        EXPECT_EQ(sheet->image.pixelAt(frame.x + 0, frame.y + y)[2], 255);
    }
    for (int x = 0; x < 3; ++x) {
        // The left column x = 0 becomes row 0 and brings its alpha of 128 along.
        EXPECT_EQ(sheet->image.pixelAt(frame.x + x, frame.y)[3], 128);
        EXPECT_EQ(sheet->image.pixelAt(frame.x + x, frame.y + 1)[3], 255);
    }
}

TEST(SheetPacker, FramesDoNotOverlapAndStayUpright) {
    SheetPacker packer({});
    std::string error;
    for (int i = 0; i < 6; ++i) {
        // Sizes run from 3 x 7 over 5 x 5 to 8 x 2, a mix of tall and wide. The tall ones must
        // stay upright, as the default options are used.
        RgbaImage picture(3 + i, 7 - i);
        paint(picture, 0, 0, 3 + i, 7 - i, i % 2 ? GREEN : BLUE);
        ASSERT_TRUE(packer.add("p" + std::to_string(i), picture, error));
    }
    std::optional<SheetPacker::Sheet> sheet = packer.pack(error);
    ASSERT_TRUE(sheet) << error;
    for (const auto& a : sheet->frames) {
        EXPECT_FALSE(a.rotated);
        for (const auto& b : sheet->frames) {
            // Looks at each pair once and skips a frame against itself.
            if (a.name >= b.name) continue;
            // Frames that touch count as apart, since only overlap is tested here.
            bool apart = a.x + a.width <= b.x || b.x + b.width <= a.x || a.y + a.height <= b.y || b.y + b.height <= a.y;
            EXPECT_TRUE(apart) << a.name << " and " << b.name;
        }
    }
}

TEST(SheetPacker, RefusesBadInputWithAReason) {
    struct Case {
        const char* name;
        std::vector<std::string> frameNames;
        int maxSide;
        const char* reason;
    };
    // "nothing" fails in pack, "repeat" already in add at the second "a". "too big" has two
    // squares of 6 pixels, which need 12 in one direction where only 8 are allowed.
    for (const Case& c : {Case{"nothing", {}, 4096, "no pictures"}, Case{"repeat", {"a", "a"}, 4096, "share"},
                          Case{"too big", {"a", "b"}, 8, "do not fit in 8 x 8"}}) {
        SheetPacker::Options options;
        options.maxSide = c.maxSide;
        SheetPacker packer(options);
        std::string error;
        bool added = true;
        for (const std::string& name : c.frameNames) {
            RgbaImage picture(6, 6);
            paint(picture, 0, 0, 6, 6, RED);
            // add stands first so that it runs for every name, even after an earlier one was
            // refused.
            added = packer.add(name, picture, error) && added;
        }
        // pack is called only when no picture was refused, so the reason given by add is still in
        // error for the check below.
        if (added) {
            EXPECT_FALSE(packer.pack(error)) << c.name;
        }
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.name << ": " << error;
    }
}

TEST(PackSpriteSheetCommand, PacksAFolderIntoASheetAndItsPropertyList) {
    testsupport::TempDir dir;
    // The nested folder tests that names keep their path below the input folder: b.png must be
    // listed as icons/b.png.
    std::filesystem::create_directories(dir.path() / "in" / "icons");
    std::string error;
    RgbaImage picture(4, 4);
    paint(picture, 0, 0, 4, 4, GREEN);
    ASSERT_TRUE(picture.savePng((dir.path() / "in" / "a.png").string(), error));
    ASSERT_TRUE(picture.savePng((dir.path() / "in" / "icons" / "b.png").string(), error));
    std::string output = (dir.path() / "sheet").string();
    std::string command =
        std::string(PACK_SPRITE_SHEET) + " " + output + " " + (dir.path() / "in").string() + " > /dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0);
    std::ifstream plist(output + ".plist");
    std::stringstream text;
    text << plist.rdbuf();
    EXPECT_NE(text.str().find("<key>a.png</key>"), std::string::npos);
    EXPECT_NE(text.str().find("<key>icons/b.png</key>"), std::string::npos);
    // The list names its picture without a folder, so the pair can be moved together.
    EXPECT_NE(text.str().find("<string>sheet.png</string>"), std::string::npos);
    EXPECT_TRUE(RgbaImage::load(output + ".png", error)) << error;
}

TEST(PackSpriteSheetCommand, BadArgumentsExitWithAReason) {
    struct Case {
        const char* arguments;
        int exitCode;
    };
    // Help exits with 0 and a missing argument with 2. A folder that does not exist, a padding
    // that is no number and an unknown option give 1.
    for (const Case& c : {Case{"--help", 0}, Case{"only-output", 2}, Case{"out /no/such/folder", 1},
                          Case{"--padding x out in", 1}, Case{"--bogus out in", 1}}) {
        std::string command = std::string(PACK_SPRITE_SHEET) + " " + c.arguments + " > /dev/null 2>&1";
        EXPECT_EQ(WEXITSTATUS(std::system(command.c_str())), c.exitCode) << c.arguments;
    }
}
