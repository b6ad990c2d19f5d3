/*
 * Checks how ScreenScene stacks popups above a main layer and keeps one shadow directly below the
 * top popup. The shadow hides the rest of the stack from touches, so the tests attach a
 * TouchCounter to several layers, tap, and see whose count went up. The scene must also notice
 * popups that leave the tree without popPopup(), and then move or hide the shadow accordingly.
 */
#include <gtest/gtest.h>

#include "HeadlessEngine.h"
#include "engine/actions/RemoveSelf.h"
#include "engine/director/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/nodes/Layer.h"
#include "engine/nodes/LayerColor.h"
#include "engine/view/HeadlessGLView.h"
#include "kit/ScreenScene.h"

using kit::ScreenScene;

namespace {

// A layer that claims every touch and counts them.
struct TouchCounter {
    explicit TouchCounter(engine::Node* owner) {
        auto* listener = engine::EventListenerTouchOneByOne::create();
        // A claimed touch goes no further, so one tap raises at most one counter, that of the
        // topmost listener reached.
        listener->setSwallowTouches(true);
        // Captures this, so the counter must stay at its address and exist for as long as touches
        // can arrive.
        listener->onTouchBegan = [this](engine::Touch*, engine::Event*) {
            ++touches;
            return true;
        };
        // With scene graph priority the listeners of nodes drawn on top are asked first, so a
        // change in z-order also changes who gets the touch.
        engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, owner);
    }
    int touches = 0;
};

class ScreenSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        main = engine::Layer::create();
        scene = ScreenScene::create(main);
        headless.start(scene);
    }

    // The counters claim a touch wherever it lands, so the position needs no conversion to design
    // points.
    void tap() {
        const int ids[] = {1};
        const float xs[] = {100};
        const float ys[] = {100};
        headless.view().handleTouchesBegin(1, ids, xs, ys);
        headless.view().handleTouchesEnd(1, ids, xs, ys);
        headless.frames(1);
    }

    // Built with the fixture, so the engine is running before SetUp() creates the first node.
    testsupport::HeadlessEngine headless;
    engine::Layer* main = nullptr;
    ScreenScene* scene = nullptr;
};

}  // namespace

TEST_F(ScreenSceneTest, TheShadowShowsWhilePopupsAreOpen) {
    EXPECT_EQ(scene->getMainLayer(), main);
    auto* named = engine::Layer::create();
    named->setName("PlayScene");
    // The scene takes over the name of its main layer.
    EXPECT_EQ(ScreenScene::create(named)->getName(), "PlayScene");
    EXPECT_FALSE(scene->getShadow()->isVisible());
    EXPECT_EQ(scene->getShadow()->getContentSize(), engine::Size(480, 320));

    engine::Node* first = engine::Layer::create();
    engine::Node* second = engine::Layer::create();
    scene->pushPopup(first);
    EXPECT_TRUE(scene->getShadow()->isVisible());
    scene->pushPopup(second);
    EXPECT_EQ(scene->getPopupCount(), 2u);
    EXPECT_EQ(scene->getTopPopup(), second);
    // The shadow moves with the stack: with two popups it lies above the first and below the
    // second.
    EXPECT_LT(first->getLocalZOrder(), scene->getShadow()->getLocalZOrder());
    EXPECT_LT(scene->getShadow()->getLocalZOrder(), second->getLocalZOrder());

    scene->popPopup();
    EXPECT_EQ(second->getParent(), nullptr);
    EXPECT_EQ(scene->getTopPopup(), first);
    // After the pop the shadow drops below the first popup but stays above the main layer, which
    // remains covered.
    EXPECT_LT(scene->getShadow()->getLocalZOrder(), first->getLocalZOrder());
    EXPECT_GT(scene->getShadow()->getLocalZOrder(), main->getLocalZOrder());
    scene->popPopup();
    EXPECT_FALSE(scene->getShadow()->isVisible());
    EXPECT_EQ(scene->getTopPopup(), nullptr);
    // Popping with nothing open does nothing; the count stays 0 and does not wrap around.
    scene->popPopup();
    EXPECT_EQ(scene->getPopupCount(), 0u);
}

