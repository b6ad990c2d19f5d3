/*
 * Checks how menus turn touches into selected and activated items, and how the item kinds show
 * their state. The menu tests share a fixture with two items in a running scene, whose callback
 * notes the sender in activated; a simulated finger presses, moves and lifts at world points. The
 * item tests need no scene and call selected(), unselected(), activate() and setEnabled()
 * directly. Touches arrive in the order press, move, lift, and the callback is expected after the
 * lift.
 */
#include <gtest/gtest.h>

#include <functional>

#include "Finger.h"
#include "HeadlessEngine.h"
#include "engine/files/FileUtils.h"
#include "engine/label/Label.h"
#include "engine/menu/Menu.h"
#include "engine/menu/MenuItemLabel.h"
#include "engine/menu/MenuItemSprite.h"
#include "engine/nodes/Scene.h"
#include "engine/renderer/Texture2D.h"
#include "engine/sprites/Sprite.h"
#include "engine/ui/ScrollView.h"

namespace {

using engine::Menu;
using engine::MenuItem;
using engine::MenuItemSprite;
using engine::Vec2;

// An opaque white image of side x side pixels with four bytes each. The cast comes first so that
// the whole product is computed as size_t.
engine::Sprite* square(int side) {
    return engine::Sprite::createWithTexture(engine::Texture2D::createWithRgba(
        side, side, std::vector<uint8_t>(static_cast<std::size_t>(side) * side * 4, 255)));
}

class MenuTest : public ::testing::Test {
protected:
    MenuTest() {
        scene = engine.start();
        // Two 20 x 20 items centred at (50, 50) and (100, 50) in the world, inside a menu placed at (10, 10).
        auto record = [this](engine::Ref* sender) { activated.push_back(static_cast<MenuItem*>(sender)); };
        left = MenuItemSprite::create(square(20), square(20), nullptr, record);
        right = MenuItemSprite::create(square(20), nullptr, nullptr, record);
        left->setPosition(40, 40);
        right->setPosition(90, 40);
        menu = Menu::createWithItems({left, right});
        menu->setPosition(10, 10);
        scene->addChild(menu);
        // A first frame settles the scene before touches arrive, and leaves the menu owned by the
        // scene rather than by the autorelease pool.
        engine.frames(1);
    }

    testsupport::HeadlessEngine engine;
    engine::Scene* scene = nullptr;
    Menu* menu = nullptr;
    MenuItemSprite* left = nullptr;
    MenuItemSprite* right = nullptr;
    std::vector<MenuItem*> activated;
    testsupport::Finger finger;
};

}  // namespace

TEST_F(MenuTest, AnItemIsSelectedWhilePressedAndActivatedWhenReleasedOnIt) {
    struct Case {
        const char* what;
        Vec2 press;
        Vec2 moveTo;
        MenuItem* selectedAfterMove;
        std::vector<MenuItem*> activated;
    };
    // The left item covers x 40 to 60 and the right one 90 to 110, both y 40 to 60, with edges
    // included. Selection follows the finger from item to item, but a touch that begins on no
    // item, as at x 75, selects nothing later either.
    const std::vector<Case> cases = {
        {"tap on the left item", {50, 50}, {52, 48}, left, {left}},
        {"tap at the right item's edge", {110, 60}, {110, 60}, right, {right}},
        {"moved off before lifting", {50, 50}, {200, 200}, nullptr, {}},
        {"moved from one item onto the other", {50, 50}, {100, 50}, right, {right}},
        {"started between the items", {75, 50}, {100, 50}, nullptr, {}},
    };
    for (const auto& c : cases) {
        // The fixture's record is shared by the cases, so it is emptied for each of them.
        activated.clear();
        finger.press(c.press);
        finger.move(c.moveTo);
        EXPECT_EQ(menu->getSelectedItem(), c.selectedAfterMove) << c.what;
        if (c.selectedAfterMove) {
            EXPECT_TRUE(c.selectedAfterMove->isSelected()) << c.what;
        }
        finger.lift(c.moveTo);
        EXPECT_EQ(activated, c.activated) << c.what;
        EXPECT_FALSE(left->isSelected()) << c.what;
        EXPECT_FALSE(right->isSelected()) << c.what;
    }
}

TEST_F(MenuTest, DisabledOrHiddenItemsAndDisabledMenusIgnoreTouches) {
    struct Case {
        const char* what;
        std::function<void()> setUp;
    };
    const Case cases[] = {
        {"disabled item", [this] { left->setEnabled(false); }},
        {"hidden item", [this] { left->setVisible(false); }},
        {"disabled menu", [this] { menu->setEnabled(false); }},
        {"hidden menu", [this] { menu->setVisible(false); }},
    };
    for (const auto& c : cases) {
        // What a case switches off stays off, so all four switches are put back first; otherwise a
        // later case could pass because of an earlier one.
        left->setEnabled(true);
        left->setVisible(true);
        menu->setEnabled(true);
        menu->setVisible(true);
        c.setUp();
        finger.press({50, 50});
        EXPECT_FALSE(left->isSelected()) << c.what;
        finger.lift({50, 50});
        EXPECT_TRUE(activated.empty()) << c.what;
    }
}

TEST_F(MenuTest, DisablingTheMenuDuringATouchCancelsIt) {
    finger.press({50, 50});
    ASSERT_TRUE(left->isSelected());
    menu->setEnabled(false);
    // The item loses its selection at once, without waiting for the finger, and the lift that
    // follows no longer activates it.
    EXPECT_FALSE(left->isSelected());
    finger.lift({50, 50});
    EXPECT_TRUE(activated.empty());
}

