/*
 * Checks that a light effect keeps its settings and its shader uniforms in step, and how effects
 * share programs, make clones and come through a rebuilt renderer. Setters write their uniforms at
 * once, while the uniforms that depend on the drawn sprite, such as its size, its place in a sheet
 * and the light's position relative to it, are read after prepareForRender has been given that
 * sprite. Tests of placement and cloning start a scene first, because a light's position counts
 * through its parent nodes and its actions advance with the engine's frames.
 */
#include "EffectsFixture.h"
#include "effects/EffectSprite.h"
#include "effects/LightEffect.h"
#include "effects/SimpleEffect.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/RepeatForever.h"
#include "engine/director/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/nodes/Scene.h"
#include "engine/renderer/Program.h"
#include "engine/renderer/Renderer.h"
#include "engine/renderer/Texture2D.h"
#include "engine/sprites/SpriteFrame.h"
#include "kit/IntrusivePtr.h"
#include "kit/Macros.h"

using effectstest::uniform;
using engine::Vec2;
using engine::Vec3;

namespace {

class LightEffectTest : public effectstest::EffectsFixture {};

// Allows 1e-4 on each component, since the uniforms come from float divisions that need not match
// bit for bit; `name` says which uniform failed.
void expectVec(const Vec2& actual, const Vec2& expected, const char* name) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4) << name;
    EXPECT_NEAR(actual.y, expected.y, 1e-4) << name;
}

void expectVec(const Vec3& actual, const Vec3& expected, const char* name) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4) << name;
    EXPECT_NEAR(actual.y, expected.y, 1e-4) << name;
    EXPECT_NEAR(actual.z, expected.z, 1e-4) << name;
}

}  // namespace

// A new light has these uniforms before any setter or prepareForRender is called, so it can be
// drawn with its defaults. A brightness of 0 is the default too: a light that is meant to shine
// has to be given one.
TEST_F(LightEffectTest, StartsWithItsDefaultsInItsUniforms) {
    LightEffect* light = LightEffect::create();
    ASSERT_NE(light, nullptr);
    engine::ProgramState* state = light->getGLProgramState();
    expectVec(uniform<Vec3>(state, "u_lightColor"), {1, 1, 1}, "u_lightColor");
    expectVec(uniform<Vec3>(state, "u_ambientColor"), {127 / 255.0f, 127 / 255.0f, 127 / 255.0f}, "u_ambientColor");
    EXPECT_FLOAT_EQ(uniform<float>(state, "u_cutoffRadius"), 500);
    EXPECT_FLOAT_EQ(uniform<float>(state, "u_halfRadius"), 0.5f);
    EXPECT_FLOAT_EQ(light->getBrightness(), 0);
    EXPECT_FLOAT_EQ(light->getLightHeight(), 0);
    // The program comes out of the shared cache, so asking the cache for the same shader file
    // gives the very same object.
    EXPECT_EQ(state->getProgram(), engine::ProgramCache::getInstance().getProgram(LightEffect::SHADER_FILE));
}

