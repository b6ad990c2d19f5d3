/*
 * Drives a scroll view through a headless engine. A simulated finger presses, moves and lifts, the
 * test advances frames or time, and then it reads the content offset or the recorded render
 * commands. Dragging upwards raises the offset, which is also the inner container's y position.
 * Nothing moves by itself between calls, so bounces, flings and timed scrolls need time advanced,
 * and a change in drawing needs a new frame.
 */
#include <gtest/gtest.h>

#include "Finger.h"
#include "HeadlessEngine.h"
#include "RenderedQuads.h"
#include "engine/nodes/Scene.h"
#include "engine/renderer/Texture2D.h"
#include "engine/sprites/Sprite.h"
#include "engine/ui/ScrollView.h"

namespace {

using engine::ScrollMotion;
using engine::ScrollView;
using engine::Vec2;

// A 100 x 200 window at (50, 50) onto 600 points of content: offsets run from -400 (top) to 0 (bottom).
class ScrollViewTest : public ::testing::Test {
protected:
    ScrollViewTest() {
        scene = engine.start();
        view = ScrollView::create({100, 200});
        view->setInnerContainerSize({100, 600});
        view->setPosition(50, 50);
        scene->addChild(view);
        engine.frames(1);
    }

    // Drags from the middle of the window by `distance`, in steps of at most 10 points, one frame apart.
    void drag(float distance, bool lift = true) {
        Vec2 at(100, 150);
        finger.press(at);
        // A distance of 150 gives 15 steps of 10 points. Anything under 10 still gives one step,
        // which also keeps the division below from being by zero.
        int steps = std::max(1, static_cast<int>(std::abs(distance) / 10));
        for (int i = 0; i < steps; ++i) {
            at.y += distance / static_cast<float>(steps);
            finger.move(at);
            engine.frames(1);
        }
        // Held still for a moment, so the release is not a fling.
        engine.advance(0.2f);
        // With lift false the finger stays down, and the caller has to lift it later.
        if (lift) finger.lift(at);
    }

    testsupport::HeadlessEngine engine;
    engine::Scene* scene = nullptr;
    ScrollView* view = nullptr;
    testsupport::Finger finger;
};

}  // namespace

TEST_F(ScrollViewTest, StartsAtTheTopAndDragsTheContent) {
    EXPECT_FLOAT_EQ(view->getContentOffset(), -400);
    EXPECT_FLOAT_EQ(view->getInnerContainer()->getPositionY(), -400);
    // Both drags stay inside the range, so the content follows the finger point for point: -400 +
    // 150 is -250, and 100 back down is -350.
    drag(150);
    EXPECT_FLOAT_EQ(view->getContentOffset(), -250);
    drag(-100);
    EXPECT_FLOAT_EQ(view->getContentOffset(), -350);
}

TEST_F(ScrollViewTest, PastAnEndTheContentBouncesBackWhenReleased) {
    struct Case {
        const char* what;
        float start;
        float distance;
        float end;
    };
    const Case cases[] = {
        {"above the top", -400, -60, -400},
        {"below the bottom", -20, 80, 0},
    };
    for (const auto& c : cases) {
        view->setContentOffset(c.start);
        // The finger stays down so that the offset can be read beyond the end: -20 plus 80 crosses
        // 0, and -400 less 60 goes past the top.
        drag(c.distance, false);
        EXPECT_NE(view->getContentOffset(), c.end) << c.what << ": held past the end";
        // Lifts where the drag stopped, so the lift adds no movement of its own.
        finger.lift({100, 150 + c.distance});
        // The extra 0.05 seconds allow for a bounce that ends on a frame slightly after its
        // nominal time.
        engine.advance(ScrollMotion::BOUNCE_BACK_TIME + 0.05f);
        EXPECT_FLOAT_EQ(view->getContentOffset(), c.end) << c.what;
    }
}

TEST_F(ScrollViewTest, WithoutBounceTheContentStopsAtTheEnds) {
    view->setBounceEnabled(false);
    // Checked while the finger still pulls, because after a release a bounce could hide that the
    // content had left the end.
    drag(-60, false);
    EXPECT_FLOAT_EQ(view->getContentOffset(), -400);
    finger.lift({100, 90});
}

TEST_F(ScrollViewTest, AFlickKeepsTheContentMoving) {
    // Unlike drag, this lifts straight after the last move with no pause, so the release still
    // carries speed.
    finger.press({100, 100});
    finger.move({100, 130});
    engine.frames(1);
    finger.move({100, 160});
    finger.lift({100, 160});
    // Read after the lift, so any later gain comes from the fling and not from the finger.
    float released = view->getContentOffset();
    engine.advance(0.3f);
    EXPECT_GT(view->getContentOffset(), released);
}

