/*
 * Runs a headless renderer through whole frames and checks the records it leaves instead of
 * pixels. A test begins a frame, queues commands by pointer, calls render and ends the frame, then
 * reads the result through getLastFrame or getFrames. Records stand in the order of drawing, which
 * depends on global z, on arrival and on where render is called. The commands are locals of the
 * test, so they outlive the drawing that uses their pointers.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/renderer/ClipPopCommand.h"
#include "engine/renderer/ClipPushCommand.h"
#include "engine/renderer/CustomCommand.h"
#include "engine/renderer/HeadlessRenderer.h"

using engine::CustomCommand;
using engine::HeadlessRenderer;

TEST(HeadlessRenderer, DrawsInGlobalZOrderKeepingArrivalOrderForTies) {
    HeadlessRenderer renderer;
    std::vector<std::string> ran;
    // Declared outside the loop because the renderer is handed pointers and draws only in render,
    // after the loop has ended.
    CustomCommand commands[5];
    const struct {
        float z;
        const char* label;
    } queued[] = {{0, "a"}, {-1, "below"}, {0, "b"}, {2, "top"}, {0, "c"}};
    renderer.beginFrame({0, 0, 0, 1});
    for (int i = 0; i < 5; ++i) {
        // The callback copies this label, as the string is gone by the time render runs it; only
        // ran, which lives longer, is captured by reference.
        std::string label = queued[i].label;
        commands[i].init(queued[i].z, [&ran, label] { ran.push_back(label); });
        commands[i].setLabel(label);
        renderer.addCommand(&commands[i]);
    }
    renderer.render();
    renderer.endFrame();

    EXPECT_EQ(ran, (std::vector<std::string>{"below", "a", "b", "c", "top"}));
    const auto& records = renderer.getLastFrame().records;
    ASSERT_EQ(records.size(), 5u);
    EXPECT_EQ(records[0].get("label"), "below");
    // Arrival counts from 0 in queueing order and survives the sort: "below" was queued second, so
    // it has arrival 1 although it is drawn first.
    EXPECT_EQ(records[0].arrival, 1u);
    EXPECT_EQ(records[4].globalZOrder, 2);
    EXPECT_STREQ(records[4].typeName(), "custom");
}

TEST(HeadlessRenderer, RenderingMidFrameDrawsEarlierCommandsFirst) {
    HeadlessRenderer renderer;
    CustomCommand early;
    CustomCommand late;
    // A null callback is accepted, and the command still leaves a record.
    early.init(5, nullptr);
    early.setLabel("early");
    late.init(0, nullptr);
    late.setLabel("late");
    renderer.beginFrame({});
    renderer.addCommand(&early);
    // Sorting covers only what is queued since the last render. In a single pass z 0 would come
    // before z 5; this call draws "early" first.
    renderer.render();
    renderer.addCommand(&late);
    renderer.render();
    renderer.endFrame();
    const auto& records = renderer.getLastFrame().records;
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].get("label"), "early");
}

TEST(HeadlessRenderer, ClipCommandsRecordTheirRectangle) {
    HeadlessRenderer renderer;
    engine::ClipPushCommand push;
    engine::ClipPopCommand pop;
    push.init(0, {10, 20, 30, 40});
    // Push and pop share z 0, so arrival order alone keeps the push ahead of its pop.
    pop.init(0);
    renderer.beginFrame({});
    renderer.addCommand(&push);
    renderer.addCommand(&pop);
    renderer.render();
    renderer.endFrame();
    const auto& records = renderer.getLastFrame().records;
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].type, engine::RenderCommand::Type::CLIP_PUSH);
    EXPECT_EQ(records[0].get("rect"), "10,20,30,40");
    EXPECT_EQ(records[1].type, engine::RenderCommand::Type::CLIP_POP);
    EXPECT_FALSE(records[1].has("rect"));
}

TEST(HeadlessRenderer, KeepsABoundedHistoryButCountsEveryFrame) {
    // Room for two frames: of the five with red 0 to 4, frames 3 and 4 remain, the older at the
    // front.
    HeadlessRenderer renderer(2);
    for (int frame = 0; frame < 5; ++frame) {
        renderer.beginFrame({float(frame), 0, 0, 1});
        renderer.render();
        renderer.endFrame();
    }
    EXPECT_EQ(renderer.getFrameCount(), 5u);
    ASSERT_EQ(renderer.getFrames().size(), 2u);
    EXPECT_EQ(renderer.getFrames().front().clearColor.r, 3);
    EXPECT_EQ(renderer.getLastFrame().clearColor.r, 4);
}

TEST(HeadlessRenderer, FramesPastTheHistoryRecordOnlyWhatTheyDrew) {
    // Frames that leave the history lend their records to later ones: nothing of an older frame may show.
    HeadlessRenderer renderer(2);
    engine::ClipPushCommand clip;
    clip.init(0, engine::Rect(1, 2, 3, 4));
    CustomCommand labelled[3];
    for (int frame = 0; frame < 6; ++frame) {
        renderer.beginFrame({0, 0, 0, 1});
        // Three commands on even frames and one on odd ones, so a frame with few records follows
        // one with more and leftovers would show.
        const int count = frame % 2 == 0 ? 3 : 1;
        for (int i = 0; i < count; ++i) {
            labelled[i].init(float(frame), [] {});
            labelled[i].setLabel("frame " + std::to_string(frame));
            renderer.addCommand(&labelled[i]);
        }
        // Queued last but drawn first, since its z is 0 and the labelled command of this frame has
        // z 5.
        if (frame == 5) renderer.addCommand(&clip);
        renderer.render();
        renderer.endFrame();
    }
    const auto& records = renderer.getLastFrame().records;
    ASSERT_EQ(records.size(), 2u);
    EXPECT_STREQ(records[0].typeName(), "clip_push");
    EXPECT_EQ(records[0].get("rect"), "1,2,3,4");
    EXPECT_FALSE(records[0].has("label"));
    EXPECT_EQ(records[1].get("label"), "frame 5");
    EXPECT_FALSE(records[1].has("rect"));
    // The front is frame 4, whose three records must be intact after frame 5 was recorded.
    EXPECT_EQ(renderer.getFrames().front().records.size(), 3u);
    EXPECT_EQ(renderer.getFrames().front().records[2].get("label"), "frame 4");
}

TEST(HeadlessRenderer, CommandsQueuedWhileDrawingAreDrawnAfterTheOthers) {
    HeadlessRenderer renderer;
    CustomCommand queuing, queued, other;
    queued.setLabel("queued while drawing");
    // Runs inside render, as z -5 puts it first. The command it adds waits until "other" at z 10
    // is drawn, yet the same render call still draws it, which gives three records.
    queuing.init(-5, [&] { renderer.addCommand(&queued); });
    other.init(10, nullptr);
    other.setLabel("other");
    renderer.beginFrame({});
    renderer.addCommand(&queuing);
    renderer.addCommand(&other);
    renderer.render();
    renderer.endFrame();
    const auto& records = renderer.getLastFrame().records;
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[1].get("label"), "other");
    EXPECT_EQ(records[2].get("label"), "queued while drawing");
}