// Out-of-range values are clamped, not refused, and the getter must return the clamped value that
// the shader sees. A cutoff radius below 1 becomes 1, so both 0.5 and -3 are stored as 1. A half
// radius stays within 0.01 to 0.99, so 1.5 becomes 0.99 and 0 becomes 0.01. Brightness may go
// above 1, as 1.75 shows.
TEST_F(LightEffectTest, EachSetterStoresItsValueAndItsUniform) {
    struct Case {
        const char* uniformName;
        std::function<void(LightEffect&)> set;
        float stored;
        std::function<float(const LightEffect&)> get;
    };
    const Case cases[] = {
        {"u_cutoffRadius", [](LightEffect& l) { l.setLightCutoffRadius(120); }, 120,
         [](const LightEffect& l) { return l.getLightCutoffRadius(); }},
        {"u_cutoffRadius", [](LightEffect& l) { l.setLightCutoffRadius(0.5f); }, 1,
         [](const LightEffect& l) { return l.getLightCutoffRadius(); }},
        {"u_cutoffRadius", [](LightEffect& l) { l.setLightCutoffRadius(-3); }, 1,
         [](const LightEffect& l) { return l.getLightCutoffRadius(); }},
        {"u_halfRadius", [](LightEffect& l) { l.setLightHalfRadius(0.3f); }, 0.3f,
         [](const LightEffect& l) { return l.getLightHalfRadius(); }},
        {"u_halfRadius", [](LightEffect& l) { l.setLightHalfRadius(1.5f); }, 0.99f,
         [](const LightEffect& l) { return l.getLightHalfRadius(); }},
        {"u_halfRadius", [](LightEffect& l) { l.setLightHalfRadius(0); }, 0.01f,
         [](const LightEffect& l) { return l.getLightHalfRadius(); }},
        {"u_brightness", [](LightEffect& l) { l.setBrightness(1.75f); }, 1.75f,
         [](const LightEffect& l) { return l.getBrightness(); }},
    };
    for (const Case& c : cases) {
        // A new light for each case, so that a value left by the case before cannot make this one
        // pass.
        LightEffect* light = LightEffect::create();
        c.set(*light);
        EXPECT_FLOAT_EQ(c.get(*light), c.stored) << c.uniformName;
        EXPECT_FLOAT_EQ(uniform<float>(light->getGLProgramState(), c.uniformName), c.stored) << c.uniformName;
    }

    LightEffect* light = LightEffect::create();
    // Colour bytes reach the shader divided by 255: 51 gives 0.2 and 102 gives 0.4.
    light->setLightColor(engine::Color3B(255, 51, 0));
    light->setAmbientLightColor(engine::Color3B(0, 102, 255));
    expectVec(uniform<Vec3>(light->getGLProgramState(), "u_lightColor"), {1, 0.2f, 0}, "u_lightColor");
    expectVec(uniform<Vec3>(light->getGLProgramState(), "u_ambientColor"), {0, 0.4f, 1}, "u_ambientColor");
    // The third coordinate is the light's height, kept apart from the node's two-dimensional
    // position.
    light->setPosition(12, 34, 56);
    EXPECT_EQ(light->getPosition(), Vec2(12, 34));
    EXPECT_FLOAT_EQ(light->getLightHeight(), 56);
}

// Compares the whole set of uniform names, so a normal map, light position or sheet uniform that
// is set without a normal map fails here, as does a missing one. A new uniform that is set in this
// case has to be added to the list.
TEST_F(LightEffectTest, WithoutANormalMapOnlyTheLightAndSizeUniformsAreSet) {
    EffectSprite* sprite = EffectSprite::createWithFilename(writePicture("images/a.png", 8, 4, 0xffffffff));
    LightEffect* light = LightEffect::create();
    light->prepareForRender(sprite);
    std::set<std::string> names;
    for (const auto& entry : light->getGLProgramState()->getUniforms()) names.insert(entry.first);
    EXPECT_EQ(names, (std::set<std::string>{"u_ambientColor", "u_brightness", "u_contentSize", "u_cutoffRadius",
                                            "u_halfRadius", "u_lightColor"}));
    expectVec(uniform<Vec2>(light->getGLProgramState(), "u_contentSize"), {8, 4}, "u_contentSize");
}

// The ##lang## part of the path is replaced when the map is set, so the getter returns the path
// that was really loaded, with "en" in it. The macro therefore has to be set before setNormalMap
// is called.
TEST_F(LightEffectTest, NormalMapIsLoadedAndFoundUnderItsExpandedPath) {
    writePicture("images/en/knob_n.png", 4, 4, 0xffff8080);
    kit::Macros::set("lang", "en");
    LightEffect* light = LightEffect::create();
    light->setNormalMap("images/##lang##/knob_n.png");
    EXPECT_EQ(light->getNormalMapPath(), "images/en/knob_n.png");
    ASSERT_NE(light->getNormalMap(), nullptr);

    EffectSprite* sprite = EffectSprite::createWithFilename(writePicture("images/knob.png", 4, 4, 0xffffffff));
    light->prepareForRender(sprite);
    auto sampler = uniform<engine::TextureUniform>(light->getGLProgramState(), "u_normals");
    EXPECT_EQ(sampler.texture, light->getNormalMap());
    // The normal map must not take texture unit 0.
    EXPECT_GE(sampler.unit, 1);
}

