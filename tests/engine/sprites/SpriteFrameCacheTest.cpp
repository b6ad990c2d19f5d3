/*
 * Loads sprite sheets written as property lists and checks which frames the cache then offers,
 * where their texture comes from and what is logged when a sheet is refused. Sheets are either
 * fixtures or written by the test into a temporary directory, and both are found by relative paths
 * through FileUtils. The sprite frame cache, texture cache and file utilities are singletons, so
 * the fixture points them at its directories and destroys them after each test.
 */
#include <gtest/gtest.h>

#include "LogCapture.h"
#include "TempDir.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/files/FileUtils.h"
#include "engine/renderer/Texture2D.h"
#include "engine/sprites/SpriteFrame.h"
#include "engine/sprites/SpriteFrameCache.h"
#include "engine/textures/TextureCache.h"

namespace {

using engine::SpriteFrame;
using engine::SpriteFrameCache;

// Members are built before the constructor body, so the temporary directory exists when it becomes
// the asset root. The destructor body runs before the members go, so the caches are gone before
// the directory is. The cache reference is invalid once destroyInstance has run.
class SpriteFrameCacheTest : public ::testing::Test {
protected:
    SpriteFrameCacheTest() {
        auto* files = engine::FileUtils::getInstance();
        files->setAssetRootPath(dir.path().string());
        // Lets sheets/sheet.png be found among the fixtures while generated sheets lie under the
        // asset root, both by the same kind of relative path.
        files->addSearchPath(BRIVO_FIXTURES);
    }
    ~SpriteFrameCacheTest() override {
        SpriteFrameCache::destroyInstance();
        engine::TextureCache::destroyInstance();
        engine::FileUtils::destroyInstance();
        engine::AutoreleasePool::getInstance().clear();
    }

    // A one-frame format-2 sheet in sheets/, beside the fixture texture, whose frame has the given rectangle.
    void writeSheet(const std::string& name, const std::string& frame, const std::string& rect,
                    const std::string& texture = "sheet.png", bool rotated = false) {
        // The boolean is an element name in a property list, so the text is joined to give <true/>
        // or <false/>. The texture name is looked up relative to the sheet: sheet.png here means
        // sheets/sheet.png.
        dir.write("sheets/" + name, "<plist><dict><key>frames</key><dict><key>" + frame +
                                        "</key><dict><key>frame</key><string>" + rect + "</string><key>rotated</key><" +
                                        (rotated ? "true" : "false") +
                                        "/></dict></dict><key>metadata</key><dict><key>format</key><integer>2</integer>"
                                        "<key>textureFileName</key><string>" +
                                        texture + "</string></dict></dict></plist>");
    }

    SpriteFrameCache& cache = SpriteFrameCache::getInstance();
    testsupport::TempDir dir;
};

}  // namespace

TEST_F(SpriteFrameCacheTest, LoadsTheFramesOfASheetWithTheTextureBesideIt) {
    ASSERT_TRUE(cache.addSpriteFramesWithFile("sheets/sheet.plist"));
    EXPECT_TRUE(cache.isSpriteFramesWithFileLoaded("sheets/sheet.plist"));
    // The key is the sheet's directory joined with the texture name, not the bare name from the
    // metadata.
    engine::Texture2D* sheetTexture = engine::TextureCache::getInstance().getTextureForKey("sheets/sheet.png");
    ASSERT_NE(sheetTexture, nullptr);

    struct Case {
        const char* name;
        engine::Rect rect;
        bool rotated;
        engine::Vec2 offset;
        engine::Size original;
    };
    // A turned frame keeps its upright size: 2 x 3 here, though it covers 3 x 2 in the texture.
    // The trimmed one is 4 x 4 cut from an 8 x 8 original, with its offset kept beside it.
    const Case cases[] = {
        {"plain.png", {0, 0, 4, 2}, false, {0, 0}, {4, 2}},
        {"turned.png", {4, 0, 2, 3}, true, {0, 0}, {2, 3}},
        {"trimmed.png", {8, 0, 4, 4}, false, {1, -2}, {8, 8}},
    };
    for (const auto& c : cases) {
        SpriteFrame* frame = cache.getSpriteFrameByName(c.name);
        ASSERT_NE(frame, nullptr) << c.name;
        EXPECT_EQ(frame->getTexture(), sheetTexture) << c.name;
        EXPECT_EQ(frame->getRectInPixels(), c.rect) << c.name;
        EXPECT_EQ(frame->isRotated(), c.rotated) << c.name;
        EXPECT_EQ(frame->getOffsetInPixels(), c.offset) << c.name;
        EXPECT_EQ(frame->getOriginalSizeInPixels(), c.original) << c.name;
    }
    EXPECT_EQ(cache.getSpriteFrameByName("absent.png"), nullptr);

    // Loading again reads nothing and changes nothing.
    SpriteFrame* plain = cache.getSpriteFrameByName("plain.png");
    EXPECT_TRUE(cache.addSpriteFramesWithFile("sheets/sheet.plist"));
    // The same pointer shows that the frame was kept and not built anew.
    EXPECT_EQ(cache.getSpriteFrameByName("plain.png"), plain);
}

