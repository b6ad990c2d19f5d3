/*
 * Draws sprites and labels with effects through a headless renderer and checks the quad commands
 * it recorded: which program each used, in what order, and with which uniforms. A test builds its
 * scene, runs a frame and then reads the records, so no pixels are needed.
 */
#include "EffectsFixture.h"
#include "RenderedQuads.h"
#include "effects/EffectLabel.h"
#include "effects/EffectLabelLetter.h"
#include "effects/EffectSprite.h"
#include "effects/SimpleEffect.h"
#include "engine/nodes/Scene.h"
#include "engine/renderer/HeadlessRenderer.h"
#include "engine/renderer/Program.h"

using engine::RenderCommand;
using testsupport::recordsOf;

namespace {

class EffectDrawTest : public effectstest::EffectsFixture {
protected:
    // The programs of the last frame's quads, in draw order.
    std::vector<std::string> drawnPrograms() const {
        std::vector<std::string> programs;
        for (const auto& record : recordsOf(headless.renderer(), RenderCommand::Type::QUAD)) {
            programs.push_back(record.get("program"));
        }
        return programs;
    }
};

// The base effect: a shader and no clone.
class BareEffect : public Effect {
public:
    // The effect is handed to the autorelease pool, so callers do not delete it.
    static BareEffect* create(const std::string& file) {
        auto* effect = new BareEffect();
        effect->init();
        effect->initGLProgramState(file);
        effect->autorelease();
        return effect;
    }
};

}  // namespace

TEST_F(EffectDrawTest, EffectsDrawOverTheSpriteInAscendingOrderAndEqualOrdersAsAdded) {
    engine::Scene* scene = headless.start();
    EffectSprite* sprite = EffectSprite::createWithFilename(writePicture("images/a.png", 4, 4, 0xff0000ff));
    scene->addChild(sprite);
    // The orders are added as 2, -1, 2, so the list has to be sorted, and the two equal ones show
    // whether insertion order is kept.
    sprite->addEffect(SimpleEffect::create("shaders/green.frag"), 2);
    sprite->addEffect(SimpleEffect::create("shaders/blue.frag"), -1);
    sprite->addEffect(SimpleEffect::create("shaders/letterpos.frag"), 2);
    headless.frames(1);

    // The sprite's own quad comes first even though one order is negative.
    EXPECT_EQ(drawnPrograms(), (std::vector<std::string>{"position-texture-colour", "shaders/blue.frag",
                                                         "shaders/green.frag", "shaders/letterpos.frag"}));
    auto quads = recordsOf(headless.renderer(), RenderCommand::Type::QUAD);
    // Each pass covers exactly the sprite's rectangle.
    for (const auto& quad : quads) EXPECT_EQ(quad.get("rect"), quads[0].get("rect"));
    ASSERT_EQ(sprite->getEffects().size(), 3u);
    EXPECT_EQ(static_cast<SimpleEffect*>(sprite->getEffects()[0])->getFragmentFile(), "shaders/blue.frag");
}

TEST_F(EffectDrawTest, TheBaseEffectHasNoCloneAndItsEntryDrawsNothing) {
    engine::Scene* scene = headless.start();
    EffectSprite* sprite = EffectSprite::createWithFilename(writePicture("images/a.png", 4, 4, 0xff0000ff));
    scene->addChild(sprite);
    BareEffect* bare = BareEffect::create("shaders/green.frag");
    ASSERT_NE(bare->getGLProgramState(), nullptr);
    sprite->addEffect(bare, 0);
    headless.frames(1);

    // The effect without a clone still takes an entry, a null one, which the drawing has to skip.
    EXPECT_EQ(sprite->getEffects(), (std::vector<Effect*>{nullptr}));
    EXPECT_EQ(drawnPrograms(), (std::vector<std::string>{"position-texture-colour"}));
}

TEST_F(EffectDrawTest, EachLetterGetsItsOwnPassWithItsPositionAndTheLabelColour) {
    engine::Scene* scene = headless.start();
    EffectLabel* label = EffectLabel::create("fonts/tiny.fnt", "AB A");
    ASSERT_TRUE(label->hasFont());
    label->setPosition(engine::Vec2(100, 100));
    // As fractions of 255, 51 is 0.2 and the opacity of 204 is 0.8, the values expected in the
    // uniforms below.
    label->setColor(engine::Color3B(255, 0, 51));
    label->setOpacity(204);
    scene->addChild(label);
    label->addEffect(SimpleEffect::create("shaders/letterpos.frag"), 0);
    headless.frames(1);

    std::vector<std::string> letterPositions;
    // Index 2 is the space in "AB A".
    for (int index : {0, 1, 3}) {
        engine::Sprite* letter = label->getLetter(index);
        ASSERT_NE(dynamic_cast<EffectLabelLetter*>(letter), nullptr);
        char text[64];
        // Matches the recorded uniform text: the position over 100 with y negated, so a letter at
        // 50, 20 would read 0.5,-0.2.
        std::snprintf(text, sizeof text, "%g,%g", letter->getPosition().x / 100, letter->getPosition().y / -100);
        letterPositions.push_back(text);
    }
    std::vector<std::string> passPositions;
    for (const auto& quad : recordsOf(headless.renderer(), RenderCommand::Type::QUAD)) {
        // The letters' own quads use another program and are left out.
        if (quad.get("program") != "shaders/letterpos.frag") continue;
        passPositions.push_back(quad.get("uniform.u_letterPos"));
        EXPECT_EQ(quad.get("uniform.u_labelColor"), "1,0,0.2,0.8");
        EXPECT_EQ(quad.get("uniform.u_alpha"), "0.8");
    }
    // The space has no letter; each pass was drawn before the next letter changed the shared command.
    EXPECT_EQ(passPositions, letterPositions);
    // Both are the letter A, so a position shared by glyph instead of by place would be caught.
    EXPECT_NE(letterPositions[0], letterPositions[2]);

    label->removeAllEffects();
    headless.frames(1);
    // With the effects gone, only the three letters' own quads remain.
    EXPECT_EQ(drawnPrograms(), (std::vector<std::string>(3, "position-texture-colour")));
}

TEST_F(EffectDrawTest, AHiddenLetterKeepsNoAlphaForTheEffectPasses) {
    engine::Scene* scene = headless.start();
    EffectLabel* label = EffectLabel::create("fonts/tiny.fnt", "AB");
    scene->addChild(label);
    label->addEffect(SimpleEffect::create("shaders/green.frag"), 0);
    label->getLetter(1)->setVisible(false);
    headless.frames(1);

    EXPECT_EQ(label->getLetter(0)->getQuad().tl.colors.a, 255);
    // The zero sits in the quad's own colours, where an effect pass reusing that quad would meet
    // it too.
    EXPECT_EQ(label->getLetter(1)->getQuad().tl.colors.a, 0);
    // No frame runs between this call and the check: showing the letter restores its alpha at
    // once.
    label->getLetter(1)->setVisible(true);
    EXPECT_EQ(label->getLetter(1)->getQuad().tl.colors.a, 255);
}