// The light and the sprite have different parents, so the light's position goes to world space and
// from there into the sprite's own space. The holder puts it at 50 + 40, 60 + 40 = 90, 100. From
// the sprite's corner that is 10, 10, and undoing the scale of 2 leaves 5, 5. The height of 25
// passes through unscaled.
TEST_F(LightEffectTest, LightPositionIsInTheSpriteSpaceWithItsHeight) {
    engine::Scene* scene = headless.start();
    writePicture("images/knob_n.png", 4, 4, 0xffff8080);
    EffectSprite* sprite = EffectSprite::createWithFilename(writePicture("images/knob.png", 20, 10, 0xffffffff));
    // Twice its 20 x 10 points around 100, 100: its lower-left corner is at 80, 90.
    sprite->setPosition(Vec2(100, 100));
    sprite->setScale(2);
    scene->addChild(sprite);
    engine::Node* holder = engine::Node::create();
    holder->setPosition(Vec2(50, 60));
    scene->addChild(holder);
    LightEffect* light = LightEffect::create();
    light->setNormalMap("images/knob_n.png");
    light->setPosition(40, 40, 25);  // world 90, 100
    holder->addChild(light);

    light->prepareForRender(sprite);
    expectVec(uniform<Vec3>(light->getGLProgramState(), "u_lightPos"), {5, 5, 25}, "u_lightPos");
}

// A normal map covers the whole untrimmed picture while the sheet holds the trimmed one, so the
// shader needs the margins that were cut off, as fractions of the sheet. The horizontal one is the
// left margin and the vertical one is the top margin: with offset 2, 1 the left margin is 7 and
// the bottom one 3, which leaves 12 - 8 - 3 = 1 at the top. A rotated frame lies on its side in
// the sheet, so its offset is the bottom margin 3, then the left margin 7, and its size turns from
// 20 x 12 to 12 x 20.
TEST_F(LightEffectTest, FrameUniformsDescribeTrimmedAndRotatedSheetFrames) {
    // A 64 x 32 pixel sheet; the frames' pictures are 20 x 12 untrimmed, 10 x 8 once trimmed.
    auto* sheet = engine::Texture2D::createWithRgba(64, 32, testsupport::solidPixels(64, 32, 0xffffffff));
    writePicture("images/p_n.png", 20, 12, 0xffff8080);
    struct Case {
        bool rotated;
        Vec2 offset;
        Vec2 expectedOffset;
        Vec2 expectedSize;
    };
    // Margins from the lower-left corner: b = offset + (untrimmed - trimmed) / 2 = (5 + ox, 2 + oy).
    const Case cases[] = {
        {false, {0, 0}, {5 / 64.0f, 2 / 32.0f}, {20 / 64.0f, 12 / 32.0f}},
        {false, {2, 1}, {7 / 64.0f, 1 / 32.0f}, {20 / 64.0f, 12 / 32.0f}},
        {true, {2, 1}, {3 / 64.0f, 7 / 32.0f}, {12 / 64.0f, 20 / 32.0f}},
    };
    for (const Case& c : cases) {
        engine::SpriteFrame* frame =
            engine::SpriteFrame::create(sheet, engine::Rect(16, 8, 10, 8), c.rotated, c.offset, engine::Size(20, 12));
        EffectSprite* sprite = EffectSprite::createWithSpriteFrame(frame);
        LightEffect* light = LightEffect::create();
        light->setNormalMap("images/p_n.png");
        light->prepareForRender(sprite);
        engine::ProgramState* state = light->getGLProgramState();
        // The frame's corner in the sheet is the same for rotated frames, and so is the content
        // size below, which stays the untrimmed 20 x 12.
        expectVec(uniform<Vec2>(state, "u_spritePosInSheet"), {16 / 64.0f, 8 / 32.0f}, "u_spritePosInSheet");
        expectVec(uniform<Vec2>(state, "u_spriteSizeRelToSheet"), c.expectedSize, "u_spriteSizeRelToSheet");
        expectVec(uniform<Vec2>(state, "u_spriteOffset"), c.expectedOffset, "u_spriteOffset");
        EXPECT_EQ(uniform<int>(state, "u_spriteRotated"), c.rotated ? 1 : 0);
        expectVec(uniform<Vec2>(state, "u_contentSize"), {20, 12}, "u_contentSize");
    }
}

