#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "GameFolders.h"
#include "ImageFiles.h"
#include "LogCapture.h"
#include "OffscreenEngine.h"
#include "PixelProbe.h"
#include "desktop/DesktopGLView.h"
#include "effects/EffectLabel.h"
#include "effects/EffectSprite.h"
#include "effects/LightEffect.h"
#include "effects/SimpleEffect.h"
#include "engine/files/FileUtils.h"
#include "engine/nodes/LayerColor.h"
#include "engine/nodes/Scene.h"
#include "engine/renderer/Texture2D.h"
#include "engine/sprites/SpriteFrame.h"
#include "gles2/GlRenderer.h"

using testsupport::pixelIs;
using testsupport::Rgb;

namespace {

const Rgb RED{255, 0, 0};
const Rgb GREEN{0, 255, 0};
const Rgb BLUE{0, 0, 255};

// A 40 x 20 picture whose surface tilts towards its four corners: up and right in the top-right
// quarter, down and left in the bottom-left one.
constexpr int PICTURE_W = 40;
constexpr int PICTURE_H = 20;

std::vector<uint8_t> tiltedNormals() {
    std::vector<uint8_t> pixels;
    for (int y = 0; y < PICTURE_H; ++y) {
        for (int x = 0; x < PICTURE_W; ++x) {
            float nx = x < PICTURE_W / 2 ? -0.6f : 0.6f;
            float ny = y < PICTURE_H / 2 ? 0.6f : -0.6f;  // rows from the top
            float nz = 0.53f;
            auto encode = [](float n) { return static_cast<uint8_t>(std::lround((n + 1) / 2 * 255)); };
            pixels.insert(pixels.end(), {encode(nx), encode(ny), encode(nz), 255});
        }
    }
    return pixels;
}

// 960 x 640 pixels showing 480 x 320 points: one point is two pixels.
class EffectPixelTest : public ::testing::Test {
protected:
    EffectPixelTest() {
        engine::FileUtils::getInstance()->addSearchPath(BRIVO_FIXTURES);
        engine::FileUtils::getInstance()->addSearchPath(BRIVO_SAMPLE_ASSETS);
        writePng("images/white.png", PICTURE_W, PICTURE_H, testsupport::solidPixels(PICTURE_W, PICTURE_H, 0xffffffff));
        writePng("images/red.png", 8, 8, testsupport::solidPixels(8, 8, 0xff0000ff));
        writePng("images/white_n.png", PICTURE_W, PICTURE_H, tiltedNormals());
    }
    ~EffectPixelTest() override { engine::FileUtils::destroyInstance(); }

    void writePng(const std::string& path, int width, int height, const std::vector<uint8_t>& pixels) const {
        std::filesystem::path full = folders.assets() / path;
        std::filesystem::create_directories(full.parent_path());
        ASSERT_TRUE(testsupport::writePng(full.string(), width, height, pixels));
    }

    EffectSprite* addSprite(const std::string& file, engine::Vec2 position, float scale = 1) {
        EffectSprite* sprite = EffectSprite::createWithFilename(file);
        sprite->setPosition(position);
        sprite->setScale(scale);
        engine.scene().addChild(sprite);
        return sprite;
    }

    // A light on its own holder node, lit brightly over a dark ambient colour.
    LightEffect* addLight(engine::Vec2 holderPosition, engine::Vec3 position) {
        engine::Node* holder = engine::Node::create();
        holder->setPosition(holderPosition);
        engine.scene().addChild(holder);
        LightEffect* light = LightEffect::create();
        light->setNormalMap("images/white_n.png");
        light->setPosition(position.x, position.y, position.z);
        light->setAmbientLightColor(engine::Color3B(64, 64, 64));
        light->setBrightness(1);
        holder->addChild(light);
        return light;
    }

    static int px(float x) { return static_cast<int>(x * 2); }
    static int py(float y) { return static_cast<int>(640 - y * 2); }
    static int redAt(const desktop::FrameCapture& frame, float x, float y) { return frame.pixelAt(px(x), py(y))[0]; }

    testsupport::GameFolders folders;
    testsupport::OffscreenEngine engine{{960, 640}, {480, 320}};
    testsupport::LogCapture log;
};

}  // namespace

TEST_F(EffectPixelTest, ASimpleEffectDrawsOverTheSpriteAfterIt) {
    EffectSprite* sprite = addSprite("images/red.png", {100, 100}, 2);
    addSprite("images/red.png", {200, 100}, 2);
    sprite->addEffect(SimpleEffect::create("shaders/green.frag"), 0);
    desktop::FrameCapture frame = engine.draw();
    EXPECT_TRUE(pixelIs(frame, px(100), py(100), GREEN));
    EXPECT_TRUE(pixelIs(frame, px(200), py(100), RED));
}

