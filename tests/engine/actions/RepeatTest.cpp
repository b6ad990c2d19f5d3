/*
 * Checks the actions that wrap another one: a counted repeat, an endless repeat and a change of
 * speed. The fixture supplies a node and a tick counter, and a helper builds a timed round that
 * ends by raising the counter. Tests pass time in chosen amounts, often in one frame longer than a
 * round, to see that the surplus is not lost.
 */
#include <gtest/gtest.h>

#include "HeadlessEngine.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/Repeat.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Speed.h"
#include "engine/nodes/Node.h"
#include "engine/nodes/Scene.h"

using engine::CallFunc;
using engine::DelayTime;
using engine::Node;
using engine::Sequence;
using engine::Vec2;

namespace {

struct RepeatFixture : ::testing::Test {
    void SetUp() override {
        scene = engine.start();
        node = Node::create();
        scene->addChild(node);
    }
    // The tick comes after the delay, so a round counts only once its time has fully passed.
    engine::ActionInterval* tickEvery(float seconds) {
        return Sequence::create(DelayTime::create(seconds), CallFunc::create([this] { ++ticks; }));
    }
    testsupport::HeadlessEngine engine;
    engine::Scene* scene = nullptr;
    Node* node = nullptr;
    int ticks = 0;
};

}  // namespace

TEST_F(RepeatFixture, RepeatRunsTheGivenNumberOfRoundsThenStops) {
    node->runAction(engine::Repeat::create(tickEvery(0.25f), 3));
    engine.advance(0.5f);
    EXPECT_EQ(ticks, 2);
    // Time for 8 more rounds, of which just the third is left to run.
    engine.advance(2);
    EXPECT_EQ(ticks, 3);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(RepeatFixture, RepeatedMovesAddUpExactly) {
    node->runAction(engine::Repeat::create(engine::MoveBy::create(0.1f, Vec2(1, 2)), 4));
    // A single frame of 1 s covers all four 0.1 s rounds, giving 4 x (1, 2) = (4, 8) with no
    // rounding error.
    engine.frames(1, 1);
    EXPECT_EQ(node->getPosition(), Vec2(4, 8));
}

TEST_F(RepeatFixture, RepeatForeverNeverFinishesAndCatchesUpOnLongFrames) {
    node->runAction(engine::RepeatForever::create(tickEvery(0.1f)));
    engine.frames(1, 0.35f);
    EXPECT_EQ(ticks, 3);
    engine.frames(1, 0.05f);
    EXPECT_EQ(ticks, 4) << "the 0.05 s left over from the long frame carried into this one";
    // 10 s hold 100 rounds of 0.1 s, on top of the 4 already counted.
    engine.advance(10);
    EXPECT_EQ(ticks, 104);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
}

// A round without duration uses up no time, so catching up as above would have no end; one round
// per frame is the rule.
TEST_F(RepeatFixture, RepeatForeverOfAnInstantSequenceRunsOncePerFrame) {
    node->runAction(engine::RepeatForever::create(Sequence::create(CallFunc::create([this] { ++ticks; }))));
    engine.frames(5);
    EXPECT_EQ(ticks, 5);
}

TEST_F(RepeatFixture, NullInnerActionsGiveNoRepeat) {
    EXPECT_EQ(engine::Repeat::create(nullptr, 2), nullptr);
    EXPECT_EQ(engine::RepeatForever::create(nullptr), nullptr);
}

TEST_F(RepeatFixture, SpeedScalesTimeAndMayChangeWhileRunning) {
    auto* speed = engine::Speed::create(engine::MoveBy::create(1, Vec2(100, 0)), 2);
    node->runAction(speed);
    // Twice the speed for 0.25 s covers half the move. At half speed each later 0.5 s adds a
    // quarter: 50, 75, 100.
    engine.advance(0.25f);
    EXPECT_NEAR(node->getPositionX(), 50, 1e-3f);
    speed->setSpeed(0.5f);
    engine.advance(0.5f);
    EXPECT_NEAR(node->getPositionX(), 75, 1e-3f);
    engine.advance(0.5f);
    EXPECT_FLOAT_EQ(node->getPositionX(), 100);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(engine::Speed::create(nullptr, 1), nullptr);
}