// Each setting gets a value that differs from its default, so a field that clone forgets shows up
// as a mismatch.
TEST_F(LightEffectTest, CloneCopiesTheLightAndItsTagZeroActionAndJoinsItsParent) {
    engine::Scene* scene = headless.start();
    writePicture("images/knob_n.png", 4, 4, 0xffff8080);
    engine::Node* holder = engine::Node::create();
    scene->addChild(holder);
    LightEffect* light = LightEffect::create();
    light->setNormalMap("images/knob_n.png");
    light->setPosition(10, 20, 30);
    light->setLightColor(engine::Color3B(1, 2, 3));
    light->setAmbientLightColor(engine::Color3B(4, 5, 6));
    light->setBrightness(2);
    light->setLightCutoffRadius(80);
    light->setLightHalfRadius(0.25f);
    engine::Action* moving = engine::RepeatForever::create(engine::MoveBy::create(1, Vec2(60, 0)));
    // Tag 0 marks the action that a clone takes along; an action with another tag stays behind.
    moving->setTag(0);
    light->runAction(moving);
    // The light needs its parent before it is cloned, because the clone adds itself to that same
    // parent.
    holder->addChild(light);

    auto* copy = dynamic_cast<LightEffect*>(light->clone());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->getParent(), holder);
    EXPECT_EQ(copy->getNormalMap(), light->getNormalMap());
    EXPECT_EQ(copy->getNormalMapPath(), "images/knob_n.png");
    EXPECT_EQ(copy->getPosition(), Vec2(10, 20));
    EXPECT_FLOAT_EQ(copy->getLightHeight(), 30);
    EXPECT_EQ(copy->getLightColor(), engine::Color3B(1, 2, 3));
    EXPECT_EQ(copy->getAmbientLightColor(), engine::Color3B(4, 5, 6));
    EXPECT_FLOAT_EQ(copy->getBrightness(), 2);
    EXPECT_FLOAT_EQ(copy->getLightCutoffRadius(), 80);
    EXPECT_FLOAT_EQ(copy->getLightHalfRadius(), 0.25f);
    // The clone has a program state of its own, so later changes to one light leave the other's
    // uniforms alone. The normal map texture above is shared.
    EXPECT_NE(copy->getGLProgramState(), light->getGLProgramState());
    ASSERT_NE(copy->getActionByTag(0), nullptr);
    // An action drives one target, so the clone must run a copy and not the original's action.
    EXPECT_NE(copy->getActionByTag(0), moving);

    // The copy moves by its own action: half a second later both have gone 30 points.
    headless.advance(0.5f);
    // At 60 points a second, half a second adds 30 to the starting 10. The tolerance of 1.5 leaves
    // room for about one frame of movement.
    EXPECT_NEAR(copy->getPosition().x, 40, 1.5);
    EXPECT_NEAR(light->getPosition().x, 40, 1.5);
}

// The running action has tag 7, so clone finds nothing under tag 0 and must accept that without
// failing or copying the wrong action.
TEST_F(LightEffectTest, CloneOfALightWithoutAnActionStaysStill) {
    engine::Scene* scene = headless.start();
    LightEffect* light = LightEffect::create();
    engine::Action* other = engine::MoveBy::create(1, Vec2(60, 0));
    other->setTag(7);
    light->runAction(other);
    scene->addChild(light);
    Effect* copy = light->clone();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->getNumberOfRunningActions(), 0u);
}