TEST_F(EffectPixelTest, TheHigherOrderDrawsLast) {
    struct Case {
        int greenOrder;
        int blueOrder;
        Rgb seen;
    };
    for (const Case& c : {Case{2, -1, GREEN}, Case{-1, 2, BLUE}}) {
        engine.scene().removeAllChildrenWithCleanup(true);
        EffectSprite* sprite = addSprite("images/red.png", {100, 100}, 2);
        sprite->addEffect(SimpleEffect::create("shaders/green.frag"), c.greenOrder);
        sprite->addEffect(SimpleEffect::create("shaders/blue.frag"), c.blueOrder);
        EXPECT_TRUE(pixelIs(engine.draw(), px(100), py(100), c.seen)) << "green " << c.greenOrder;
    }
}

TEST_F(EffectPixelTest, EachLetterSeesItsOwnPosition) {
    EffectLabel* label = EffectLabel::create("fonts/tiny.fnt", "AAAA");
    label->setAnchorPoint({0, 0});
    label->setPosition({100, 100});
    label->setScale(4);
    engine.scene().addChild(label);
    label->addEffect(SimpleEffect::create("shaders/letterpos.frag"), 0);
    desktop::FrameCapture frame = engine.draw();
    // The letters in one call, then the pass over all four in another: each letter's place rides on its vertices.
    EXPECT_EQ(engine.renderer().getDrawCallCount(), 2);

    // Red grows with the letter's x in the label (x / 100 * 4), green is the label's full alpha.
    int previous = -1;
    for (int index = 0; index < 4; ++index) {
        engine::Sprite* letter = label->getLetter(index);
        engine::Vec2 centre = label->convertToWorldSpace(letter->getPosition());
        const uint8_t* pixel = frame.pixelAt(px(centre.x), py(centre.y));
        int expected = static_cast<int>(std::lround(std::min(letter->getPosition().x / 25, 1.0f) * 255));
        EXPECT_NEAR(pixel[0], expected, 3) << "letter " << index;
        EXPECT_NEAR(pixel[1], 255, 3) << "letter " << index;
        EXPECT_GT(pixel[0], previous) << "letter " << index;
        previous = pixel[0];
    }
}

TEST_F(EffectPixelTest, TheLightBrightensTheSideFacingItAndLeavesTheFarSideAtTheAmbientColour) {
    // The picture, twice its size, spans 200..280 x 140..180; the light is up and to the right of it.
    EffectSprite* sprite = addSprite("images/white.png", {240, 160}, 2);
    LightEffect* light = addLight({0, 0}, {300, 200, 20});
    sprite->addEffect(light, 0);
    desktop::FrameCapture frame = engine.draw();
    EXPECT_GT(redAt(frame, 270, 175), 200);                       // top right: faces the light
    EXPECT_TRUE(pixelIs(frame, px(210), py(145), {64, 64, 64}));  // bottom left: faces away
    EXPECT_TRUE(pixelIs(frame, px(400), py(300), {0, 0, 0}));     // the light itself draws nothing
}

TEST_F(EffectPixelTest, ALightMovesWithItsNode) {
    EffectSprite* sprite = addSprite("images/white.png", {240, 160}, 2);
    LightEffect* light = addLight({0, 0}, {300, 200, 20});
    sprite->addEffect(light, 0);
    engine.draw();
    // The sprite's clone is a sibling of the light under the holder: moving the holder moves both.
    engine::Node* holder = light->getParent();
    holder->setPosition({-120, -80});  // the lights now stand at 180, 120: down and to the left
    desktop::FrameCapture frame = engine.draw();
    EXPECT_GT(redAt(frame, 210, 145), 200);
    EXPECT_TRUE(pixelIs(frame, px(270), py(175), {64, 64, 64}));
}

