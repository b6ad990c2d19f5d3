/*
 * Checks how a label lays out, draws and updates text in a bitmap font, by comparing letter
 * sprites and recorded draw commands with numbers worked out by hand from the metrics of one small
 * font. The fixture gives each test a fresh headless engine and scene. Layout is read straight
 * from the label without running a frame; what is drawn is read by adding the label to the scene
 * and calling drawnQuads(). Letter positions are the centres of the glyphs in label space with y
 * growing upwards, so the first line has the largest y.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "HeadlessEngine.h"
#include "LogCapture.h"
#include "RenderedQuads.h"
#include "TempDir.h"
#include "engine/files/FileUtils.h"
#include "engine/label/BMFontCache.h"
#include "engine/label/Label.h"
#include "engine/nodes/Scene.h"
#include "engine/renderer/Texture2D.h"
#include "engine/sprites/Sprite.h"
#include "engine/textures/TextureCache.h"

namespace {

using engine::Label;
using engine::RenderCommand;
using engine::Sprite;
using engine::TextHAlignment;
using engine::Vec2;

// fixtures/fonts/tiny.fnt: line height 10, A advances 7 (6 x 8 glyph), B 6 (5 x 8, drawn 1 in), space 4,
// V 7, É 7 (6 x 10, 1 above the line), A-V kerns -2; its atlas is 32 x 16.
class LabelTest : public ::testing::Test {
protected:
    LabelTest() {
        // The asset root is the test's own temporary folder, so a test can write font files there,
        // while the shared fixtures are found through the search path. Both are set before the
        // engine starts.
        auto* files = engine::FileUtils::getInstance();
        files->setAssetRootPath(dir.path().string());
        files->addSearchPath(BRIVO_FIXTURES);
        scene = engine.start();
    }
    ~LabelTest() override {
        // A destructor body runs before the members are destroyed, so these singletons go while
        // the engine and the temporary folder still exist. Without this, fonts, textures and
        // search paths would carry over into the next test.
        engine::BMFontCache::destroyInstance();
        engine::TextureCache::destroyInstance();
        engine::FileUtils::destroyInstance();
    }

    Label* tiny(const std::string& text) {
        Label* label = Label::createWithBMFont("fonts/tiny.fnt", text);
        // EXPECT rather than ASSERT, because gtest's fatal macros need a function that returns
        // void.
        EXPECT_TRUE(label->hasFont());
        return label;
    }

    std::vector<engine::RenderRecord> drawnQuads() {
        // Runs a frame first, so a change to a label shows in the quads of the next call and not
        // in a vector fetched earlier.
        engine.frames(1);
        return testsupport::recordsOf(engine.renderer(), RenderCommand::Type::QUAD);
    }

    // Members are destroyed in reverse order, so the folder outlives the engine.
    testsupport::TempDir dir;
    testsupport::HeadlessEngine engine;
    engine::Scene* scene = nullptr;
};

}  // namespace

TEST_F(LabelTest, LettersArePlacedByAdvancesKerningAndLines) {
    // On the first line A starts at 0, V at 7 - 2 = 5, the space at 12 and B at 16, so the line
    // ends at 16 + 6 = 22. Two lines of 10 give the height. The length counts the space and the
    // line break too.
    Label* label = tiny("AV B\nA");
    EXPECT_EQ(label->getStringLength(), 6);
    EXPECT_EQ(label->getContentSize(), engine::Size(22, 20));
    EXPECT_EQ(label->getLineCount(), 2);
    // Positions are glyph centres: V starts at 5 and is 6 wide, so its x is 8; B is drawn from 17
    // and is 5 wide, so its x is 19.5.
    struct Expected {
        int index;
        Vec2 position;
        engine::Size size;
    };
    const Expected letters[] = {
        {0, {3, 15}, {6, 8}},      // A
        {1, {8, 15}, {6, 8}},      // V, 2 closer
        {3, {19.5f, 15}, {5, 8}},  // B after V (5 + 7) and a space (4), 1 in
        {5, {3, 5}, {6, 8}},       // A on the second line
    };
    for (const auto& e : letters) {
        Sprite* letter = label->getLetter(e.index);
        ASSERT_NE(letter, nullptr) << e.index;
        EXPECT_EQ(letter->getPosition(), e.position) << e.index;
        EXPECT_EQ(letter->getContentSize(), e.size) << e.index;
        EXPECT_EQ(letter->getTexture(), label->getFontAtlas()) << e.index;
    }
    EXPECT_NE(label->getLetter(2), nullptr);  // the space: a letter of no size
    EXPECT_EQ(label->getLetter(4), nullptr);  // the line break
    EXPECT_EQ(label->getLetter(6), nullptr);
    EXPECT_EQ(label->getLetter(-1), nullptr);
}

TEST_F(LabelTest, DrawsOneQuadPerVisibleLetterFromTheAtlas) {
    Label* label = tiny("A B");
    // With the anchor in the lower left corner, a rect is the letter's place in the label plus
    // 100.
    label->setAnchorPoint({0, 0});
    label->setPosition(100, 100);
    scene->addChild(label);
    auto quads = drawnQuads();
    // The space has a letter sprite but adds no quad.
    ASSERT_EQ(quads.size(), 2u);
    EXPECT_EQ(quads[0].get("rect"), "100,101,6,8");
    // The 6 x 8 glyph in the 32 x 16 atlas: 6 / 32 = 0.1875 and 8 / 16 = 0.5.
    EXPECT_EQ(quads[0].get("uv"), "0,0,0.1875,0.5");
    // B comes after A (7) and the space (4) and is drawn 1 in, which makes 12.
    EXPECT_EQ(quads[1].get("rect"), "112,101,5,8");
    EXPECT_EQ(quads[0].get("texture"), std::to_string(label->getFontAtlas()->getObjectId()));
}

// A label raised over later siblings (a floating notice) is drawn over them, letters and all, whatever its text.
TEST_F(LabelTest, ItsGlobalZIsItsLettersOnesBeforeAndAfterATextChange) {
    Label* label = tiny("A");
    label->setGlobalZOrder(2);
    scene->addChild(label);
    Sprite* later = Sprite::create();
    scene->addChild(later);
    // The letter for B is made after the order was set, so it has to take its value from the
    // label.
    label->setString("AB");
    auto quads = drawnQuads();
    // The sprite created without a texture adds no quad, so both of these are letters.
    ASSERT_EQ(quads.size(), 2u);
    for (const auto& quad : quads) EXPECT_EQ(quad.globalZOrder, 2) << quad.get("rect");
}

TEST_F(LabelTest, UnicodeTextAndMissingGlyphs) {
    // The literal is split because a hex escape takes in every hex digit that follows, and A is
    // one.
    Label* label = tiny(
        "\xC3\x89z\xE4\xB8\x80"
        "A");
    // Characters are counted, not the 7 bytes of UTF-8. A character without a glyph keeps its
    // index but has no letter.
    EXPECT_EQ(label->getStringLength(), 4);
    ASSERT_NE(label->getLetter(0), nullptr);
    EXPECT_EQ(label->getLetter(0)->getContentSize(), engine::Size(6, 10));
    EXPECT_EQ(label->getLetter(1), nullptr);
    EXPECT_EQ(label->getLetter(2), nullptr);
    ASSERT_NE(label->getLetter(3), nullptr);
    // Missing glyphs take no room: A follows É directly.
    EXPECT_EQ(label->getLetter(3)->getPosition(), Vec2(10, 5));
}

TEST_F(LabelTest, LettersCanBeMovedFadedAndColouredOnTheirOwn) {
    Label* label = tiny("AB");
    label->setAnchorPoint({0, 0});
    scene->addChild(label);
    Sprite* b = label->getLetter(1);
    // A letter of opacity 0 still gives a quad, as the count below expects.
    b->setOpacity(0);
    b->setPosition(b->getPosition() + Vec2(0, 20));
    label->getLetter(0)->setColor({255, 0, 0});
    auto quads = drawnQuads();
    ASSERT_EQ(quads.size(), 2u);
    EXPECT_EQ(quads[0].get("color"), "255,0,0,255");
    EXPECT_EQ(quads[1].get("color"), "255,255,255,0");
    // B is drawn from 7 + 1 = 8 across and 1 up, plus the 20 it was moved by.
    EXPECT_EQ(quads[1].get("rect"), "8,21,5,8");

    // The label's opacity and colour reach every letter.
    label->setOpacity(128);
    label->setColor({0, 255, 0});
    quads = drawnQuads();
    // Colours multiply by channel, so the red letter under a green label turns black while the
    // white one turns green. Opacities multiply as well, and B stays at 0.
    EXPECT_EQ(quads[0].get("color"), "0,0,0,128");
    EXPECT_EQ(quads[1].get("color"), "0,255,0,0");
}

// Letters are kept by index, so changes made to a sprite survive a new text that still has a
// character there.
TEST_F(LabelTest, ChangingTheTextKeepsTheLettersItStillHas) {
    Label* label = tiny("AB");
    Sprite* first = label->getLetter(0);
    first->setScale(2);
    label->setString("AVA");
    EXPECT_EQ(label->getLetter(0), first);
    EXPECT_FLOAT_EQ(first->getScale(), 2);
    EXPECT_EQ(label->getLetter(1)->getPosition(), Vec2(8, 5));
    label->setString("");
    EXPECT_EQ(label->getLetter(0), nullptr);
    EXPECT_EQ(label->getContentSize(), engine::Size(0, 0));

    // Letters taken off the label come back with the next text.
    label->setString("AB");
    // This takes the sprites away behind the label's back; the next text must attach letters again
    // instead of relying on detached ones, and must not leave extra children.
    label->removeAllChildren();
    label->setString("BA");
    ASSERT_NE(label->getLetter(1), nullptr);
    EXPECT_EQ(label->getLetter(1)->getParent(), label);
    EXPECT_EQ(label->getChildrenCount(), 2u);
}

TEST_F(LabelTest, DimensionsAlignmentLineHeightAndWrapping) {
    Label* label = tiny("AB AB");
    // Each AB is 7 + 6 = 13 wide. Both with the space need 30, more than 20, so the text breaks at
    // the space, which then counts for neither line.
    label->setDimensions(20, 40);
    label->setAlignment(TextHAlignment::CENTER, engine::TextVAlignment::CENTER);
    EXPECT_EQ(label->getContentSize(), engine::Size(20, 40));
    EXPECT_EQ(label->getLineCount(), 2);
    // Two lines of 13 centred in 20; 20 of text centred in 40.
    EXPECT_EQ(label->getLetter(0)->getPosition(), Vec2(6.5f, 25));
    EXPECT_EQ(label->getLetter(3)->getPosition(), Vec2(6.5f, 15));

    label->setLineHeight(18.5f);
    EXPECT_FLOAT_EQ(label->getLineHeight(), 18.5f);
    EXPECT_FLOAT_EQ(label->getLetter(0)->getPosition().y - label->getLetter(3)->getPosition().y, 18.5f);

    Label* wrapped = Label::createWithBMFont("fonts/tiny.fnt", "AB AB", TextHAlignment::RIGHT, 20);
    EXPECT_EQ(wrapped->getLineCount(), 2);
    // A maximum line width only decides where lines break; the label is as wide as its widest
    // line, unlike with setDimensions.
    EXPECT_EQ(wrapped->getContentSize(), engine::Size(13, 20));
}

TEST_F(LabelTest, TextColourTintsEveryLetter) {
    Label* label = tiny("AB");
    label->setTextColor({10, 20, 30, 200});
    // The third letter is new here and must get the colour set before it existed. The alpha of the
    // text colour arrives as the letter's opacity.
    label->setString("ABA");
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(label->getLetter(i)->getColor(), engine::Color3B(10, 20, 30)) << i;
        EXPECT_EQ(label->getLetter(i)->getOpacity(), 200) << i;
    }
}

TEST_F(LabelTest, FontsThatCannotLoadGiveAnEmptyLabelAndOneLogLine) {
    dir.write("fonts/broken.fnt", "common lineHeight=oops\n");
    dir.write("fonts/noatlas.fnt", "common lineHeight=10\npage id=0 file=\"gone.png\"\n");
    struct Case {
        const char* file;
        std::string logged;
    };
    const Case cases[] = {
        {"fonts/missing.fnt", "file not found"},
        {"fonts/broken.fnt", "line 1"},
        {"fonts/noatlas.fnt", "no atlas"},
    };
    for (const auto& c : cases) {
        // A new capture for each case, so the line count below covers one font only.
        testsupport::LogCapture log;
        Label* label = Label::createWithBMFont(c.file, "AB");
        ASSERT_NE(label, nullptr) << c.file;
        EXPECT_FALSE(label->hasFont()) << c.file;
        EXPECT_TRUE(log.contains(c.logged)) << c.file;
        EXPECT_TRUE(log.contains(c.file)) << c.file;
        // A missing atlas is also reported by the texture cache.
        EXPECT_EQ(log.lines.size(), std::string(c.file) == "fonts/noatlas.fnt" ? 2u : 1u) << c.file;
        EXPECT_EQ(label->getString(), "AB");
        EXPECT_EQ(label->getLetter(0), nullptr);
        // Setting a text and drawing must also work without a font; the check after the loop
        // covers all three labels in one frame.
        label->setString("BA");
        scene->addChild(label);
    }
    EXPECT_TRUE(drawnQuads().empty());
}

TEST_F(LabelTest, AFontLoadedBeforehandMakesTheLabelItsNameMakesAndHoldsItsAtlas) {
    const engine::BMFont font = engine::BMFont::load("fonts/tiny.fnt");
    ASSERT_TRUE(font.isLoaded());
    Label* byFont = Label::createWithBMFont(font, "AV B\nA");
    Label* byName = tiny("AV B\nA");
    EXPECT_TRUE(byFont->hasFont());
    EXPECT_EQ(byFont->getBMFontFilePath(), "fonts/tiny.fnt");
    EXPECT_EQ(byFont->getFontAtlas(), byName->getFontAtlas());
    EXPECT_EQ(byFont->getContentSize(), byName->getContentSize());
    // Index 2 is the space and index 4 the line break, which has no letter to dereference.
    for (int index : {0, 1, 3, 5}) {
        EXPECT_EQ(byFont->getLetter(index)->getPosition(), byName->getLetter(index)->getPosition()) << index;
        EXPECT_EQ(byFont->getLetter(index)->getTextureRect(), byName->getLetter(index)->getTextureRect()) << index;
    }

    // With every label gone the cache and the font hold the atlas, so the cache keeps it.
    engine.frames(1);
    EXPECT_EQ(font.getAtlas()->getReferenceCount(), 2u);
    engine::TextureCache::getInstance().removeUnusedTextures();
    const std::string atlasPath = engine::FileUtils::getInstance()->fullPathForFilename("fonts/tiny.png");
    EXPECT_EQ(engine::TextureCache::getInstance().getTextureForKey(atlasPath), font.getAtlas());

    testsupport::LogCapture log;
    const engine::BMFont missing = engine::BMFont::load("fonts/missing.fnt");
    EXPECT_FALSE(missing.isLoaded());
    EXPECT_TRUE(log.contains("fonts/missing.fnt"));
    Label* empty = Label::createWithBMFont(missing, "AB");
    EXPECT_FALSE(empty->hasFont());
    EXPECT_EQ(empty->getString(), "AB");
}

TEST_F(LabelTest, FontsLoadFromAnAssetFolderGivenAsARelativePath) {
    std::filesystem::path relative = std::filesystem::relative(BRIVO_FIXTURES, std::filesystem::current_path());
    ASSERT_FALSE(relative.is_absolute());
    auto* files = engine::FileUtils::getInstance();
    // Drops the fixture path added by the constructor, so the font can only be found through the
    // relative asset root.
    files->setSearchPaths({});
    files->setAssetRootPath(relative.string());
    EXPECT_TRUE(Label::createWithBMFont("fonts/tiny.fnt", "AB")->hasFont());
}

TEST_F(LabelTest, AFitWidthShrinksTextThatIsTooWideAndOnlyThat) {
    Label* label = tiny("AV B\nA");
    // The factor is 11 / 22 = 0.5, so A's centre goes from (3, 15) to (1.5, 7.5) and the height
    // from 20 to 10.
    label->setFitWidth(11);
    // The widest line, 22, is halved: letters, their places and the line spacing alike.
    EXPECT_EQ(label->getContentSize(), engine::Size(11, 10));
    EXPECT_EQ(label->getLetter(0)->getPosition(), Vec2(1.5f, 7.5f));
    EXPECT_FLOAT_EQ(label->getLetter(0)->getScale(), 0.5f);
    EXPECT_EQ(label->getLetter(5)->getPosition(), Vec2(1.5f, 2.5f));

    // Text that fits is drawn at the font's size again.
    label->setString("AB");
    label->setFitWidth(20);
    EXPECT_EQ(label->getContentSize(), engine::Size(13, 10));
    EXPECT_FLOAT_EQ(label->getLetter(0)->getScale(), 1.0f);

    // Wrapped lines break where they would at full size.
    Label* wrapped = Label::createWithBMFont("fonts/tiny.fnt", "AB AB AB", TextHAlignment::LEFT, 30);
    // Two AB with a space are exactly 30 wide and fit; the third moves to the second line. Fitting
    // to 10 scales by a third, and breaking at 10 instead would give more lines.
    ASSERT_EQ(wrapped->getLineCount(), 2);
    wrapped->setFitWidth(10);
    EXPECT_EQ(wrapped->getLineCount(), 2);
    EXPECT_FLOAT_EQ(wrapped->getContentSize().width, 10);

    // A label that never fits leaves its letters' scale to whoever animates them.
    Label* plain = tiny("A");
    plain->getLetter(0)->setScale(2);
    // No fit width was set, so a new layout must not put the scale back to 1.
    plain->setString("AA");
    EXPECT_FLOAT_EQ(plain->getLetter(0)->getScale(), 2.0f);
}