TEST_F(SpriteFrameCacheTest, BadSheetsAddNothingAndLogOneLine) {
    struct Case {
        const char* what;
        std::string file;
        std::string content;
        std::string logged;
    };
    // The last sheet has a valid ok.png beside a bad.png whose rectangle lacks its size. One bad
    // frame refuses the whole sheet, so ok.png must be absent at the end.
    const Case cases[] = {
        {"missing", "missing.plist", "", "file not found"},
        {"not XML", "garbage.plist", "<plist><dict><key>frames", "garbage.plist"},
        {"no frames", "empty.plist", "<plist><dict><key>metadata</key><dict/></dict></plist>", "no frames"},
        {"bad frame", "bad.plist",
         "<plist><dict><key>frames</key><dict><key>ok.png</key><dict><key>frame</key><string>{{0,0},{1,1}}"
         "</string></dict><key>bad.png</key><dict><key>frame</key><string>{{0,0}}</string></dict></dict>"
         "<key>metadata</key><dict><key>format</key><integer>2</integer></dict></dict></plist>",
         "[bad.png]"},
    };
    for (const auto& c : cases) {
        // Empty content marks the case where no file is to exist.
        if (!c.content.empty()) dir.write(c.file, c.content);
        // A new capture for each case, so that the count of one line applies to this sheet alone.
        testsupport::LogCapture log;
        EXPECT_FALSE(cache.addSpriteFramesWithFile(c.file)) << c.what;
        // Has to stop the test on failure, because the message below reads lines[0].
        ASSERT_EQ(log.lines.size(), 1u) << c.what;
        EXPECT_TRUE(log.contains(c.logged)) << c.what << ": " << log.lines[0];
        EXPECT_FALSE(cache.isSpriteFramesWithFileLoaded(c.file)) << c.what;
    }
    EXPECT_EQ(cache.getSpriteFrameByName("ok.png"), nullptr);
}

TEST_F(SpriteFrameCacheTest, FramesOutsideTheirTextureOrWithoutOneAreRefused) {
    // Starts at x 10 and is 8 wide, so it would end at 18, past the edge of the texture.
    writeSheet("outside.plist", "wide.png", "{{10,0},{8,2}}");
    writeSheet("turned.plist", "tall.png", "{{0,0},{2,10}}", "sheet.png", true);  // on its side 10 x 2: fits
    writeSheet("lost.plist", "lost.png", "{{0,0},{1,1}}", "nothing.png");

    // Spans all three loads, so the checks look for text and do not count lines.
    testsupport::LogCapture log;
    EXPECT_FALSE(cache.addSpriteFramesWithFile("sheets/outside.plist"));
    EXPECT_TRUE(log.contains("[wide.png] lies outside"));
    EXPECT_TRUE(cache.addSpriteFramesWithFile("sheets/turned.plist"));
    EXPECT_FALSE(cache.addSpriteFramesWithFile("sheets/lost.plist"));
    EXPECT_TRUE(log.contains("no texture"));
    EXPECT_EQ(cache.getSpriteFrameByName("wide.png"), nullptr);
    EXPECT_EQ(cache.getSpriteFrameByName("lost.png"), nullptr);
}

