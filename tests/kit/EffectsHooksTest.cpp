/*
 * Checks the hooks through which scene loading hands effects declarations, and the making of
 * sprites and labels, to separate effects code. Hooks and makers must be installed before a screen
 * loads its file, because they are called during loading. The tests use recording lambdas and
 * marked subclasses in place of real effects code, then look at the calls received and at the
 * types in the node tree. One test installs nothing and expects the scene to load all the same.
 */
#include "KitFixture.h"
#include "engine/label/Label.h"
#include "engine/sprites/Sprite.h"
#include "engine/sprites/SpriteFrame.h"
#include "kit/EffectsHooks.h"
#include "kit/ImageManager.h"

using kittest::ProbeScreen;

namespace {

class EffectsHooksTest : public kittest::KitFixture {};

// Stand-ins for the effects code's own classes.
class MarkedSprite : public engine::Sprite {
public:
    static MarkedSprite* create() {
        auto* sprite = new MarkedSprite();
        // Starts without texture or area; the loader has to give the sprite its image after making
        // it.
        sprite->initWithTexture(nullptr, engine::Rect::ZERO, false);
        sprite->autorelease();
        return sprite;
    }
};

class MarkedLabel : public engine::Label {
public:
    // Has the signature the label maker needs, so its address can be passed directly.
    static MarkedLabel* create(const std::string& font, const std::string& text, engine::TextHAlignment alignment,
                               float lineWidth) {
        auto* label = new MarkedLabel();
        label->initWithBMFont(font, text, alignment, lineWidth);
        label->autorelease();
        return label;
    }
};

}  // namespace

TEST_F(EffectsHooksTest, EffectsGoToTheInstalledLoaderWithTheirDeclaringNode) {
    // The hooks fill both lists by reference in call order, so comparing a whole list also checks
    // how often a hook ran.
    std::vector<std::string> seen;
    std::vector<engine::Node*> applied;
    kit::setEffectsHooks(
        [&seen](engine::Node* declaring, const pugi::xml_node& effects, const std::string& location) {
            // Joins the three things the loader passes on: the node holding the declaration, the
            // first effect inside it, and the file with its line.
            seen.push_back(declaring->getName() + " " + effects.first_child().name() + " " + location);
        },
        [&applied](engine::Node* root) { applied.push_back(root); });

    ProbeScreen* screen = startScreen();
    screen->load("scenes/effects.xml");
    EXPECT_EQ(seen, (std::vector<std::string>{"lightHolderShuffle light scenes/effects.xml:4"}));
    // Effects declarations are no nodes.
    EXPECT_EQ(screen->getChildByPath("lightHolderShuffle")->getChildrenCount(), 1u);

    screen->applyAllLoadedEffects();
    // The second hook runs once for the whole screen and gets the screen itself as root, not the
    // node that declared the effects.
    EXPECT_EQ(applied, (std::vector<engine::Node*>{screen}));
}

TEST_F(EffectsHooksTest, WithoutEffectsCodeTheDeclarationsAreLoggedAndSkipped) {
    ProbeScreen* screen = startScreen();
    screen->load("scenes/effects.xml");
    screen->applyAllLoadedEffects();
    EXPECT_TRUE(log.contains("scenes/effects.xml:4: <effects>: skipped, no effects are available"));
    // Skipping the declaration must not cost the rest of the scene: its sibling button is still
    // there.
    EXPECT_NE(screen->getChildByPath("lightHolderShuffle/button"), nullptr);
}

TEST_F(EffectsHooksTest, SpritesAndLabelsOfSceneFilesAreMadeByTheInstalledMakers) {
    kit::setEffectsNodeMakers([] { return MarkedSprite::create(); }, &MarkedLabel::create);
    // Loaded before the scene, because the "letter" sprite takes its frame from this atlas.
    kit::ImageManager::getInstance()->loadAtlas("images/play.plist", "play-images");
    ProbeScreen* screen = startScreen();
    screen->load("scenes/widgets.xml");

    // The paths include the state images of menu buttons, which have to come from the sprite maker
    // just like free-standing sprites.
    for (const char* path : {"logo", "letter", "lost", "menu/back/normal", "menu/btnCredits/selected"}) {
        EXPECT_NE(dynamic_cast<MarkedSprite*>(screen->getChildByPath(path)), nullptr) << path;
    }
    // The maker gave an empty area, so a size of 2 by 2 proves that the image was set afterwards.
    EXPECT_EQ(screen->getChildByPath("logo")->getContentSize(), engine::Size(2, 2));
    // Compares pointers: the sprite must use the very frame the image manager holds, not an equal
    // copy.
    EXPECT_EQ(static_cast<engine::Sprite*>(screen->getChildByPath("letter"))->getSpriteFrame(),
              kit::ImageManager::getInstance()->getSpriteFrame("play-images::letter-bg.png"));
    auto* title = dynamic_cast<MarkedLabel*>(screen->getChildByPath("title"));
    ASSERT_NE(title, nullptr);
    EXPECT_TRUE(title->hasFont());
    EXPECT_EQ(title->getHorizontalAlignment(), engine::TextHAlignment::CENTER);
    EXPECT_NE(dynamic_cast<MarkedLabel*>(screen->getChildByPath("menu/option1/label")), nullptr);
}
