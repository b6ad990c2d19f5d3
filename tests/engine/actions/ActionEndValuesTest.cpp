/*
 * Runs actions on a node in a headless scene and checks where they end, how they move on the way,
 * and which of them can be reversed. SetUp gives the node a known position, scale, rotation,
 * opacity and colour, and the expected values are worked out from these. Tests then advance the
 * engine by frames or seconds and read the node. Ease curves are also checked directly through
 * tween, without a node or frames.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "HeadlessEngine.h"
#include "engine/actions/EaseBackOut.h"
#include "engine/actions/EaseIn.h"
#include "engine/actions/EaseInOut.h"
#include "engine/actions/EaseOut.h"
#include "engine/actions/FadeIn.h"
#include "engine/actions/FadeOut.h"
#include "engine/actions/FadeTo.h"
#include "engine/actions/Hide.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/RotateBy.h"
#include "engine/actions/RotateTo.h"
#include "engine/actions/ScaleBy.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Show.h"
#include "engine/actions/TintTo.h"
#include "engine/actions/ToggleVisibility.h"
#include "engine/nodes/Node.h"
#include "engine/nodes/Scene.h"

using engine::Node;
using engine::Vec2;

namespace {

// A node in a running scene, started from a known state the actions change.
struct ActionFixture : ::testing::Test {
    // Also called by hand to begin again with a new scene and a new node, so it must set every
    // property that a case relies on.
    void SetUp() override {
        scene = engine.start();
        node = Node::create();
        node->setPosition(10, 20);
        node->setScale(2);
        node->setRotation(30);
        node->setOpacity(100);
        node->setColor({10, 20, 30});
        scene->addChild(node);
    }
    testsupport::HeadlessEngine engine;
    engine::Scene* scene = nullptr;
    Node* node = nullptr;
};

// Holds a function that makes the action and not the action itself, so each one is created when
// its case runs and no earlier frame can release it.
struct EndCase {
    const char* name;
    std::function<engine::FiniteTimeAction*()> make;
    std::function<bool(const Node&)> atEnd;
};

// Durations chosen so that their float frame sums miss the exact value.
const float DURATION = 0.7f;
// Seven of these steps make up DURATION.
const float DT = 0.1f;

}  // namespace

// The end checks compare with ==, so an action must set its exact target on the last frame and not
// whatever the summed float time gives.
TEST_F(ActionFixture, EveryActionEndsExactlyOnItsTargetAfterItsDuration) {
    // Relative actions count from the SetUp state: MoveBy goes from 10, 20 to 15, 15, ScaleBy from
    // 2 to 2 * 1.5 = 3 and RotateBy from 30 to 30 - 90 = -60. RotateTo turns the short way but
    // must still end on 300 as given, not on the equal angle -60.
    const EndCase cases[] = {
        {"MoveTo", [] { return engine::MoveTo::create(DURATION, Vec2(123.4f, -5.6f)); },
         [](const Node& n) { return n.getPosition() == Vec2(123.4f, -5.6f); }},
        {"MoveBy", [] { return engine::MoveBy::create(DURATION, Vec2(5, -5)); },
         [](const Node& n) { return n.getPosition() == Vec2(15, 15); }},
        {"ScaleTo", [] { return engine::ScaleTo::create(DURATION, 0.3f, 0.7f); },
         [](const Node& n) { return n.getScaleX() == 0.3f && n.getScaleY() == 0.7f; }},
        {"ScaleBy", [] { return engine::ScaleBy::create(DURATION, 1.5f); },
         [](const Node& n) { return n.getScaleX() == 3 && n.getScaleY() == 3; }},
        {"RotateTo the short way", [] { return engine::RotateTo::create(DURATION, 300); },
         [](const Node& n) { return n.getRotation() == 300; }},
        {"RotateBy", [] { return engine::RotateBy::create(DURATION, -90); },
         [](const Node& n) { return n.getRotation() == -60; }},
        {"FadeTo", [] { return engine::FadeTo::create(DURATION, 17); },
         [](const Node& n) { return n.getOpacity() == 17; }},
        {"FadeIn", [] { return engine::FadeIn::create(DURATION); },
         [](const Node& n) { return n.getOpacity() == 255; }},
        {"FadeOut", [] { return engine::FadeOut::create(DURATION); },
         [](const Node& n) { return n.getOpacity() == 0; }},
        {"TintTo", [] { return engine::TintTo::create(DURATION, 200, 100, 0); },
         [](const Node& n) { return n.getColor() == engine::Color3B(200, 100, 0); }},
        {"EaseIn", [] { return engine::EaseIn::create(engine::MoveTo::create(DURATION, Vec2(50, 50)), 2.5f); },
         [](const Node& n) { return n.getPosition() == Vec2(50, 50); }},
        {"EaseOut", [] { return engine::EaseOut::create(engine::MoveTo::create(DURATION, Vec2(50, 50)), 3); },
         [](const Node& n) { return n.getPosition() == Vec2(50, 50); }},
        {"EaseInOut", [] { return engine::EaseInOut::create(engine::MoveTo::create(DURATION, Vec2(50, 50)), 2); },
         [](const Node& n) { return n.getPosition() == Vec2(50, 50); }},
        {"EaseBackOut", [] { return engine::EaseBackOut::create(engine::MoveTo::create(DURATION, Vec2(50, 50))); },
         [](const Node& n) { return n.getPosition() == Vec2(50, 50); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case starts from the same state; otherwise the node would still be at the end of
        // the case before, and the three plain eases share the target 50, 50.
        SetUp();
        auto* action = c.make();
        node->runAction(action);
        // Six frames come to 0.6 s of 0.7 s, so the action must still be running. The seventh must
        // finish it and remove it from the node, even if the float sum falls a little short.
        engine.frames(6, DT);
        EXPECT_FALSE(c.atEnd(*node)) << "ended a frame early";
        EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
        engine.frames(1, DT);
        EXPECT_TRUE(c.atEnd(*node));
        EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    }
}

// Both actions run for a second, and 15 frames at the default step are a quarter of that: x is 10
// + 25 = 35 and opacity is 100 + (200 - 100) / 4 = 125.
TEST_F(ActionFixture, IntervalActionsInterpolateLinearlyOnTheWay) {
    node->runAction(engine::MoveBy::create(1, Vec2(100, 0)));
    node->runAction(engine::FadeTo::create(1, 200));
    engine.frames(15);
    EXPECT_NEAR(node->getPositionX(), 35, 1e-3f);
    EXPECT_EQ(node->getOpacity(), 125);
}

// Each move adds its own share to the position instead of setting it from its own start, or the
// later one would wipe out the other. After half a second x is 10 + 15 = 25 and y is 20 + 10 = 30;
// after that the longer move goes on alone to x 40.
TEST_F(ActionFixture, MovesRunningTogetherAddUp) {
    node->runAction(engine::MoveBy::create(1, Vec2(30, 0)));
    node->runAction(engine::MoveBy::create(0.5f, Vec2(0, 10)));
    engine.advance(0.5f);
    EXPECT_NEAR(node->getPositionX(), 25, 1e-3f);
    EXPECT_NEAR(node->getPositionY(), 30, 1e-3f);
    engine.advance(0.5f);
    EXPECT_NEAR(node->getPositionX(), 40, 1e-3f);
    EXPECT_NEAR(node->getPositionY(), 30, 1e-3f);
}

// The node moves from x 10 to 110. At 0.7 of the way through the time it is already beyond 110,
// and it must still come back to exactly 110.
TEST_F(ActionFixture, OvershootingEasesGoPastTheTargetOnTheWay) {
    node->runAction(engine::EaseBackOut::create(engine::MoveTo::create(1, Vec2(110, 20))));
    engine.advance(0.7f);
    EXPECT_GT(node->getPositionX(), 110);
    engine.advance(0.3f);
    EXPECT_EQ(node->getPosition(), Vec2(110, 20));
}

TEST_F(ActionFixture, RotateToTurnsTheShortWayRound) {
    node->runAction(engine::RotateTo::create(1, 300));
    // Half of the one second: half of -90 is -45, and 30 - 45 = -15. The long way round would give
    // 165 here.
    engine.frames(30);
    // From 30 to 300 the short way is 90 degrees anticlockwise.
    EXPECT_NEAR(node->getRotation(), -15, 1e-3f);
}

// With rate 2 and a quarter of the time gone, EaseIn gives 0.25 squared = 0.0625 and EaseOut the
// square root, 0.5. EaseInOut eases in over its first half: (2 * 0.25) squared, halved, is 0.125.
// All three must keep 0 and 1 where they are, so that the inner action starts and ends in the
// right place.
TEST_F(ActionFixture, EaseCurvesShapeTheProgress) {
    struct Case {
        const char* name;
        std::function<engine::ActionEase*(engine::ActionInterval*)> wrap;
        float atQuarter;
    };
    const Case cases[] = {
        {"EaseIn 2", [](auto* inner) { return engine::EaseIn::create(inner, 2); }, 0.0625f},
        {"EaseOut 2", [](auto* inner) { return engine::EaseOut::create(inner, 2); }, 0.5f},
        {"EaseInOut 2", [](auto* inner) { return engine::EaseInOut::create(inner, 2); }, 0.125f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto* ease = c.wrap(engine::MoveBy::create(1, Vec2(100, 0)));
        EXPECT_NEAR(ease->tween(0.25f), c.atQuarter, 1e-5f);
        EXPECT_NEAR(ease->tween(0), 0, 1e-6f);
        EXPECT_NEAR(ease->tween(1), 1, 1e-6f);
    }
    auto* back = engine::EaseBackOut::create(engine::MoveBy::create(1, Vec2(100, 0)));
    EXPECT_GT(back->tween(0.7f), 1.0f) << "back-out overshoots before settling";
}

// Each case starts from the opposite visibility, so an action that does nothing fails. One frame
// is enough to apply it and to remove it from the node.
TEST_F(ActionFixture, InstantVisibilityActionsApplyOnTheirFirstFrame) {
    struct Case {
        const char* name;
        std::function<engine::FiniteTimeAction*()> make;
        bool startVisible;
        bool endVisible;
    };
    const Case cases[] = {
        {"Hide", [] { return engine::Hide::create(); }, true, false},
        {"Show", [] { return engine::Show::create(); }, false, true},
        {"ToggleVisibility on", [] { return engine::ToggleVisibility::create(); }, false, true},
        {"ToggleVisibility off", [] { return engine::ToggleVisibility::create(); }, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        node->setVisible(c.startVisible);
        node->runAction(c.make());
        engine.frames(1);
        EXPECT_EQ(node->isVisible(), c.endVisible);
        EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    }
}

// Each action is run as a clone and then undone by the reverse of the original, which itself never
// runs, so reverse must work from the action's own values. Scale goes 2, 8, 2 and rotation 30, 75,
// 30. The node is not reset between them, so an error in one remains visible in the checks at the
// end.
TEST_F(ActionFixture, ReversibleActionsUndoThemselves) {
    auto* move = engine::MoveBy::create(0.5f, Vec2(30, -10));
    auto* scale = engine::ScaleBy::create(0.5f, 4);
    auto* rotate = engine::RotateBy::create(0.5f, 45);
    std::vector<engine::FiniteTimeAction*> actions{move, scale, rotate};
    for (auto* action : actions) action->retain();  // outlive the frames' autorelease drains
    for (auto* action : actions) {
        node->runAction(action->clone());
        engine.advance(0.5f);
        node->runAction(action->reverse());
        engine.advance(0.5f);
        // Gives back the retain taken above, once both the clone and the reverse have been made
        // from this action.
        action->release();
    }
    EXPECT_EQ(node->getPosition(), Vec2(10, 20));
    EXPECT_FLOAT_EQ(node->getScale(), 2);
    EXPECT_FLOAT_EQ(node->getRotation(), 30);
}

// An action with an absolute target does not know where it started, so reverse returns null and
// callers must check for that. ScaleBy by 0 has none either, as no factor brings a scale back from
// 0. FadeIn does have a reverse, although FadeTo has none.
TEST_F(ActionFixture, AbsoluteActionsHaveNoReverse) {
    EXPECT_EQ(engine::MoveTo::create(1, Vec2(1, 1))->reverse(), nullptr);
    EXPECT_EQ(engine::ScaleTo::create(1, 2)->reverse(), nullptr);
    EXPECT_EQ(engine::ScaleBy::create(1, 0)->reverse(), nullptr);
    EXPECT_EQ(engine::FadeTo::create(1, 2)->reverse(), nullptr);
    EXPECT_NE(engine::FadeIn::create(1)->reverse(), nullptr);
}
