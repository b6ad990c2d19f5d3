/*
 * Steps the Director through single frames in a headless engine and checks how scenes are
 * switched, stacked, drawn and ended. A switch takes effect during a frame, not in the call that
 * asks for it, so the tests make a request, run engine.frames(n) and then look. JournalScene
 * objects write to the fixture's journal, which the tests often clear just before the step they
 * care about and then read for the order of exits, entries and destruction.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "HeadlessEngine.h"
#include "JournalScene.h"
#include "engine/actions/MoveBy.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/director/Director.h"
#include "engine/nodes/LayerColor.h"
#include "engine/nodes/Scene.h"
#include "engine/renderer/HeadlessRenderer.h"
#include "engine/view/HeadlessGLView.h"

using engine::Director;
using engine::Scene;

namespace {

struct DirectorFixture : ::testing::Test {
    // Fetches the instance on each call and keeps no pointer, so it also works after
    // destroyInstance() has replaced the Director.
    Director* director() { return Director::getInstance(); }
    std::vector<std::string> journal;  // outlives the engine, whose teardown still notes exits
    testsupport::HeadlessEngine engine;
};

}  // namespace

TEST_F(DirectorFixture, ARunSceneBecomesRunningInTheNextFrame) {
    auto* scene = JournalScene::create(&journal, "first");
    director()->runWithScene(scene);
    // The request is only stored so far; no scene runs until a frame picks it up.
    EXPECT_EQ(director()->getRunningScene(), nullptr);
    engine.frames(1);
    EXPECT_EQ(director()->getRunningScene(), scene);
    EXPECT_TRUE(scene->isRunning());
    EXPECT_EQ(journal, (std::vector<std::string>{"first enter", "first entered"}));
}

TEST_F(DirectorFixture, ReplaceSceneExitsAndCleansUpTheOldSceneBeforeEnteringTheNew) {
    director()->runWithScene(JournalScene::create(&journal, "old"));
    engine.frames(1);
    journal.clear();
    auto* next = JournalScene::create(&journal, "new");
    director()->replaceScene(next);
    engine.frames(1);
    // The old scene is completely left and cleaned up before the new one enters, but it is
    // destroyed only after that, so the object is still alive while its successor starts.
    EXPECT_EQ(journal, (std::vector<std::string>{"old leaving", "old exit", "old cleanup", "new enter", "new entered",
                                                 "old destroyed"}));
    EXPECT_EQ(director()->getRunningScene(), next);
}

TEST_F(DirectorFixture, RunWithSceneWhileRunningReplaces) {
    director()->runWithScene(JournalScene::create(&journal, "a"));
    engine.frames(1);
    auto* b = JournalScene::create(&journal, "b");
    director()->runWithScene(b);
    engine.frames(1);
    EXPECT_EQ(director()->getRunningScene(), b);
}

TEST_F(DirectorFixture, OnlyTheLastOfSeveralReplacementsInAFrameIsEntered) {
    director()->runWithScene(JournalScene::create(&journal, "a"));
    engine.frames(1);
    journal.clear();
    // This scene is displaced before any frame could enter it. It must still be given up, which
    // the single "skipped destroyed" note shows, or it would leak.
    director()->replaceScene(JournalScene::create(&journal, "skipped"));
    director()->replaceScene(JournalScene::create(&journal, "b"));
    engine.frames(1);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "skipped enter"), 0);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "skipped destroyed"), 1);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "b enter"), 1);
}

TEST_F(DirectorFixture, PushedScenesPauseTheSceneBelowUntilPopped) {
    auto* below = JournalScene::create(&journal, "below");
    director()->runWithScene(below);
    engine.frames(1);
    auto* mover = engine::Node::create();
    below->addChild(mover);
    // Gives the scene below something that depends on time: 60 units in one second, so any frame
    // in which its actions run changes the position.
    mover->runAction(engine::MoveBy::create(1, {60, 0}));
    director()->pushScene(JournalScene::create(&journal, "above"));
    engine.frames(10);
    EXPECT_FALSE(below->isRunning());
    // Sampled after the push has settled instead of being compared with 0, because the frame that
    // makes the switch runs its actions first and may still move the node.
    float whilePushed = mover->getPositionX();
    engine.frames(10);
    EXPECT_EQ(mover->getPositionX(), whilePushed);

    director()->popScene();
    engine.frames(2);  // the switch happens after the first frame's actions
    EXPECT_EQ(director()->getRunningScene(), below);
    EXPECT_GT(mover->getPositionX(), whilePushed);
    // A covered scene is only paused. A cleanup would have removed the unfinished move, and the
    // position could not have grown after the pop.
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "below cleanup"), 0);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "above cleanup"), 1);
}

TEST_F(DirectorFixture, StoppedAnimationRunsNoTimeAndDrawsNothingButStillDrainsThePool) {
    Scene* scene = engine.start();
    int ticks = 0;
    scene->schedule([&](float) { ++ticks; }, 0, "tick");
    engine.frames(1);
    uint64_t framesBefore = director()->getTotalFrames();
    std::size_t drawnBefore = engine.renderer().getFrameCount();

    director()->stopAnimation();
    EXPECT_FALSE(director()->isAnimationRunning());
    // Nobody keeps this node, so only the pool holds it; the size of 1 also shows that the pool
    // was empty before.
    engine::Node::create();
    EXPECT_EQ(engine::AutoreleasePool::getInstance().size(), 1u);
    engine.frames(5);
    EXPECT_EQ(ticks, 1);
    EXPECT_EQ(director()->getTotalFrames(), framesBefore);
    EXPECT_EQ(engine.renderer().getFrameCount(), drawnBefore);
    EXPECT_EQ(engine::AutoreleasePool::getInstance().size(), 0u);

    director()->startAnimation();
    engine.frames(1);
    // One more tick, not six: the frames that passed while stopped are not made up for.
    EXPECT_EQ(ticks, 2);
    EXPECT_EQ(director()->getTotalFrames(), framesBefore + 1);
}

TEST_F(DirectorFixture, EndExitsTheSceneOnTheNextFrameAndClosesTheView) {
    director()->runWithScene(JournalScene::create(&journal, "only"));
    engine.frames(1);
    journal.clear();
    director()->end();
    EXPECT_TRUE(director()->isEnding());
    // end() only marks the Director as ending. The view stays open until the next frame has taken
    // the scene down.
    EXPECT_FALSE(engine.view().windowShouldClose());
    engine.frames(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"only leaving", "only exit", "only cleanup", "only destroyed"}));
    EXPECT_EQ(director()->getRunningScene(), nullptr);
    EXPECT_TRUE(engine.view().windowShouldClose());
    EXPECT_FALSE(director()->isAnimationRunning());
}

TEST_F(DirectorFixture, EndCleansUpTheScenesBelowTheRunningOneToo) {
    auto* below = JournalScene::create(&journal, "below");
    auto* busy = JournalScene::create(&journal, "busy node");  // a node of the scene below, with work left
    // Ten seconds of movement cannot finish in the few frames run here, so the action is still
    // active when the end comes.
    busy->runAction(engine::MoveBy::create(10, {1, 0}));
    below->addChild(busy);
    director()->runWithScene(below);
    engine.frames(1);
    director()->pushScene(JournalScene::create(&journal, "top"));
    engine.frames(1);
    journal.clear();
    director()->end();
    engine.frames(1);
    // Looks for each note without fixing an order. The "destroyed" notes matter most: they show
    // that neither the scene stack nor the unfinished action still holds a reference.
    for (const char* note : {"top cleanup", "top destroyed", "below cleanup", "busy node cleanup", "below destroyed",
                             "busy node destroyed"}) {
        EXPECT_NE(std::find(journal.begin(), journal.end(), note), journal.end()) << note;
    }
}

TEST_F(DirectorFixture, PoppingTheLastSceneEnds) {
    director()->runWithScene(JournalScene::create(&journal, "only"));
    engine.frames(1);
    director()->popScene();
    // True at once, with no frame in between.
    EXPECT_TRUE(director()->isEnding());
}

TEST_F(DirectorFixture, EachFrameDrawsTheRunningSceneWithTheClearColourAndSwaps) {
    Scene* scene = engine.start();
    scene->addChild(engine::LayerColor::create({1, 2, 3, 4}));
    director()->setClearColor({0.5f, 0, 0, 1});
    int swapsBefore = engine.view().getSwapCount();
    engine.frames(2);
    EXPECT_EQ(engine.view().getSwapCount(), swapsBefore + 2);
    const auto& frame = engine.renderer().getLastFrame();
    EXPECT_EQ(frame.clearColor.r, 0.5f);
    // The scene adds no draw record of its own, so the colour layer is the only one; the ASSERT
    // guards the index below.
    ASSERT_EQ(frame.records.size(), 1u);
    EXPECT_EQ(frame.records[0].type, engine::RenderCommand::Type::SOLID_RECT);
}

TEST_F(DirectorFixture, SizesComeFromTheViewAndScaleFromTheContentFactor) {
    EXPECT_EQ(director()->getWinSize(), engine::Size(480, 320));
    director()->setContentScaleFactor(2.13f);
    // Zero is refused and the earlier factor stays, so 480 points come out as 480 * 2.13 = 1022.4
    // pixels. The visible size is in points and does not change.
    director()->setContentScaleFactor(0);
    EXPECT_FLOAT_EQ(director()->getContentScaleFactor(), 2.13f);
    EXPECT_FLOAT_EQ(director()->getWinSizeInPixels().width, 480 * 2.13f);
    EXPECT_EQ(director()->getVisibleSize(), engine::Size(480, 320));

    director()->setAnimationInterval(1.0f / 30);
    // A negative interval is ignored in the same way.
    director()->setAnimationInterval(-1);
    EXPECT_FLOAT_EQ(director()->getAnimationInterval(), 1.0f / 30);
}

TEST_F(DirectorFixture, NullScenesAreIgnored) {
    director()->runWithScene(nullptr);
    director()->replaceScene(nullptr);
    director()->pushScene(nullptr);
    engine.frames(1);
    EXPECT_EQ(director()->getRunningScene(), nullptr);
    // Null must not be mistaken for an emptied scene stack, which would end the Director.
    EXPECT_FALSE(director()->isEnding());
}

TEST_F(DirectorFixture, DestroyInstanceGivesAFreshDirector) {
    engine.start();
    director()->setContentScaleFactor(3);
    Director::destroyInstance();
    EXPECT_EQ(director()->getRunningScene(), nullptr);
    // The factor of 3 went with the old instance; the new one starts from its default of 1.
    EXPECT_FLOAT_EQ(director()->getContentScaleFactor(), 1);
}
