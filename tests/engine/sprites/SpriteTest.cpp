/*
 * Builds sprites in a headless engine and checks what they would draw. Tests look either at the
 * quad commands queued during one frame, read back as text fields such as "rect" or "uv", or
 * directly at the sprite's own quad, which needs no frame to be drawn. The fixture supplies a
 * running scene and the fixture assets, and drops the file and cache singletons after each test.
 * Tests that loop over cases remove their node again, since drawnQuads() reports whatever the
 * scene holds.
 */
#include <gtest/gtest.h>

#include "HeadlessEngine.h"
#include "LogCapture.h"
#include "RenderedQuads.h"
#include "engine/director/Director.h"
#include "engine/files/FileUtils.h"
#include "engine/nodes/Scene.h"
#include "engine/renderer/Program.h"
#include "engine/renderer/ProgramCache.h"
#include "engine/renderer/ProgramState.h"
#include "engine/renderer/Texture2D.h"
#include "engine/sprites/Sprite.h"
#include "engine/sprites/SpriteFrame.h"
#include "engine/sprites/SpriteFrameCache.h"
#include "engine/textures/TextureCache.h"

namespace {

using engine::Rect;
using engine::RenderCommand;
using engine::Sprite;
using engine::Tex2F;
using engine::Texture2D;

class SpriteTest : public ::testing::Test {
protected:
    SpriteTest() {
        engine::FileUtils::getInstance()->setAssetRootPath(BRIVO_FIXTURES);
        scene = engine.start();
    }
    // The body runs before the members are destroyed, so the caches are released while the engine
    // still exists.
    ~SpriteTest() override {
        engine::SpriteFrameCache::destroyInstance();
        engine::TextureCache::destroyInstance();
        engine::FileUtils::destroyInstance();
    }

    // Four zero bytes per pixel; the tests using it look at sizes, colours and coordinates, not at
    // the picture. The cast makes the whole product a size_t calculation.
    static Texture2D* texture(int wide, int high) {
        return Texture2D::createWithRgba(wide, high, std::vector<uint8_t>(static_cast<std::size_t>(wide) * high * 4));
    }

    // Draws one frame and returns the quads it queued.
    std::vector<engine::RenderRecord> drawnQuads() {
        engine.frames(1);
        return testsupport::recordsOf(engine.renderer(), RenderCommand::Type::QUAD);
    }

    // The member shares its name with the namespace, which is fine: lookup of a name before ::
    // ignores variables, so engine::Scene still finds the namespace.
    testsupport::HeadlessEngine engine;
    engine::Scene* scene = nullptr;
};

// Corners are passed in the order top left, top right, bottom left, bottom right. Each is a
// separate expectation, so one run reports every corner that is off.
void expectTexCoords(const engine::V3F_C4B_T2F_Quad& quad, Tex2F tl, Tex2F tr, Tex2F bl, Tex2F br,
                     const std::string& what) {
    // The tolerance absorbs float rounding and stays far below one pixel, which is 1/16 = 0.0625
    // across the 16 pixel wide sheet.
    auto near = [](Tex2F a, Tex2F b) { return std::abs(a.u - b.u) < 1e-5f && std::abs(a.v - b.v) < 1e-5f; };
    EXPECT_TRUE(near(quad.tl.texCoords, tl)) << what << " tl " << quad.tl.texCoords.u << "," << quad.tl.texCoords.v;
    EXPECT_TRUE(near(quad.tr.texCoords, tr)) << what << " tr " << quad.tr.texCoords.u << "," << quad.tr.texCoords.v;
    EXPECT_TRUE(near(quad.bl.texCoords, bl)) << what << " bl " << quad.bl.texCoords.u << "," << quad.bl.texCoords.v;
    EXPECT_TRUE(near(quad.br.texCoords, br)) << what << " br " << quad.br.texCoords.u << "," << quad.br.texCoords.v;
}

}  // namespace

TEST_F(SpriteTest, PositionScaleAndAnchorPlaceTheQuadInTheWorld) {
    struct Case {
        const char* what;
        engine::Vec2 position;
        float scaleX, scaleY;
        engine::Vec2 anchor;
        std::string rect;
    };
    // The expected text is left, bottom, width, height in world units. Scaled: the 4 x 2 texture
    // becomes 8 x 6, and its centre at (100, 50) puts the corner at 100 - 4 = 96 and 50 - 3 = 47.
    // Mirrored: the quad runs from x = 10 back to 6, and the record still gives the lower edge
    // with a positive width.
    const Case cases[] = {
        {"centred", {100, 50}, 1, 1, {0.5f, 0.5f}, "98,49,4,2"},
        {"scaled", {100, 50}, 2, 3, {0.5f, 0.5f}, "96,47,8,6"},
        {"from the corner", {10, 20}, 1, 1, {0, 0}, "10,20,4,2"},
        {"mirrored by a negative scale", {10, 20}, -1, 1, {0, 0}, "6,20,4,2"},
    };
    for (const auto& c : cases) {
        Sprite* sprite = Sprite::createWithTexture(texture(4, 2));
        sprite->setPosition(c.position);
        sprite->setScale(c.scaleX, c.scaleY);
        sprite->setAnchorPoint(c.anchor);
        scene->addChild(sprite);
        auto quads = drawnQuads();
        ASSERT_EQ(quads.size(), 1u) << c.what;
        EXPECT_EQ(quads[0].get("rect"), c.rect) << c.what;
        EXPECT_EQ(quads[0].get("texture"), std::to_string(sprite->getTexture()->getObjectId())) << c.what;
        EXPECT_EQ(quads[0].get("program"), engine::ProgramCache::POSITION_TEXTURE_COLOR) << c.what;
        EXPECT_EQ(quads[0].get("blend"), "SRC_ALPHA,ONE_MINUS_SRC_ALPHA") << c.what;
        EXPECT_EQ(quads[0].get("uv"), "0,0,1,1") << c.what;
        // Otherwise the next case would find two quads.
        sprite->removeFromParent();
    }
}