TEST_F(MenuTest, ACallbackMayRemoveTheMenu) {
    left->setCallback([this](engine::Ref* sender) {
        activated.push_back(static_cast<MenuItem*>(sender));
        // Removes the menu while the touch is still being handled and the item's own callback is
        // running. The scene gives up its reference here, so the rest of the test does not touch
        // menu or its items again.
        menu->removeFromParent();
    });
    finger.tap({50, 50});
    engine.frames(1);
    EXPECT_EQ(activated.size(), 1u);
    // The same spot holds no item any more, so the count must stay at 1.
    finger.tap({50, 50});
    EXPECT_EQ(activated.size(), 1u);
}

TEST_F(MenuTest, ItemsClippedByAScrollViewCannotBePressed) {
    // A 200 x 50 window at the bottom of the screen shows the left item (y 40 to 60) up to y = 50.
    menu->retain();
    menu->removeFromParent();
    auto* view = engine::ScrollView::create({200, 50});
    view->addChild(menu);
    menu->release();
    scene->addChild(view);
    engine.frames(1);
    struct Case {
        const char* what;
        bool clipping;
        Vec2 point;
        std::vector<MenuItem*> activated;
    };
    // Both points lie on the left item; y 55 is above the view's height of 50, so it counts only
    // while clipping is off.
    const Case cases[] = {
        {"shown part", true, {50, 45}, {left}},
        {"clipped part", true, {50, 55}, {}},
        {"clipping off", false, {50, 55}, {left}},
    };
    for (const auto& c : cases) {
        activated.clear();
        view->setClippingEnabled(c.clipping);
        finger.tap(c.point);
        EXPECT_EQ(activated, c.activated) << c.what;
    }
}

TEST(MenuItemSprite, ShowsTheImageOfItsState) {
    testsupport::HeadlessEngine engine;
    engine::Sprite* normal = square(10);
    engine::Sprite* selected = square(10);
    engine::Sprite* disabled = square(10);
    auto* item = MenuItemSprite::create(normal, selected, disabled);
    EXPECT_EQ(item->getContentSize(), engine::Size(10, 10));
    struct Step {
        const char* what;
        std::function<void()> change;
        engine::Node* shown;
    };
    // The steps run in order on the same item, each starting from the state the one before left.
    // Exactly one of the three images may be visible after each.
    const Step steps[] = {
        {"normal", [] {}, normal},
        {"selected", [item] { item->selected(); }, selected},
        {"unselected", [item] { item->unselected(); }, normal},
        {"disabled", [item] { item->setEnabled(false); }, disabled},
        {"enabled", [item] { item->setEnabled(true); }, normal},
    };
    for (const auto& step : steps) {
        step.change();
        for (engine::Node* image : std::initializer_list<engine::Node*>{normal, selected, disabled}) {
            EXPECT_EQ(image->isVisible(), image == step.shown) << step.what;
        }
    }
    auto* plain = MenuItemSprite::create(square(10));
    // With no image for the selected state, the normal one has to stay visible.
    plain->selected();
    EXPECT_TRUE(plain->getNormalImage()->isVisible());
    EXPECT_EQ(MenuItemSprite::create(nullptr), nullptr);
}

TEST(MenuItem, ActivationRunsTheCallbackOnlyWhileEnabled) {
    testsupport::HeadlessEngine engine;
    int calls = 0;
    auto* item = MenuItem::create([&calls](engine::Ref*) { ++calls; });
    item->activate();
    item->setEnabled(false);
    item->activate();
    // The first activation counted, the one while disabled did not.
    EXPECT_EQ(calls, 1);
    item->setEnabled(true);
    item->selected();
    // Disabling a selected item also ends its selection, so it cannot come back still pressed.
    item->setEnabled(false);
    EXPECT_FALSE(item->isSelected());
}

TEST(MenuItemLabel, GrowsWhileSelectedGreysWhileDisabledAndFitsItsText) {
    testsupport::HeadlessEngine engine;
    engine::FileUtils::getInstance()->setAssetRootPath(BRIVO_FIXTURES);
    engine::Label* label = engine::Label::createWithBMFont("fonts/tiny.fnt", "AB");
    auto* item = engine::MenuItemLabel::create(label);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->getContentSize(), label->getContentSize());
    // A scale other than 1 shows that selecting multiplies the item's own scale, and that
    // unselecting returns to 2 and not to 1.
    item->setScale(2);
    item->selected();
    EXPECT_FLOAT_EQ(item->getScale(), 2 * engine::MenuItemLabel::SELECTED_SCALE);
    item->unselected();
    EXPECT_FLOAT_EQ(item->getScale(), 2);

    // A colour other than the default shows that enabling restores the label's earlier colour. In
    // between, selecting the disabled item does nothing.
    label->setColor({10, 20, 30});
    item->setEnabled(false);
    EXPECT_EQ(label->getColor(), item->getDisabledColor());
    item->selected();
    EXPECT_FALSE(item->isSelected());
    item->setEnabled(true);
    EXPECT_EQ(label->getColor(), engine::Color3B(10, 20, 30));

    // The item takes its size from the label, so a new text must go through the item for both to
    // match.
    item->setString("ABAB");
    EXPECT_EQ(label->getString(), "ABAB");
    EXPECT_EQ(item->getContentSize(), label->getContentSize());
    EXPECT_EQ(engine::MenuItemLabel::create(nullptr), nullptr);
    // The asset root was set on a singleton, which would carry it into later tests.
    engine::FileUtils::destroyInstance();
}
