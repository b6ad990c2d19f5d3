#include "KitFixture.h"
#include "kit/EffectsHooks.h"

using kittest::ProbeScreen;

namespace {

class EffectsHooksTest : public kittest::KitFixture {};

}  // namespace

TEST_F(EffectsHooksTest, EffectsGoToTheInstalledLoaderWithTheirDeclaringNode) {
    std::vector<std::string> seen;
    std::vector<engine::Node*> applied;
    kit::setEffectsHooks(
        [&seen](engine::Node* declaring, const pugi::xml_node& effects, const std::string& location) {
            seen.push_back(declaring->getName() + " " + effects.first_child().name() + " " + location);
        },
        [&applied](engine::Node* root) { applied.push_back(root); });

    ProbeScreen* screen = startScreen();
    screen->load("scenes/effects.xml");
    EXPECT_EQ(seen, (std::vector<std::string>{"lightHolderShuffle light scenes/effects.xml:4"}));
    // Effects declarations are no nodes.
    EXPECT_EQ(screen->getChildByPath("lightHolderShuffle")->getChildrenCount(), 1u);

    screen->applyAllLoadedEffects();
    EXPECT_EQ(applied, (std::vector<engine::Node*>{screen}));
}

TEST_F(EffectsHooksTest, WithoutEffectsCodeTheDeclarationsAreLoggedAndSkipped) {
    ProbeScreen* screen = startScreen();
    screen->load("scenes/effects.xml");
    screen->applyAllLoadedEffects();
    EXPECT_TRUE(log.contains("scenes/effects.xml:4: <effects>: skipped, no effects are available"));
    EXPECT_NE(screen->getChildByPath("lightHolderShuffle/button"), nullptr);
}
