/*
 * Loads a scene file with declared effects and checks which effects end up on which sprites and
 * labels. SceneEffects::install comes first and the pictures are written before the load, because
 * the scene file names them. Effects attach during the load unless their node asks to wait;
 * waiting ones attach when applyAllLoadedEffects is called, and their target paths are looked up
 * at that moment. Targets or effects that cannot be used are logged and passed over, and the rest
 * still attach.
 */
#include "EffectsFixture.h"
#include "effects/EffectLabel.h"
#include "effects/EffectSprite.h"
#include "effects/LightEffect.h"
#include "effects/SceneEffects.h"
#include "effects/SimpleEffect.h"
#include "engine/nodes/Scene.h"
#include "kit/NodeExt.h"
#include "kit/ResolutionSuffix.h"

namespace {

// A scene that can also load scene files. Both bases have an init, so create calls each by its
// qualified name, the scene's first. The result is autoreleased, so the caller has to hand it to
// the engine before frames run.
class Screen : public engine::Scene, public kit::NodeExt {
public:
    static Screen* create() {
        auto* screen = new Screen();
        screen->Scene::init();
        screen->NodeExt::init();
        screen->autorelease();
        return screen;
    }
};

class SceneEffectsTest : public effectstest::EffectsFixture {
protected:
    // Install runs again for each test, because the base fixture's destructor empties the kit's
    // effects hooks and node makers after each one.
    SceneEffectsTest() {
        SceneEffects::install();
        writePicture("images/button.png", 8, 8, 0xffffffff);
        writePicture("images/button_n.png", 8, 8, 0xffff8080);
    }

    // The screen is already the running scene when the file is loaded into it, so effects and
    // actions are created under a live scene.
    Screen* loadScreen(const std::string& file) {
        Screen* screen = Screen::create();
        headless.start(screen);
        screen->load(file);
        return screen;
    }

    // Turns effects into short names that can be compared as one list, which checks their kinds,
    // number and order together. A simple effect is named by its fragment file, a light is
    // "light", and a null entry gives "none" instead of a crash.
    static std::vector<std::string> effectKinds(const std::vector<Effect*>& effects) {
        std::vector<std::string> kinds;
        for (Effect* effect : effects) {
            if (auto* simple = dynamic_cast<SimpleEffect*>(effect)) {
                kinds.push_back(simple->getFragmentFile());
            } else if (dynamic_cast<LightEffect*>(effect)) {
                kinds.push_back("light");
            } else {
                kinds.push_back(effect ? "other" : "none");
            }
        }
        return kinds;
    }

    // Looks at direct children and no deeper, in child order.
    static std::vector<LightEffect*> lightsUnder(engine::Node* node) {
        std::vector<LightEffect*> lights;
        for (engine::Node* child : node->getChildren()) {
            if (auto* light = dynamic_cast<LightEffect*>(child)) lights.push_back(light);
        }
        return lights;
    }
};

}  // namespace

// The casts would give null for plain sprites or labels, so this shows that the installed node
// makers were used for these two nodes.
TEST_F(SceneEffectsTest, SpritesAndLabelsOfSceneFilesCanCarryEffects) {
    Screen* screen = loadScreen("scenes/effects.xml");
    EXPECT_NE(dynamic_cast<EffectSprite*>(screen->getChildByPath("holder/button")), nullptr);
    EXPECT_NE(dynamic_cast<EffectLabel*>(screen->getChildByPath("holder/title")), nullptr);
}

// One file holds good and bad declarations. The button gets its two effects in declared order and
// the label gets its one, although two other targets and the unknown <glow> element are skipped
// with a log line.
TEST_F(SceneEffectsTest, DeclaredEffectsAttachAtOnceToTheirSpriteAndLabelTargets) {
    Screen* screen = loadScreen("scenes/effects.xml");
    auto* button = static_cast<EffectSprite*>(screen->getChildByPath("holder/button"));
    auto* title = static_cast<EffectLabel*>(screen->getChildByPath("holder/title"));
    EXPECT_EQ(effectKinds(button->getEffects()), (std::vector<std::string>{"shaders/green.frag", "light"}));
    EXPECT_EQ(effectKinds(title->getEffects()), (std::vector<std::string>{"shaders/green.frag"}));
    EXPECT_TRUE(log.contains("effect target 'plain' is no sprite or label; passed over"));
    EXPECT_TRUE(log.contains("effect target 'missing' is no sprite or label; passed over"));
    EXPECT_TRUE(log.contains("scenes/effects.xml:6: <effects>: unknown effect <glow>, skipped"));
}

