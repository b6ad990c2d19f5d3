/*
 * Drives the desktop GL view through the engine's director with an off-screen context in place of
 * a window. The fixture sets up a 960 x 640 target that shows 480 x 320 design points and runs one
 * frame before each test. The tests then call the view's resize, touch and key methods directly
 * and look at what its context or the event listeners received, or ask for a capture and step the
 * main loop until it is written. The director is a singleton, so it is destroyed after each test.
 */
#include <gtest/gtest.h>

#include "TempDir.h"
#include "desktop/DesktopGLView.h"
#include "desktop/OffscreenContext.h"
#include "engine/director/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventKeyboard.h"
#include "engine/events/EventListenerKeyboard.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/events/Touch.h"
#include "engine/nodes/Scene.h"

using desktop::DesktopGLView;

namespace {

class DesktopGLViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        std::unique_ptr<desktop::OffscreenContext> context = desktop::OffscreenContext::create(960, 640, error);
        ASSERT_TRUE(context) << error;
        // The context moves into the view here, so later tests reach it only through getContext.
        view = DesktopGLView::createWithContext(std::move(context), "test");
        director->setOpenGLView(view);
        // Both ratios are 2 (960 / 480 and 640 / 320), so the policy has nothing to crop and one
        // point covers two pixels each way.
        view->setDesignResolutionSize(480, 320, engine::ResolutionPolicy::NO_BORDER);
        director->runWithScene(engine::Scene::create());
        director->mainLoop(1.0f / 60);
    }
    void TearDown() override { engine::Director::destroyInstance(); }

    // Googletest builds a new fixture for each test, so this fetches a fresh director after the
    // previous TearDown destroyed the old one.
    engine::Director* director = engine::Director::getInstance();
    DesktopGLView* view = nullptr;
};

}  // namespace

TEST_F(DesktopGLViewTest, FrameSizeIsTheTargetSizeAndFollowsResizes) {
    EXPECT_EQ(view->getFrameSize(), engine::Size(960, 640));
    view->setFrameSize(1080, 2340);
    EXPECT_EQ(view->getFrameSize(), engine::Size(1080, 2340));
    // The off-screen target must follow the view, or frames would be drawn at the old size.
    EXPECT_EQ(view->getContext().getWidth(), 1080);
    EXPECT_EQ(view->getContext().getHeight(), 2340);
}

TEST_F(DesktopGLViewTest, MouseTouchesArriveAsFingerZeroInDesignPoints) {
    std::vector<std::pair<int, engine::Vec2>> seen;
    auto* listener = engine::EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [&](engine::Touch* touch, engine::Event*) {
        seen.emplace_back(touch->getId(), touch->getLocation());
        // Returning true claims the touch; without it the listener would not get the moves and the
        // end.
        return true;
    };
    listener->onTouchMoved = [&](engine::Touch* touch, engine::Event*) {
        seen.emplace_back(touch->getId(), touch->getLocation());
    };
    listener->onTouchEnded = listener->onTouchMoved;
    director->getEventDispatcher()->addEventListenerWithFixedPriority(listener, 1);

    // 960 x 640 pixels show 480 x 320 points; pixel rows count from the top.
    view->touchBegan({100, 600});
    view->touchMoved({200, 400});
    view->touchEnded({960, 0});
    ASSERT_EQ(seen.size(), 3u);
    // Pixels are halved and y is flipped: (100, 600) gives x = 100 / 2 = 50 and y = (640 - 600) /
    // 2 = 20. The last touch, (960, 0), is the top right corner and gives (480, 320).
    EXPECT_EQ(seen[0], std::make_pair(0, engine::Vec2(50, 20)));
    EXPECT_EQ(seen[1], std::make_pair(0, engine::Vec2(100, 120)));
    EXPECT_EQ(seen[2], std::make_pair(0, engine::Vec2(480, 320)));
}

TEST_F(DesktopGLViewTest, AKeyIsPressedAndReleased) {
    std::vector<std::pair<engine::EventKeyboard::KeyCode, bool>> keys;
    auto* listener = engine::EventListenerKeyboard::create();
    listener->onKeyPressed = [&](engine::EventKeyboard::KeyCode code, engine::Event*) {
        keys.emplace_back(code, true);
    };
    listener->onKeyReleased = [&](engine::EventKeyboard::KeyCode code, engine::Event*) {
        keys.emplace_back(code, false);
    };
    director->getEventDispatcher()->addEventListenerWithFixedPriority(listener, 1);
    using Key = engine::EventKeyboard::KeyCode;
    // One call delivers both the press and the release, so two calls must give four events in
    // order.
    view->pressKey(Key::KEY_BACK);
    view->pressKey(Key::KEY_Q);
    EXPECT_EQ(keys, (std::vector<std::pair<Key, bool>>{
                        {Key::KEY_BACK, true}, {Key::KEY_BACK, false}, {Key::KEY_Q, true}, {Key::KEY_Q, false}}));
}

TEST_F(DesktopGLViewTest, ACaptureIsWrittenOnceForTheNextFrame) {
    testsupport::TempDir dir;
    std::vector<std::pair<std::string, bool>> captures;
    view->setCaptureHandler([&](const std::string& path, bool written) { captures.emplace_back(path, written); });
    // The shots folder does not exist yet, so the capture has to create it.
    std::string path = (dir.path() / "shots" / "frame.png").string();
    view->captureNextFrame(path);
    director->mainLoop(1.0f / 60);
    // The second frame shows that a request is used up by the first: the handler must still have
    // been called only once.
    director->mainLoop(1.0f / 60);
    ASSERT_EQ(captures.size(), 1u);
    EXPECT_EQ(captures[0], std::make_pair(path, true));
    EXPECT_TRUE(std::filesystem::exists(path));

    // A regular file stands where the path needs a folder, so the capture cannot be written. The
    // handler must still be called, with false.
    std::string blocked = dir.write("file", "").string() + "/frame.png";
    view->captureNextFrame(blocked);
    director->mainLoop(1.0f / 60);
    ASSERT_EQ(captures.size(), 2u);
    EXPECT_FALSE(captures[1].second);
}