TEST_F(SpriteFrameCacheTest, AnExplicitTextureFileWinsOverTheMetadata) {
    writeSheet("named.plist", "f.png", "{{0,0},{1,1}}", "nothing.png");
    // The metadata names a texture that cannot be found, so loading succeeds only if the argument
    // is used. Unlike the metadata name, this path includes the sheet's directory.
    ASSERT_TRUE(cache.addSpriteFramesWithFile("sheets/named.plist", "sheets/sheet.png"));
    EXPECT_EQ(cache.getSpriteFrameByName("f.png")->getTexture(),
              engine::TextureCache::getInstance().getTextureForKey("sheets/sheet.png"));
}

TEST_F(SpriteFrameCacheTest, RemovingASheetLeavesFramesAnotherSheetTookOver) {
    writeSheet("first.plist", "shared.png", "{{0,0},{1,1}}");
    // Written by hand because writeSheet makes one frame only. It declares format 1 where
    // writeSheet uses 2; the frame rectangle is written the same way in both.
    dir.write("sheets/second.plist",
              "<plist><dict><key>frames</key><dict>"
              "<key>shared.png</key><dict><key>frame</key><string>{{1,1},{1,1}}</string></dict>"
              "<key>own.png</key><dict><key>frame</key><string>{{2,2},{1,1}}</string></dict>"
              "</dict><key>metadata</key><dict><key>format</key><integer>1</integer>"
              "<key>textureFileName</key><string>sheet.png</string></dict></dict></plist>");
    ASSERT_TRUE(cache.addSpriteFramesWithFile("sheets/first.plist"));
    // Loading the second sheet replaces shared.png, moving its rectangle from (0, 0) to (1, 1),
    // and from then on the frame belongs to this sheet.
    ASSERT_TRUE(cache.addSpriteFramesWithFile("sheets/second.plist"));

    // Removal goes by the sheet that now owns a frame, not by the names the file lists; otherwise
    // shared.png would vanish here.
    cache.removeSpriteFramesFromFile("sheets/first.plist");
    ASSERT_NE(cache.getSpriteFrameByName("shared.png"), nullptr);
    EXPECT_EQ(cache.getSpriteFrameByName("shared.png")->getRectInPixels(), engine::Rect(1, 1, 1, 1));
    EXPECT_FALSE(cache.isSpriteFramesWithFileLoaded("sheets/first.plist"));

    cache.removeSpriteFrameByName("own.png");
    EXPECT_EQ(cache.getSpriteFrameByName("own.png"), nullptr);
    // One of its frames, own.png, has already been removed singly; the rest of the sheet must
    // still go.
    cache.removeSpriteFramesFromFile("sheets/second.plist");
    EXPECT_EQ(cache.getSpriteFrameByName("shared.png"), nullptr);
}

TEST_F(SpriteFrameCacheTest, AFrameInUseOutlivesItsRemoval) {
    ASSERT_TRUE(cache.addSpriteFramesWithFile("sheets/sheet.plist"));
    SpriteFrame* frame = cache.getSpriteFrameByName("plain.png");
    // Taken before the pool is cleared and the cache emptied, since either could otherwise drop a
    // reference the test relies on.
    frame->retain();
    engine::AutoreleasePool::getInstance().clear();
    cache.removeSpriteFrames();
    EXPECT_EQ(cache.getSpriteFrameByName("plain.png"), nullptr);
    // The pool's and the cache's references are gone, so the one left is the test's, and the
    // release below ends the frame's life.
    EXPECT_EQ(frame->getReferenceCount(), 1u);
    EXPECT_EQ(frame->getRectInPixels(), engine::Rect(0, 0, 4, 2));
    frame->release();
}
