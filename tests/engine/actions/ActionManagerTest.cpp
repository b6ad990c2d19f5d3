/*
 * Checks how actions attached to a node are found, stepped, paused, stopped and released. The
 * fixture starts a headless engine with one node in its scene; tests run actions on it and step
 * frames by hand. The figures rest on a default frame of 1/60 s. Several tests change the running
 * actions from inside a callback, while a frame is being stepped.
 */
#include <gtest/gtest.h>

#include <functional>

#include "HeadlessEngine.h"
#include "engine/actions/ActionManager.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/Repeat.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "engine/nodes/Node.h"
#include "engine/nodes/Scene.h"

using engine::Node;
using engine::Vec2;

namespace {

// Counts its own steps; game code subclasses interval actions like this.
struct CountingAction : engine::ActionInterval {
    // The counter is borrowed, so the caller's int must outlive the action and its clones.
    // Autorelease hands the creation reference to the pool, so whoever runs the action needs a
    // reference of its own.
    static CountingAction* create(float duration, int* updates) {
        auto* action = new CountingAction();
        action->initWithDuration(duration);
        action->updates = updates;
        action->autorelease();
        return action;
    }
    CountingAction* clone() const override { return create(_duration, updates); }
    void update(float) override { ++*updates; }
    int* updates = nullptr;
};

struct ManagerFixture : ::testing::Test {
    void SetUp() override {
        scene = engine.start();
        node = Node::create();
        scene->addChild(node);
    }
    testsupport::HeadlessEngine engine;
    engine::Scene* scene = nullptr;
    Node* node = nullptr;
};

}  // namespace

// Tag 4 is used twice and tag 5 once. Lookup returns the action added first, one stop by tag takes
// the count from 3 to 2, and stopping the rest of that tag takes it to 1.
TEST_F(ManagerFixture, ActionsAreFoundAndStoppedByTag) {
    auto* tagged = node->runAction(engine::DelayTime::create(1));
    tagged->setTag(4);
    node->runAction(engine::DelayTime::create(1))->setTag(4);
    node->runAction(engine::DelayTime::create(1))->setTag(5);
    EXPECT_EQ(node->getActionByTag(4), tagged);
    EXPECT_EQ(node->getActionByTag(6), nullptr);

    node->stopActionByTag(4);
    EXPECT_EQ(node->getNumberOfRunningActions(), 2u);
    node->stopAllActionsByTag(4);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    EXPECT_EQ(node->getActionByTag(5)->getTag(), 5);
}

TEST_F(ManagerFixture, AnActionAddedDuringAFrameStartsSteppingInTheNextFrame) {
    int updates = 0;
    // Fires in the first frame and adds the counter there; if that same frame also stepped new
    // actions, the count would already be 1.
    node->runAction(engine::CallFunc::create([&] { node->runAction(CountingAction::create(1, &updates)); }));
    engine.frames(1);
    EXPECT_EQ(updates, 0);
    engine.frames(1);
    EXPECT_EQ(updates, 1);
}

TEST_F(ManagerFixture, AnActionStoppedDuringAFrameIsNotSteppedAgain) {
    int updates = 0;
    Node* other = Node::create();
    scene->addChild(other);
    // Takes effect ahead of the other node's first step; in the opposite order the count would be
    // 1.
    node->runAction(engine::CallFunc::create([&] { other->stopAllActions(); }));
    other->runAction(CountingAction::create(1, &updates));
    engine.frames(3);
    EXPECT_EQ(updates, 0);
}

TEST_F(ManagerFixture, StoppedActionsAreStoppedAndLoseTheirTarget) {
    auto* move = engine::MoveBy::create(1, Vec2(10, 0));
    // Keeps the action alive past the stop, so that its targets can still be read.
    move->retain();
    node->runAction(move);
    engine.frames(1);
    EXPECT_EQ(move->getTarget(), node);
    node->stopAction(move);
    EXPECT_EQ(move->getTarget(), nullptr);
    EXPECT_EQ(move->getOriginalTarget(), node);
    move->release();
}

TEST_F(ManagerFixture, PausedNodesKeepTheirActionsWithoutTime) {
    node->runAction(engine::MoveBy::create(1, Vec2(60, 0)));
    // 6 frames are 0.1 s of a move at 60 units per second, hence 6. The 30 paused frames add
    // nothing, and 54 more complete the second.
    engine.frames(6);
    node->pause();
    engine.frames(30);
    EXPECT_NEAR(node->getPositionX(), 6, 1e-4f);
    node->resume();
    engine.frames(54);
    EXPECT_FLOAT_EQ(node->getPositionX(), 60);
}

TEST_F(ManagerFixture, TheManagerKeepsATargetAliveWhileItHasActions) {
    engine.frames(1);  // the autorelease pool lets go of the node; the scene owns it
    EXPECT_EQ(node->getReferenceCount(), 1u);
    node->runAction(engine::DelayTime::create(1));
    EXPECT_EQ(node->getReferenceCount(), 2u);
    engine.advance(1);
    EXPECT_EQ(node->getReferenceCount(), 1u);
}

// A blink or pulse that runs itself again from its last step: each run starts over in the next
// frame, whatever wraps the callback.
TEST_F(ManagerFixture, AnActionRunAgainFromItsOwnCallbackStartsOver) {
    using engine::FiniteTimeAction;
    struct Case {
        const char* name;
        bool stopFirst;
        std::function<engine::Action*(FiniteTimeAction* move, FiniteTimeAction* again)> wrap;
    };
    const Case cases[] = {
        {"sequence", false,
         [](FiniteTimeAction* move, FiniteTimeAction* again) {
             return engine::Sequence::create({move, again});
         }},
        {"sequence, after stopping the node's actions", true,
         [](FiniteTimeAction* move, FiniteTimeAction* again) {
             return engine::Sequence::create({move, again});
         }},
        {"repeat", false,
         [](FiniteTimeAction* move, FiniteTimeAction* again) {
             return engine::Repeat::create(engine::Sequence::create({move, again}), 3);
         }},
        {"spawn", false,
         [](FiniteTimeAction* move, FiniteTimeAction* again) {
             // The delay lasts as long as the move, so the callback falls on the move's last frame
             // here too.
             return engine::Spawn::create({move, engine::Sequence::create({engine::DelayTime::create(0.1f), again})});
         }},
        {"repeat forever", false,
         [](FiniteTimeAction* move, FiniteTimeAction* again) {
             return engine::RepeatForever::create(engine::Sequence::create({move, again}));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Ends the run still going from the previous case, whose callback refers to locals of that
        // iteration.
        node->stopAllActions();
        node->setPosition(Vec2::ZERO);
        int runs = 0;
        engine::Action* action = nullptr;
        // Captures by reference because the action is assigned only after this callback has been
        // wrapped into it.
        auto* again = engine::CallFunc::create([&, this] {
            if (++runs == 3) return;
            if (c.stopFirst) node->stopAllActions();
            node->runAction(action);
        });
        action = c.wrap(engine::MoveBy::create(0.1f, Vec2(10, 0)), again);
        // With stopFirst the callback drops the very action it is about to run again, so the test
        // holds a reference across that gap.
        action->retain();
        node->runAction(action);
        // 0.1 s is 6 frames: the move ends, the callback runs once and the action is back in
        // place. The next 6 frames add a second run, taking x from 10 to 20.
        engine.frames(6);
        EXPECT_EQ(runs, 1);
        EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
        engine.frames(6);
        EXPECT_EQ(runs, 2);
        EXPECT_FLOAT_EQ(node->getPosition().x, 20);
        EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
        action->release();
    }
}