TEST_F(ScreenSceneTest, OnlyTheTopPopupReceivesTouches) {
    TouchCounter mainTouches(main);
    tap();
    EXPECT_EQ(mainTouches.touches, 1);

    engine::Node* lower = engine::Layer::create();
    engine::Node* upper = engine::Layer::create();
    TouchCounter lowerTouches(lower);
    TouchCounter upperTouches(upper);
    scene->pushPopup(lower);
    scene->pushPopup(upper);
    tap();
    EXPECT_EQ(upperTouches.touches, 1);
    EXPECT_EQ(lowerTouches.touches, 0);
    // Still the one tap from before the popups: neither the lower popup nor the main layer saw
    // this one.
    EXPECT_EQ(mainTouches.touches, 1);

    scene->popPopup();
    tap();
    EXPECT_EQ(lowerTouches.touches, 1);
    scene->popPopup();
    tap();
    EXPECT_EQ(mainTouches.touches, 2);
}

TEST_F(ScreenSceneTest, TouchesBesideThePopupsButtonsStopAtTheShadow) {
    TouchCounter mainTouches(main);
    // A bare node has no listener, so nothing in the popup claims the tap and only the shadow can
    // keep it from the main layer.
    scene->pushPopup(engine::Node::create());
    tap();
    EXPECT_EQ(mainTouches.touches, 0);
}

TEST_F(ScreenSceneTest, PushingAPopupAgainMovesItToTheTop) {
    engine::Node* first = engine::Layer::create();
    engine::Node* second = engine::Layer::create();
    scene->pushPopup(first);
    scene->pushPopup(second);
    // The popup is already open, so it is moved and not entered twice: the count stays 2.
    scene->pushPopup(first);
    EXPECT_EQ(scene->getPopupCount(), 2u);
    EXPECT_EQ(scene->getTopPopup(), first);
    EXPECT_GT(first->getLocalZOrder(), second->getLocalZOrder());
}

TEST_F(ScreenSceneTest, APopupThatRemovedItselfIsForgotten) {
    engine::Node* first = engine::Layer::create();
    engine::Node* second = engine::Layer::create();
    scene->pushPopup(first);
    scene->pushPopup(second);
    // Leaves the tree without telling the scene. No frame runs before the next check, so
    // getTopPopup() has to notice by itself.
    second->removeFromParent();
    EXPECT_EQ(scene->getTopPopup(), first);
    // Must take away the first popup, not spend the call on the one already gone.
    scene->popPopup();
    EXPECT_EQ(first->getParent(), nullptr);
    EXPECT_FALSE(scene->getShadow()->isVisible());
}

TEST_F(ScreenSceneTest, APopupThatRemovesItselfLeavesTheTouchesToTheOneBelowThenToTheMainLayer) {
    TouchCounter mainTouches(main);
    engine::Node* lower = engine::Layer::create();
    engine::Node* upper = engine::Layer::create();
    TouchCounter lowerTouches(lower);
    scene->pushPopup(lower);
    scene->pushPopup(upper);

    upper->removeFromParent();
    EXPECT_EQ(scene->getPopupCount(), 1u);
    tap();
    EXPECT_EQ(lowerTouches.touches, 1);

    // The action removes the popup during the next frame. No pop follows, so the shadow has to
    // hide within that frame.
    lower->runAction(engine::RemoveSelf::create());
    headless.frames(1);
    EXPECT_FALSE(scene->getShadow()->isVisible());
    tap();
    EXPECT_EQ(mainTouches.touches, 1);
}

// Uses no fixture, as ScreenSceneTest would already create a scene with a main layer.
TEST(ScreenScene, NeedsAMainLayer) {
    testsupport::HeadlessEngine headless;
    EXPECT_EQ(ScreenScene::create(nullptr), nullptr);
}