// The light attached to the button is a clone and joins the declared light's parent, so both are
// found under the holder. The clone must have the same attributes and an action of its own under
// tag 0.
TEST_F(SceneEffectsTest, ALightReadsItsAttributesAndMovesWithItsDeclaringNode) {
    Screen* screen = loadScreen("scenes/effects.xml");
    engine::Node* holder = screen->getChildByPath("holder");
    // The declared light and the clone attached to the button.
    std::vector<LightEffect*> lights = lightsUnder(holder);
    ASSERT_EQ(lights.size(), 2u);
    for (LightEffect* light : lights) {
        EXPECT_EQ(light->getNormalMapPath(), "images/button_n.png");
        EXPECT_NE(light->getNormalMap(), nullptr);
        EXPECT_EQ(light->getPosition(), engine::Vec2(10, 20));
        EXPECT_FLOAT_EQ(light->getLightHeight(), 30);
        EXPECT_FLOAT_EQ(light->getLightCutoffRadius(), 120);
        EXPECT_FLOAT_EQ(light->getBrightness(), 1.5f);
        EXPECT_EQ(light->getLightColor(), engine::Color3B(255, 128, 0));
        EXPECT_EQ(light->getAmbientLightColor(), engine::Color3B(32, 32, 32));
        EXPECT_NE(light->getActionByTag(0), nullptr);
    }
    headless.advance(0.5f);
    // The light goes from x 10 to 30 in half a second, which is 40 points a second.
    EXPECT_NEAR(lights[1]->getPosition().x, 30, 1.5);
}

// The suffix goes before the "_n" ending and not at the end of the name: button_n.png becomes
// button-midres_n.png. It is set before the load, and the picture with that name has to exist by
// then.
TEST_F(SceneEffectsTest, TheNormalMapNameTakesTheResolutionSuffix) {
    writePicture("images/button-midres_n.png", 4, 4, 0xffff8080);
    kit::setResolutionSuffix("-midres");
    Screen* screen = loadScreen("scenes/effects.xml");
    std::vector<LightEffect*> lights = lightsUnder(screen->getChildByPath("holder"));
    ASSERT_FALSE(lights.empty());
    EXPECT_EQ(lights[0]->getNormalMapPath(), "images/button-midres_n.png");
    kit::setResolutionSuffix("");
}

// Loading leaves the waiting button without effects, and applying gives it both in declared order.
// Applying must not repeat what was attached during the load, so the other button still has two
// effects and not four.
TEST_F(SceneEffectsTest, DeferredEffectsWaitAndThenAttachToThePathsLookedUpNow) {
    // "later" asks to wait before its button exists, and the wait holds for its next effect too.
    Screen* screen = loadScreen("scenes/effects.xml");
    auto* button = static_cast<EffectSprite*>(screen->getChildByPath("later/button"));
    EXPECT_TRUE(button->getEffects().empty());

    screen->applyAllLoadedEffects();
    EXPECT_EQ(effectKinds(button->getEffects()), (std::vector<std::string>{"shaders/green.frag", "shaders/blue.frag"}));
    // Effects that attached at once are not attached again.
    auto* holderButton = static_cast<EffectSprite*>(screen->getChildByPath("holder/button"));
    EXPECT_EQ(holderButton->getEffects().size(), 2u);
}

// What waits is the target's path and not a pointer to the node found at load time. Here the old
// button is taken out after the load and another one with the same name is put in its place, and
// that one gets both effects.
TEST_F(SceneEffectsTest, DeferredTargetsAreFoundWhereverTheyAreWhenApplied) {
    Screen* screen = loadScreen("scenes/effects.xml");
    engine::Node* later = screen->getChildByPath("later");
    auto* old = static_cast<EffectSprite*>(screen->getChildByPath("later/button"));
    later->removeChild(old);
    EffectSprite* replacement = EffectSprite::createWithFilename("images/button.png");
    // The name is what makes the path "later/button" lead to this sprite.
    replacement->setName("button");
    later->addChild(replacement);

    screen->applyAllLoadedEffects();
    EXPECT_EQ(replacement->getEffects().size(), 2u);
}