TEST_F(ScrollViewTest, ScrollToPercentArrivesAfterItsTime) {
    struct Case {
        float percent;
        bool attenuated;
        float halfway;
        float end;
    };
    const Case cases[] = {
        {50, false, -300, -200},
        {50, true, -225, -200},  // eased: 7/8 of the way at half time
        {100, false, -200, 0},
        {250, false, -200, 0},
    };
    for (const auto& c : cases) {
        view->setContentOffset(-400);
        // Percent counts from the top over 400 points, so 50 ends at -400 + 200 = -200. A value of
        // 250 is clamped to 100 before the timing starts, which is why it is at -200 halfway and
        // not at 100.
        view->scrollToPercentVertical(c.percent, 1.0f, c.attenuated);
        engine.advance(0.5f, 0.25f);
        EXPECT_NEAR(view->getContentOffset(), c.halfway, 0.01f) << c.percent << " " << c.attenuated;
        engine.advance(0.5f, 0.25f);
        EXPECT_FLOAT_EQ(view->getContentOffset(), c.end) << c.percent;
    }
    // The jump needs no time to pass: -400 + 100 is -300 straight away.
    view->jumpToPercentVertical(25);
    EXPECT_FLOAT_EQ(view->getContentOffset(), -300);
}

TEST_F(ScrollViewTest, TouchesOutsideTheWindowOrWhileDisabledDoNotScroll) {
    // The window spans 50 to 150 across, so a press at 300 misses it although its height would
    // fit.
    finger.press({300, 150});
    finger.move({300, 250});
    finger.lift({300, 250});
    EXPECT_FLOAT_EQ(view->getContentOffset(), -400);

    view->setTouchEnabled(false);
    drag(100);
    EXPECT_FLOAT_EQ(view->getContentOffset(), -400);
}

TEST_F(ScrollViewTest, ChildrenGoIntoTheContainerAndDrawInsideAClip) {
    // 400 bytes are 10 x 10 pixels of four bytes each.
    auto* texture = engine::Texture2D::createWithRgba(10, 10, std::vector<uint8_t>(400, 255));
    auto* item = engine::Sprite::createWithTexture(texture);
    item->setPosition(50, 590);
    view->addChild(item);
    // The view hands its children on to the inner container, which is what makes them scroll.
    EXPECT_EQ(item->getParent(), view->getInnerContainer());
    engine.frames(1);

    const auto& records = engine.renderer().getLastFrame().records;
    std::vector<std::string> kinds;
    for (const auto& record : records) kinds.push_back(record.typeName());
    ASSERT_EQ(kinds, (std::vector<std::string>{"clip_push", "quad", "clip_pop"}));
    // Rects read x, y, width, height. The item's centre is at 50 + 50 = 100 across and 50 - 400 +
    // 590 = 240 up, so its quad of 10 points starts at 95,235.
    EXPECT_EQ(records[0].get("rect"), "50,50,100,200");
    // Content top at the window top: the item 10 below it.
    EXPECT_EQ(records[1].get("rect"), "95,235,10,10");

    // Placed by its anchor point like any node.
    view->setAnchorPoint({0.5f, 0.5f});
    engine.frames(1);
    // A centred anchor shifts the window by half its size: 50 - 50 is 0 and 50 - 100 is -50.
    EXPECT_EQ(engine.renderer().getLastFrame().records[0].get("rect"), "0,-50,100,200");

    view->setClippingEnabled(false);
    engine.frames(1);
    // Just the item's quad is left, without the two clip records around it.
    EXPECT_EQ(engine.renderer().getLastFrame().records.size(), 1u);
}

TEST_F(ScrollViewTest, ShortContentStaysAtTheTop) {
    view->setInnerContainerSize({100, 50});
    // 200 points of window less 50 of content is 150, the offset that lines up both tops. It is
    // also the only resting place, so the drag below must spring back to it.
    EXPECT_FLOAT_EQ(view->getContentOffset(), 150);
    drag(40);
    engine.advance(1);
    EXPECT_FLOAT_EQ(view->getContentOffset(), 150);
}

TEST_F(ScrollViewTest, TheScrollBarFollowsTheOffset) {
    view->setScrollBarEnabled(true);
    ASSERT_TRUE(view->isScrollBarEnabled());
    engine.frames(1);
    auto atTop = testsupport::recordsOf(engine.renderer(), engine::RenderCommand::Type::TRIANGLES);
    // The view has no children in this test, so the single triangles record is the bar.
    ASSERT_EQ(atTop.size(), 1u);
    view->setContentOffset(0);
    engine.frames(1);
    auto atBottom = testsupport::recordsOf(engine.renderer(), engine::RenderCommand::Type::TRIANGLES);
    ASSERT_EQ(atBottom.size(), 1u);
    // The two offsets are the opposite ends of the range, so a bar that follows the content cannot
    // be in the same place.
    EXPECT_NE(atTop[0].get("rect"), atBottom[0].get("rect"));
}
