/*
 * Plays fades between scenes in a headless engine, one frame at a time, and checks which scene
 * runs, which one is visible and when input comes back. The scenes write their enter, exit and
 * destroy steps into a journal shared with the fixture, so the order of a handover can be compared
 * as a list. The curtain is read back from the draw records of the latest frame. Replacing a scene
 * takes effect with the next frame, which is why the tests step one frame before they look at a
 * fade.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "HeadlessEngine.h"
#include "JournalScene.h"
#include "engine/base/MainThreadQueue.h"
#include "engine/director/Director.h"
#include "engine/director/TransitionFade.h"
#include "engine/events/EventDispatcher.h"
#include "engine/renderer/HeadlessRenderer.h"

using engine::Director;
using engine::Scene;

namespace {

struct TransitionFixture : ::testing::Test {
    void SetUp() override {
        first = JournalScene::create(&journal, "first");
        engine.start(first);
        // Drops what the first scene noted on start, so the expected lists begin with the
        // handover.
        journal.clear();
        second = JournalScene::create(&journal, "second");
    }
    // The colour of the curtain drawn last in the latest frame.
    std::string curtain() const {
        const auto& records = engine.renderer().getLastFrame().records;
        // The curtain covers the scenes, so it is the last record. A frame that drew nothing gives
        // an empty string, on which curtainAlpha() would throw in std::stoi.
        return records.empty() ? "" : records.back().get("color");
    }
    int curtainAlpha() const {
        std::string color = curtain();
        // The alpha is the part after the last comma: "255,255,255,128" gives 128.
        return std::stoi(color.substr(color.rfind(',') + 1));
    }
    std::vector<std::string> journal;  // outlives the engine, whose teardown still notes exits
    testsupport::HeadlessEngine engine;
    JournalScene* first = nullptr;
    JournalScene* second = nullptr;
};

}  // namespace

TEST_F(TransitionFixture, NewSceneBecomesRunningAfterTheFullDuration) {
    Director::getInstance()->replaceScene(engine::TransitionFade::create(1, second));
    // This frame puts the transition in place and uses up none of its time. The 1 s fade then
    // needs 60 more frames: after 59 it still runs, and the next one ends it.
    engine.frames(1);
    EXPECT_TRUE(Director::getInstance()->getRunningScene()->isTransition());
    EXPECT_EQ(journal, (std::vector<std::string>{"first leaving", "second enter"}));
    engine.frames(59);
    EXPECT_TRUE(Director::getInstance()->getRunningScene()->isTransition());
    engine.frames(1);
    EXPECT_EQ(Director::getInstance()->getRunningScene(), second);
    EXPECT_EQ(journal, (std::vector<std::string>{"first leaving", "second enter", "first exit", "second entered",
                                                 "first cleanup", "first destroyed"}));
}

TEST_F(TransitionFixture, FadesToTheColourAndBackIntoTheNewScene) {
    Director::getInstance()->replaceScene(engine::TransitionFade::create(1, second, {255, 255, 255}));
    engine.frames(1);
    // A quarter of the 1 s fade is half of the way to the full colour: 255 * 0.5 = 127.5, hence
    // 128 with a tolerance of 1.
    engine.frames(15);
    EXPECT_NEAR(curtainAlpha(), 128, 1);
    // Twelve characters cover the three colour parts with their commas and leave out the alpha.
    EXPECT_EQ(curtain().substr(0, 12), "255,255,255,");
    EXPECT_TRUE(first->isVisible());
    EXPECT_FALSE(second->isVisible());
    engine.frames(15);
    // At 30 of 60 frames the curtain is opaque, and the visible scene is swapped behind it. The
    // remaining half uncovers the new scene, so 15 frames later the alpha is near 128 again.
    EXPECT_EQ(curtain(), "255,255,255,255");
    EXPECT_FALSE(first->isVisible());
    EXPECT_TRUE(second->isVisible());
    engine.frames(15);
    EXPECT_NEAR(curtainAlpha(), 128, 1);
}

TEST_F(TransitionFixture, InputIsHeldBackOnlyWhileTheTransitionPlays) {
    auto* dispatcher = Director::getInstance()->getEventDispatcher();
    Director::getInstance()->replaceScene(engine::TransitionFade::create(0.5f, second));
    engine.frames(1);
    EXPECT_FALSE(dispatcher->isInputEnabled());
    engine.advance(0.5f);
    EXPECT_TRUE(dispatcher->isInputEnabled());
}

TEST_F(TransitionFixture, ATransitionReplacedBeforeItEndsLetsBothScenesGo) {
    Director::getInstance()->replaceScene(engine::TransitionFade::create(1, second));
    engine.frames(10);
    auto* third = JournalScene::create(&journal, "third");
    Director::getInstance()->replaceScene(third);
    engine.frames(2);
    EXPECT_EQ(Director::getInstance()->getRunningScene(), third);
    // Both scenes are expected to be destroyed by now, so the checks read the journal and do not
    // touch the old pointers.
    EXPECT_NE(std::find(journal.begin(), journal.end(), "second exit"), journal.end());
    EXPECT_NE(std::find(journal.begin(), journal.end(), "second destroyed"), journal.end());
    EXPECT_NE(std::find(journal.begin(), journal.end(), "first destroyed"), journal.end());
    EXPECT_TRUE(Director::getInstance()->getEventDispatcher()->isInputEnabled());
}

// Scene changes asked for while a fade plays, by the scenes it is fading between (a loading
// scene that is done before its fade-in is over): the latest request wins.
TEST_F(TransitionFixture, ASceneChangeAskedForDuringAFadeWinsOverTheFade) {
    struct Case {
        const char* name;
        float laterFade;         // seconds; 0 for a change without a fade
        int framesBeforeAsking;  // into a 1 s fade, at 60 frames a second
    };
    const Case cases[] = {
        {"another fade that ends after the first", 1, 10},
        {"another fade asked for in the frame the first ends", 0.5f, 60},
        {"a plain change asked for in the frame the first ends", 0, 60},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* from = JournalScene::create(&journal, "from");
        Director::getInstance()->replaceScene(from);
        engine.frames(1);
        auto* to = JournalScene::create(&journal, "to");
        auto* later = JournalScene::create(&journal, "later");
        // Both pointers are read after the scene changes, when the engine may have let go of the
        // scenes, so the test holds its own references until the end of the case.
        to->retain();
        later->retain();
        // Asked for by the main-thread queue, which runs before the frame's actions.
        to->scheduleOnce(
            [later, &c](float) {
                // The timer is set one frame short of the wanted count, because the posted request
                // runs in the queue of the following frame. For 60 this means a timer of 59 frames
                // and a request that comes just ahead of the action that ends the fade.
                engine::MainThreadQueue::getInstance().post([later, &c] {
                    Scene* next = later;
                    if (c.laterFade > 0) next = engine::TransitionFade::create(c.laterFade, later);
                    Director::getInstance()->replaceScene(next);
                });
            },
            (c.framesBeforeAsking - 1) * testsupport::HeadlessEngine::FRAME, "ask");
        Director::getInstance()->replaceScene(engine::TransitionFade::create(1, to));
        // Long enough for the longest case: 10 frames of the first fade and then a whole second
        // fade of 1 s.
        engine.advance(3);
        EXPECT_EQ(Director::getInstance()->getRunningScene(), later);
        EXPECT_TRUE(later->isRunning());
        EXPECT_FALSE(to->isRunning());
        EXPECT_TRUE(Director::getInstance()->getEventDispatcher()->isInputEnabled());
        to->release();
        later->release();
    }
}

TEST_F(TransitionFixture, NullSceneGivesNoTransition) {
    EXPECT_EQ(engine::TransitionFade::create(1, nullptr), nullptr);
}

// A kept scene (a loader) shown again later without a transition must be drawn, whichever side of a fade it was on
// and whether the fade ended or was cut short.
TEST_F(TransitionFixture, ScenesAFadeHidAreShownAgainOnceItIsOver) {
    // Both scenes are replaced and shown again below, so they need an owner besides the director;
    // the releases at the end balance this.
    first->retain();
    second->retain();
    Director::getInstance()->replaceScene(engine::TransitionFade::create(1, second));
    engine.advance(1.2f);
    ASSERT_EQ(Director::getInstance()->getRunningScene(), second);
    Director::getInstance()->replaceScene(first);
    engine.frames(1);
    EXPECT_TRUE(first->isVisible()) << "faded out earlier, back without a fade";

    // Cut short in its first half, while the incoming scene is still hidden.
    Director::getInstance()->replaceScene(engine::TransitionFade::create(1, second));
    // Ten frames are short of the midpoint at 30, where the incoming scene would become visible.
    engine.frames(10);
    ASSERT_FALSE(second->isVisible());
    Director::getInstance()->replaceScene(first);
    engine.frames(1);
    Director::getInstance()->replaceScene(second);
    engine.frames(1);
    EXPECT_TRUE(second->isVisible()) << "faded in part way, back without a fade";
    first->release();
    second->release();
}
