/*
 * Checks that a sequence runs its steps in order, each at its moment, and that a spawn runs its
 * actions side by side. The fixture offers callbacks that append a label to a journal, so tests
 * can read back which steps ran and in what order. Positions of the node show how much time each
 * move received. Frame lengths are chosen to land exactly on a step's end or to jump far past it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HeadlessEngine.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "engine/nodes/Node.h"
#include "engine/nodes/Scene.h"

using engine::CallFunc;
using engine::DelayTime;
using engine::MoveBy;
using engine::MoveTo;
using engine::Node;
using engine::Sequence;
using engine::Vec2;

namespace {

struct SequenceFixture : ::testing::Test {
    void SetUp() override {
        scene = engine.start();
        node = Node::create();
        scene->addChild(node);
    }
    // The label is captured by value, since the string passed in is gone by the time the callback
    // runs.
    CallFunc* mark(const std::string& label) {
        return CallFunc::create([this, label] { journal.push_back(label); });
    }
    testsupport::HeadlessEngine engine;
    engine::Scene* scene = nullptr;
    Node* node = nullptr;
    std::vector<std::string> journal;
};

}  // namespace

// A null in the middle does not end the list: the move behind it still counts, so 0.5 + 0.25 =
// 0.75 s from two steps.
TEST_F(SequenceFixture, DurationIsTheSumAndNullEntriesAreSkipped) {
    auto* sequence = Sequence::create(DelayTime::create(0.5f), nullptr, MoveBy::create(0.25f, Vec2(1, 0)), nullptr);
    EXPECT_FLOAT_EQ(sequence->getDuration(), 0.75f);
    EXPECT_EQ(sequence->getActions().size(), 2u);
}

TEST_F(SequenceFixture, CallFunctionsRunAtTheirMomentInOrder) {
    node->runAction(Sequence::create(mark("start"), DelayTime::create(0.5f), mark("middle"), mark("middle again"),
                                     DelayTime::create(0.5f), mark("end")));
    engine.frames(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"start"}));
    // 29 frames in total, 29/60 s, is just short of the first delay. The 30th frame reaches 0.5 s
    // and runs both middle callbacks together.
    engine.frames(28);
    EXPECT_EQ(journal.size(), 1u);
    engine.frames(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"start", "middle", "middle again"}));
    engine.frames(30);
    EXPECT_EQ(journal.back(), "end");
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(SequenceFixture, OvershootOfAFrameCarriesIntoTheNextAction) {
    node->runAction(Sequence::create(MoveBy::create(0.25f, Vec2(100, 0)), MoveBy::create(1, Vec2(0, 100))));
    // The first move uses 0.25 s of the 0.5 s frame, and the rest goes to the second: a quarter of
    // 100 is 25.
    engine.frames(1, 0.5f);
    // The second move has had 0.25 s of its second.
    EXPECT_FLOAT_EQ(node->getPositionX(), 100);
    EXPECT_NEAR(node->getPositionY(), 25, 1e-4f);
}

TEST_F(SequenceFixture, OneLongFrameRunsEveryStepToTheExactEnd) {
    node->runAction(
        Sequence::create(MoveTo::create(0.2f, Vec2(7, 7)), mark("between"), MoveTo::create(0.3f, Vec2(-3.3f, 9.9f))));
    // One 5 s frame outlasts both moves. The position is compared exactly because a finished move
    // has to land on its target, not near it.
    engine.frames(1, 5);
    EXPECT_EQ(node->getPosition(), Vec2(-3.3f, 9.9f));
    EXPECT_EQ(journal, (std::vector<std::string>{"between"}));
}

TEST_F(SequenceFixture, StoppingInsideACallFunctionEndsTheSequenceThere) {
    // The stop comes from inside the sequence being stepped. The steps behind it take no time to
    // reach, yet must not run in that frame either.
    node->runAction(Sequence::create(mark("first"), CallFunc::create([this] { node->stopAllActions(); }), mark("never"),
                                     MoveBy::create(1, Vec2(5, 5))));
    engine.frames(3);
    EXPECT_EQ(journal, (std::vector<std::string>{"first"}));
    EXPECT_EQ(node->getPosition(), Vec2::ZERO);
}

TEST_F(SequenceFixture, ReverseRunsTheReversedStepsBackwards) {
    auto* sequence = Sequence::create(MoveBy::create(0.5f, Vec2(10, 0)), MoveBy::create(0.5f, Vec2(0, 10)));
    node->runAction(sequence->clone());
    // Waits out the forward run, then undoes the moves last one first: (10, 10) to (10, 0) after
    // 1.5 s, and to (0, 0) after 2 s.
    node->runAction(Sequence::create(DelayTime::create(1), sequence->reverse()));
    engine.advance(1);
    EXPECT_EQ(node->getPosition(), Vec2(10, 10));
    engine.advance(0.5f);
    // The two sequences overlap in the frame at 1 s, so float sums may differ in the last bit.
    EXPECT_NEAR(node->getPositionX(), 10, 1e-4f);
    EXPECT_NEAR(node->getPositionY(), 0, 1e-4f);
    engine.advance(0.5f);
    EXPECT_NEAR(node->getPositionX(), 0, 1e-4f);
    EXPECT_NEAR(node->getPositionY(), 0, 1e-4f);
}

// One step without a reverse makes the whole result null, not a sequence with that step left out.
TEST_F(SequenceFixture, ReverseIsNullWhenAStepHasNoReverse) {
    EXPECT_EQ(Sequence::create(MoveBy::create(1, Vec2(1, 0)), MoveTo::create(1, Vec2(0, 0)))->reverse(), nullptr);
}

TEST_F(SequenceFixture, SpawnRunsActionsTogetherAndLastsAsLongAsTheLongest) {
    auto* spawn = engine::Spawn::create(MoveBy::create(0.5f, Vec2(10, 0)), MoveBy::create(1, Vec2(0, 10)), nullptr);
    EXPECT_FLOAT_EQ(spawn->getDuration(), 1);
    node->runAction(Sequence::create(spawn, mark("after spawn")));
    // The shorter move is complete at 0.5 s while the longer is halfway, at 5. The step behind the
    // spawn waits for the longer one.
    engine.advance(0.5f);
    EXPECT_FLOAT_EQ(node->getPositionX(), 10);
    EXPECT_NEAR(node->getPositionY(), 5, 1e-4f);
    EXPECT_TRUE(journal.empty());
    engine.advance(0.5f);
    EXPECT_EQ(node->getPosition(), Vec2(10, 10));
    EXPECT_EQ(journal, (std::vector<std::string>{"after spawn"}));
}