// With cascading on, each channel is the product of parent and sprite over 255: blue is 0 * 128 /
// 255 = 0 and opacity 128 * 128 / 255 = 64. With it off, the sprite's own values come through
// unchanged.
TEST_F(SpriteTest, ParentsAndCascadesTintTheVertexColours) {
    struct Case {
        const char* what;
        bool cascade;
        std::string color;
    };
    // Parent: red-ish tint (255, 128, 0) and opacity 128; sprite: its own opacity 128, colour (255, 255, 128).
    const Case cases[] = {
        {"cascading", true, "255,128,0,64"},
        {"not cascading", false, "255,255,128,128"},
    };
    for (const auto& c : cases) {
        engine::Node* parent = engine::Node::create();
        parent->setCascadeOpacityEnabled(c.cascade);
        parent->setCascadeColorEnabled(c.cascade);
        parent->setOpacity(128);
        parent->setColor({255, 128, 0});
        Sprite* sprite = Sprite::createWithTexture(texture(2, 2));
        sprite->setOpacity(128);
        sprite->setColor({255, 255, 128});
        parent->addChild(sprite);
        scene->addChild(parent);
        auto quads = drawnQuads();
        ASSERT_EQ(quads.size(), 1u) << c.what;
        EXPECT_EQ(quads[0].get("color"), c.color) << c.what;
        parent->removeFromParent();
    }
}

// Blending with ONE no longer multiplies the colour by alpha, so the vertex colour has to carry
// the opacity itself: white at opacity 128 becomes 128 in all four channels.
TEST_F(SpriteTest, PremultipliedTexturesGetPremultipliedColoursAndBlend) {
    auto* premultiplied = Texture2D::createWithRgba(1, 1, {10, 10, 10, 255}, true);
    Sprite* sprite = Sprite::createWithTexture(premultiplied);
    sprite->setOpacity(128);
    scene->addChild(sprite);
    auto quads = drawnQuads();
    ASSERT_EQ(quads.size(), 1u);
    EXPECT_EQ(quads[0].get("color"), "128,128,128,128");
    EXPECT_EQ(quads[0].get("blend"), "ONE,ONE_MINUS_SRC_ALPHA");
}

TEST_F(SpriteTest, SheetFramesMapTheirTextureCoordinatesUpright) {
    ASSERT_TRUE(engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile("sheets/sheet.plist"));
    // The sheet is 16 x 8 pixels.
    Sprite* plain = Sprite::createWithSpriteFrameName("plain.png");
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->getContentSize(), engine::Size(4, 2));
    // v grows downwards from the top of the texture. The frame is 4 x 2 pixels at the origin, so
    // it ends at 4/16 and 2/8, both 0.25.
    expectTexCoords(plain->getQuad(), {0, 0}, {0.25f, 0}, {0, 0.25f}, {0.25f, 0.25f}, "plain");

    // Stored turned a quarter clockwise in the 3 x 2 pixels at (4, 0): the picture's top edge is the
    // stored area's right edge, so its top-left corner samples the stored top-right.
    Sprite* turned = Sprite::createWithSpriteFrameName("turned.png");
    ASSERT_NE(turned, nullptr);
    // The content size is that of the upright picture, so the stored 3 x 2 area counts as 2 x 3,
    // and the vertices below span the same 2 x 3.
    EXPECT_EQ(turned->getContentSize(), engine::Size(2, 3));
    EXPECT_TRUE(turned->isTextureRectRotated());
    expectTexCoords(turned->getQuad(), {7.0f / 16, 0}, {7.0f / 16, 0.25f}, {0.25f, 0}, {0.25f, 0.25f}, "turned");
    const auto& quad = turned->getQuad();
    EXPECT_EQ(quad.bl.vertices, engine::Vec3(0, 0, 0));
    EXPECT_EQ(quad.tr.vertices, engine::Vec3(2, 3, 0));

    // Flipping swaps the left and right corners of the upright picture. Because the storage is
    // turned, this shows as a change in v, not in u.
    turned->setFlippedX(true);
    expectTexCoords(turned->getQuad(), {7.0f / 16, 0.25f}, {7.0f / 16, 0}, {0.25f, 0.25f}, {0.25f, 0}, "flipped");
}