TEST_F(EffectPixelTest, ARotatedTrimmedSheetFrameIsLitLikeTheUprightPicture) {
    // The picture's left 4 columns are transparent and trimmed away; the rest (36 x 20) is stored turned
    // a quarter clockwise, 20 wide and 36 high, at 8, 12 of a 64 x 64 sheet.
    std::vector<uint8_t> sheetPixels(64 * 64 * 4, 0);
    for (int row = 12; row < 12 + 36; ++row) {
        for (int column = 8; column < 8 + 20; ++column) {
            for (int c = 0; c < 4; ++c) sheetPixels[(row * 64 + column) * 4 + c] = 255;
        }
    }
    std::vector<uint8_t> picture = testsupport::solidPixels(PICTURE_W, PICTURE_H, 0xffffffff);
    for (int y = 0; y < PICTURE_H; ++y) {
        for (int x = 0; x < 4; ++x) picture[(y * PICTURE_W + x) * 4 + 3] = 0;
    }
    writePng("images/white.png", PICTURE_W, PICTURE_H, picture);
    auto* sheet = engine::Texture2D::createWithRgba(64, 64, std::move(sheetPixels));
    engine::SpriteFrame* frame = engine::SpriteFrame::create(sheet, engine::Rect(8, 12, 36, 20), true,
                                                             engine::Vec2(2, 0), engine::Size(PICTURE_W, PICTURE_H));

    EffectSprite* upright = addSprite("images/white.png", {120, 160}, 2);
    EffectSprite* stored = EffectSprite::createWithSpriteFrame(frame);
    stored->setPosition({360, 160});
    stored->setScale(2);
    engine.scene().addChild(stored);
    upright->addEffect(addLight({0, 0}, {150, 180, 15}), 0);
    stored->addEffect(addLight({240, 0}, {150, 180, 15}), 0);
    desktop::FrameCapture capture = engine.draw();

    int compared = 0;
    for (float dx = -15; dx <= 19; dx += 2) {
        for (float dy = -9; dy <= 9; dy += 2) {
            const uint8_t* a = capture.pixelAt(px(120 + dx), py(160 + dy));
            const uint8_t* b = capture.pixelAt(px(360 + dx), py(160 + dy));
            EXPECT_NEAR(a[0], b[0], 4) << dx << "," << dy;
            ++compared;
        }
    }
    EXPECT_GT(compared, 100);
    // Both are lit unevenly, so a mapping that ignored the rotation or the trim would show.
    EXPECT_GT(redAt(capture, 135, 168) - redAt(capture, 105, 152), 60);
}

TEST_F(EffectPixelTest, AShaderThatDoesNotCompileIsLoggedOnceAndTheSpriteStillDraws) {
    EffectSprite* sprite = addSprite("images/red.png", {100, 100}, 2);
    sprite->addEffect(SimpleEffect::create("shaders/broken.frag"), 0);
    engine.draw();
    desktop::FrameCapture frame = engine.draw();
    EXPECT_TRUE(pixelIs(frame, px(100), py(100), RED));
    int reports = 0;
    for (const std::string& line : log.lines) reports += line.find("cannot build program [shaders/broken.frag]") == 0;
    EXPECT_EQ(reports, 1);
}

TEST_F(EffectPixelTest, EffectsDrawAgainAfterTheContextIsRebuilt) {
    EffectSprite* sprite = addSprite("images/white.png", {240, 160}, 2);
    sprite->addEffect(addLight({0, 0}, {300, 200, 20}), 0);
    EffectSprite* plain = addSprite("images/red.png", {100, 100}, 2);
    plain->addEffect(SimpleEffect::create("shaders/green.frag"), 0);
    desktop::FrameCapture before = engine.draw();

    ASSERT_TRUE(engine.view().recreateContext());
    desktop::FrameCapture after = engine.draw();
    EXPECT_TRUE(pixelIs(after, px(100), py(100), GREEN));
    EXPECT_GT(before.pixelAt(px(270), py(175))[0], 200);
    EXPECT_NEAR(after.pixelAt(px(270), py(175))[0], before.pixelAt(px(270), py(175))[0], 2);
    EXPECT_NEAR(after.pixelAt(px(210), py(145))[0], 64, 2);
}

TEST_F(EffectPixelTest, TranslucentPassesUnderAPopupShadeLeaveTheScreenOpaqueAndDarkened) {
    // A popup's shade is visited after the screen under it. Half-transparent passes and the shade must not eat
    // into the screen's alpha: a captured or composited frame would show them washed out, as if above the shade.
    EffectSprite* sprite = addSprite("images/red.png", {100, 100}, 2);
    sprite->addEffect(SimpleEffect::create("shaders/halfgreen.frag"), 0);
    EffectLabel* label = EffectLabel::create("fonts/tiny.fnt", "AAAA");
    label->setPosition({240, 160});
    label->setScale(4);
    engine.scene().addChild(label);
    label->addEffect(SimpleEffect::create("shaders/halfgreen.frag"), 0);
    engine.scene().addChild(engine::LayerColor::create(engine::Color4B(0, 0, 0, 192), 480, 320));
    desktop::FrameCapture frame = engine.draw();

    engine::Vec2 letter = label->convertToWorldSpace(label->getLetter(0)->getPosition());
    for (engine::Vec2 point : {engine::Vec2(100, 100), letter, engine::Vec2(400, 300)}) {
        const uint8_t* pixel = frame.pixelAt(px(point.x), py(point.y));
        EXPECT_EQ(int(pixel[3]), 255) << point.x << "," << point.y;
        EXPECT_LE(int(std::max({pixel[0], pixel[1], pixel[2]})), 64) << point.x << "," << point.y;
    }
    // The pass did draw: a quarter of its half green shows through the shade.
    EXPECT_GT(frame.pixelAt(px(100), py(100))[1], 20);
}