// The time is the director's frame count times its animation interval, not a measured clock. Whole
// seconds wrap at 90 and the fraction is kept: 190 frames of 0.5 s make 95 s and give 5, and one
// more frame gives 5.5.
TEST_F(LightEffectTest, TimeAngleCountsFramesAndWrapsItsWholeSecondsAt90) {
    // Held past the frames' autorelease drains.
    kit::IntrusivePtr<SimpleEffect> effect(SimpleEffect::create("shaders/green.frag"));
    engine::Director* director = engine::Director::getInstance();
    director->setAnimationInterval(0.5f);
    headless.frames(3);  // 1.5 s of frames
    // A simple effect needs no sprite to prepare itself, so null will do here.
    effect->prepareForRender(nullptr);
    // Worked out from the director's own counter, as starting the engine may have counted frames
    // before these three.
    float t = static_cast<float>(0.5 * static_cast<double>(director->getTotalFrames()));
    EXPECT_FLOAT_EQ(uniform<float>(effect->getGLProgramState(), "u_timeAngle"), t);

    // Runs just as many frames as bring the total to 190.
    headless.frames(190 - static_cast<int>(director->getTotalFrames()));  // 95 s
    effect->prepareForRender(nullptr);
    EXPECT_FLOAT_EQ(uniform<float>(effect->getGLProgramState(), "u_timeAngle"), 5);
    headless.frames(1);  // 95.5 s
    effect->prepareForRender(nullptr);
    EXPECT_FLOAT_EQ(uniform<float>(effect->getGLProgramState(), "u_timeAngle"), 5.5f);
}

// A program's revision rises when it is reset, so comparing it before and after the event shows
// that both programs were rebuilt. The Program objects stay the same, which lets existing program
// states go on pointing at them.
TEST_F(LightEffectTest, ARebuiltContextResetsEveryProgramFromItsKeptSource) {
    SimpleEffect* simple = SimpleEffect::create("shaders/green.frag");
    LightEffect* light = LightEffect::create();
    engine::Program* simpleProgram = simple->getGLProgramState()->getProgram();
    engine::Program* lightProgram = light->getGLProgramState()->getProgram();
    unsigned simpleRevision = simpleProgram->getRevision();
    unsigned lightRevision = lightProgram->getRevision();

    // Sends the renderer's own event by hand; no real context is lost in this test.
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(
        engine::Renderer::EVENT_RENDERER_RECREATED);
    EXPECT_GT(simpleProgram->getRevision(), simpleRevision);
    EXPECT_GT(lightProgram->getRevision(), lightRevision);
    // The source must still be there after the reset, since the program is rebuilt from it without
    // the effect's help.
    EXPECT_EQ(simpleProgram->getFragmentSource(), simple->getFragmentSource());
    EXPECT_NE(simpleProgram->getFragmentSource().find("gl_FragColor"), std::string::npos);
    EXPECT_EQ(simpleProgram->getVertexSource(), engine::ProgramCache::getDefaultVertexSource());
}

// The program is shared through the cache, but each effect keeps its own state, so two effects of
// one shader file can hold different uniform values.
TEST_F(LightEffectTest, OneProgramServesEveryEffectOfAShaderFile) {
    SimpleEffect* first = SimpleEffect::create("shaders/green.frag");
    SimpleEffect* second = SimpleEffect::create("shaders/green.frag");
    EXPECT_NE(first->getGLProgramState(), second->getGLProgramState());
    EXPECT_EQ(first->getGLProgramState()->getProgram(), second->getGLProgramState()->getProgram());
}

// A missing shader file is logged and does not make create return null. The effect then has a null
// program state, which callers have to check before they read uniforms, and cloning it still gives
// an effect.
TEST_F(LightEffectTest, AShaderFileThatCannotBeReadLeavesAnEffectThatDrawsNothing) {
    SimpleEffect* effect = SimpleEffect::create("shaders/absent.frag");
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(effect->getGLProgramState(), nullptr);
    EXPECT_TRUE(log.contains("cannot load shader [shaders/absent.frag]"));
    EXPECT_NE(effect->clone(), nullptr);
}