TEST_F(SpriteTest, TrimmedFramesKeepTheirUntrimmedSizeAndOffset) {
    ASSERT_TRUE(engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile("sheets/sheet.plist"));
    // 4 x 4 trimmed out of 8 x 8, its centre 1 right of and 2 below the untrimmed centre.
    Sprite* trimmed = Sprite::createWithSpriteFrameName("trimmed.png");
    ASSERT_NE(trimmed, nullptr);
    EXPECT_EQ(trimmed->getContentSize(), engine::Size(8, 8));
    // Centring 4 in 8 leaves 2 on each side; the offset moves that to 2 + 1 = 3 and 2 - 2 = 0.
    EXPECT_EQ(trimmed->getOffsetPosition(), engine::Vec2(3, 0));
    EXPECT_EQ(trimmed->getQuad().bl.vertices, engine::Vec3(3, 0, 0));
    EXPECT_EQ(trimmed->getQuad().tr.vertices, engine::Vec3(7, 4, 0));

    trimmed->setFlippedX(true);
    trimmed->setFlippedY(true);
    // A flip negates the offset on its axis, giving 2 - 1 = 1 and 2 + 2 = 4. The drawn rectangle
    // below is this corner added to the position (100, 100).
    EXPECT_EQ(trimmed->getOffsetPosition(), engine::Vec2(1, 4));

    trimmed->setAnchorPoint({0, 0});
    trimmed->setPosition(100, 100);
    scene->addChild(trimmed);
    auto quads = drawnQuads();
    ASSERT_EQ(quads.size(), 1u);
    EXPECT_EQ(quads[0].get("rect"), "101,104,4,4");
}

TEST_F(SpriteTest, ContentScaleTurnsPixelsIntoPoints) {
    engine::Director::getInstance()->setContentScaleFactor(2);
    Sprite* sprite = Sprite::createWithTexture(texture(8, 4));
    EXPECT_EQ(sprite->getContentSize(), engine::Size(4, 2));
    // The rectangle is in points: at scale 2 it covers pixels 2 to 6 of 8 across and 0 to 4 of 4
    // down, hence u from 0.25 to 0.75 and v from 0 to 1.
    sprite->setTextureRect(Rect(1, 0, 2, 2));
    expectTexCoords(sprite->getQuad(), {0.25f, 0}, {0.75f, 0}, {0.25f, 1}, {0.75f, 1}, "half the texture");
}

TEST_F(SpriteTest, ProgramStatesDrawWithTheirProgramAndCurrentUniforms) {
    auto* program =
        engine::Program::create("shaders/test.frag", engine::ProgramCache::getDefaultVertexSource(), "void main(){}");
    auto* state = engine::ProgramState::create(program);
    // These values are exact in binary floating point, so the recorded text can be compared
    // literally.
    state->setUniformFloat("u_timeAngle", 1.5f);
    state->setUniformVec2("u_letterPos", {0.25f, -0.5f});
    Sprite* sprite = Sprite::createWithTexture(texture(2, 2));
    sprite->setProgramState(state);
    scene->addChild(sprite);
    auto quads = drawnQuads();
    ASSERT_EQ(quads.size(), 1u);
    EXPECT_EQ(quads[0].get("program"), "shaders/test.frag");
    EXPECT_EQ(quads[0].get("uniform.u_timeAngle"), "1.5");
    EXPECT_EQ(quads[0].get("uniform.u_letterPos"), "0.25,-0.5");
}

TEST_F(SpriteTest, MissingPicturesAndFramesGiveNoSpriteAndTexturelessSpritesDrawNothing) {
    testsupport::LogCapture log;
    EXPECT_EQ(Sprite::create("images/none.png"), nullptr);
    EXPECT_EQ(Sprite::createWithSpriteFrameName("none.png"), nullptr);
    EXPECT_TRUE(log.contains("none.png"));

    // A sprite without a texture is a valid object, unlike the failed lookups above. It can sit in
    // the scene, queues no quad, and an unknown frame name is refused by a false return.
    Sprite* empty = Sprite::create();
    ASSERT_NE(empty, nullptr);
    EXPECT_FALSE(empty->setSpriteFrame("none.png"));
    scene->addChild(empty);
    EXPECT_TRUE(drawnQuads().empty());

    Sprite* fromFile = Sprite::create("sheets/sheet.png");
    ASSERT_NE(fromFile, nullptr);
    EXPECT_EQ(fromFile->getContentSize(), engine::Size(16, 8));
    // fromFile itself is never added to the scene, so the single quad has to come from the sprite
    // that was just given the texture.
    empty->setTexture(fromFile->getTexture());
    EXPECT_EQ(drawnQuads().size(), 1u);
}
