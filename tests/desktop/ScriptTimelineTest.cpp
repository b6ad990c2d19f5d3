/*
 * Checks how a parsed script is laid out as frames, each with its inputs, screenshots, dumps and
 * an optional wait for the game. Each test goes from text through RunScript::parse to a timeline,
 * then compares the frame count and contents. Frames last 0.1 s throughout, so a time in seconds
 * times ten gives the frames expected.
 */
#include <gtest/gtest.h>

#include "desktop/ScriptTimeline.h"

using desktop::RunScript;
using desktop::ScriptTimeline;
using Kind = ScriptTimeline::InputKind;

namespace {

ScriptTimeline timelineOf(const std::string& text) {
    std::string error;
    std::optional<RunScript> script = RunScript::parse(text, error);
    EXPECT_TRUE(script) << error;
    // A script that fails to parse is reported above and replaced by an empty one, so the empty
    // optional is never dereferenced.
    return ScriptTimeline(script ? *script : RunScript(), 0.1f);
}

}  // namespace

TEST(ScriptTimeline, WaitsTakeTheirTimeInWholeFrames) {
    EXPECT_EQ(timelineOf("wait 1").getFrames().size(), 10u);
    // 0.26 s is 2.6 frames, which becomes 3; a wait of 0 adds no frame at all.
    EXPECT_EQ(timelineOf("wait 0.26").getFrames().size(), 3u);
    EXPECT_EQ(timelineOf("wait 0").getFrames().size(), 0u);
}

TEST(ScriptTimeline, TapPressesAndReleasesInConsecutiveFrames) {
    ScriptTimeline timeline = timelineOf("tap 5 6");
    const auto& frames = timeline.getFrames();
    // The release needs a frame of its own, so the game sees the touch down for one frame before
    // it lifts.
    ASSERT_EQ(frames.size(), 2u);
    ASSERT_EQ(frames[0].inputs.size(), 1u);
    EXPECT_EQ(frames[0].inputs[0].kind, Kind::TOUCH_BEGAN);
    EXPECT_EQ(frames[0].inputs[0].point, engine::Vec2(5, 6));
    EXPECT_EQ(frames[1].inputs[0].kind, Kind::TOUCH_ENDED);
    EXPECT_EQ(frames[1].inputs[0].point, engine::Vec2(5, 6));
}

TEST(ScriptTimeline, DragMovesEvenlyToItsEndOverItsTime) {
    ScriptTimeline timeline = timelineOf("drag 0 0 40 20 0.4");
    const auto& frames = timeline.getFrames();
    // One frame to press, four moves for 0.4 s and one to release.
    ASSERT_EQ(frames.size(), 6u);
    EXPECT_EQ(frames[0].inputs[0].kind, Kind::TOUCH_BEGAN);
    for (int i = 1; i <= 4; ++i) {
        EXPECT_EQ(frames[i].inputs[0].kind, Kind::TOUCH_MOVED);
        // Move i covers i quarters of the way: (10, 5), (20, 10), (30, 15), (40, 20). The last one
        // already reaches the end, and the release repeats that point.
        EXPECT_FLOAT_EQ(frames[i].inputs[0].point.x, 10.0f * i);
        EXPECT_FLOAT_EQ(frames[i].inputs[0].point.y, 5.0f * i);
    }
    EXPECT_EQ(frames[5].inputs[0].kind, Kind::TOUCH_ENDED);
    EXPECT_EQ(frames[5].inputs[0].point, engine::Vec2(40, 20));
    // A drag of no time still moves once before it lifts.
    EXPECT_EQ(timelineOf("drag 0 0 1 1 0").getFrames().size(), 3u);
}

TEST(ScriptTimeline, ADragThroughSeveralPointsVisitsEachInTurn) {
    // Two stretches of 0.2 s at 0.1 s a frame: two moves to (20, 0), then two to (20, 40).
    ScriptTimeline timeline = timelineOf("drag 0 0 20 0 20 40 0.4");
    const auto& frames = timeline.getFrames();
    ASSERT_EQ(frames.size(), 6u);
    const std::vector<engine::Vec2> moves = {{10, 0}, {20, 0}, {20, 20}, {20, 40}};
    for (std::size_t i = 0; i < moves.size(); ++i) {
        // Index i + 1 skips the press in frame 0.
        EXPECT_EQ(frames[i + 1].inputs[0].kind, Kind::TOUCH_MOVED);
        EXPECT_EQ(frames[i + 1].inputs[0].point, moves[i]) << i;
    }
    EXPECT_EQ(frames[5].inputs[0].point, engine::Vec2(20, 40));
}

TEST(ScriptTimeline, ScreenshotsAndDumpsFollowTheFrameOfTheStepBeforeIt) {
    ScriptTimeline timeline =
        timelineOf("screenshot first.png\nwait 0.2\nkey back\nscreenshot a.png\ndump a.txt\nscreenshot b.png");
    const auto& frames = timeline.getFrames();
    // The opening screenshot has no step before it and gets a frame of its own, the wait fills
    // frames 1 and 2, and the key is frame 3. The captures after the key share its frame and add
    // none.
    ASSERT_EQ(frames.size(), 4u);
    EXPECT_EQ(frames[0].screenshots, std::vector<std::string>{"first.png"});
    EXPECT_TRUE(frames[1].screenshots.empty());
    EXPECT_EQ(frames[3].inputs[0].kind, Kind::KEY);
    EXPECT_EQ(frames[3].inputs[0].key, engine::EventKeyboard::KeyCode::KEY_BACK);
    // Screenshots of one frame keep their script order, even with a dump between them.
    EXPECT_EQ(frames[3].screenshots, (std::vector<std::string>{"a.png", "b.png"}));
    EXPECT_EQ(frames[3].dumps, std::vector<std::string>{"a.txt"});
    EXPECT_TRUE(frames[0].dumps.empty());
}

TEST(ScriptTimeline, AWaitForTheGameIsAFrameOfItsOwnThatCarriesTheScreenshotAfterIt) {
    ScriptTimeline timeline = timelineOf("key back\nwait-scene 2 HomeScene\nscreenshot home.png\nwait-text 0.5 Play");
    const auto& frames = timeline.getFrames();
    // One frame each for the key and the two waits. How long the game will take is not known when
    // the timeline is built, so a wait is a single frame with a limit, not 20 frames laid out in
    // advance.
    ASSERT_EQ(frames.size(), 3u);
    EXPECT_FALSE(frames[0].await);
    EXPECT_TRUE(frames[0].screenshots.empty()) << "taken once the scene runs, not before";
    ASSERT_TRUE(frames[1].await);
    EXPECT_EQ(frames[1].await->kind, ScriptTimeline::AwaitKind::SCENE);
    EXPECT_EQ(frames[1].await->text, "HomeScene");
    EXPECT_EQ(frames[1].await->line, 2);
    // 2 s at 0.1 s a frame; the text wait's 0.5 s gives 5 in the same way.
    EXPECT_EQ(frames[1].await->frameLimit, 20);
    EXPECT_EQ(frames[1].screenshots, std::vector<std::string>{"home.png"});
    ASSERT_TRUE(frames[2].await);
    EXPECT_EQ(frames[2].await->kind, ScriptTimeline::AwaitKind::TEXT);
    EXPECT_EQ(frames[2].await->text, "Play");
    EXPECT_EQ(frames[2].await->frameLimit, 5);
}
