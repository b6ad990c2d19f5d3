/*
 * Opens windows on SDL's offscreen driver and checks drawing, scaling, context attributes and
 * event handling. The drawing tests bind the window's target, clear it to one colour and read a
 * pixel back through FrameCapture. The last test hands its window to a DesktopGLView, pushes
 * events into SDL's queue and polls the view, so that they reach the director's listeners and the
 * view's reload handler.
 */
#include <GLES2/gl2.h>
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "SdlEvents.h"
#include "desktop/DesktopGLView.h"
#include "desktop/FrameCapture.h"
#include "desktop/ScaledFrame.h"
#include "desktop/WindowContext.h"
#include "engine/director/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventKeyboard.h"
#include "engine/events/EventListenerKeyboard.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/events/Touch.h"
#include "engine/nodes/Scene.h"
#include "engine/view/GLView.h"

using desktop::WindowContext;

namespace {

// SDL's offscreen video driver gives a real SDL window and GL ES context without a display.
std::unique_ptr<WindowContext> offscreenWindow(int width, int height) {
    // Set before the window is created, since SDL reads the variable when its video subsystem
    // starts; the 1 replaces a value already there.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    std::string error;
    std::unique_ptr<WindowContext> window = WindowContext::create("test", width, height, error);
    EXPECT_TRUE(window) << error;
    return window;
}

void clearTo(float r, float g, float b) {
    glClearColor(r, g, b, 1);
    glClear(GL_COLOR_BUFFER_BIT);
}

}  // namespace

TEST(WindowContext, DrawsIntoTheWindowAndSurvivesARebuiltContext) {
    std::unique_ptr<WindowContext> window = offscreenWindow(64, 32);
    ASSERT_TRUE(window);
    EXPECT_EQ(window->getWidth(), 64);
    EXPECT_EQ(window->getHeight(), 32);
    window->bindDrawTarget();
    clearTo(0, 1, 0);
    // Index 1 is the green channel; the checks below use 0 for red and 2 for blue.
    EXPECT_EQ(desktop::FrameCapture::read(64, 32).pixelAt(10, 10)[1], 255);
    std::string error;
    ASSERT_TRUE(window->recreate(error)) << error;
    // A rebuilt context has none of the old GL state, so the target is bound again before drawing.
    window->bindDrawTarget();
    clearTo(1, 0, 0);
    EXPECT_EQ(desktop::FrameCapture::read(64, 32).pixelAt(10, 10)[0], 255);
    window->present();
}

TEST(WindowContext, AFrameLargerThanTheScreenOpensAScaledWindowThatStillDrawsTheWholeFrame) {
    SDL_Rect usable{0, 0, 0, 0};
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    // Video is started here only to ask for the usable area; the matching quit gives up this
    // test's hold on it.
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    ASSERT_EQ(SDL_GetDisplayUsableBounds(0, &usable), 0) << SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    // Twice the width and three times the height: the height is the tighter fit and sets the
    // scale.
    const int width = usable.w * 2;
    const int height = usable.h * 3;
    std::unique_ptr<WindowContext> window = offscreenWindow(width, height);
    ASSERT_TRUE(window);
    EXPECT_TRUE(window->isScaled());
    EXPECT_EQ(window->getWidth(), width);
    EXPECT_EQ(window->getHeight(), height);
    // A third of the frame's height fits: three frame pixels a window point.
    EXPECT_NEAR(window->getPixelsPerPoint(), 3.0f, 0.05f);
    window->bindDrawTarget();
    clearTo(0, 0, 1);
    // Reading the far corner shows that the target has the full frame size and not the window's.
    EXPECT_EQ(desktop::FrameCapture::read(width, height).pixelAt(width - 1, height - 1)[2], 255);
    window->present();
    std::string error;
    ASSERT_TRUE(window->recreate(error)) << error;
    EXPECT_EQ(window->getWidth(), width);
    EXPECT_FALSE(window->resize(100, 100)) << "the game keeps the frame it asked for";

    EXPECT_FALSE(offscreenWindow(64, 32)->isScaled());
}

TEST(WindowContext, TheFitScaleKeepsTheFrameShapeAndNeverEnlarges) {
    // The scale is the smaller of the two ratios, capped at 1: for the second case 1920 / 1080 is
    // 1.78 and 1053 / 2340 is 0.45, so 0.45 wins. A usable area of zero gives 1.
    const struct {
        int frameWidth, frameHeight, usableWidth, usableHeight;
        float scale;
    } cases[] = {
        {960, 640, 1920, 1080, 1.0f},   {1080, 2340, 1920, 1053, 0.45f}, {4000, 1000, 2000, 1000, 0.5f},
        {1000, 1000, 1000, 1000, 1.0f}, {100, 100, 0, 0, 1.0f},
    };
    for (const auto& c : cases) {
        EXPECT_FLOAT_EQ(desktop::ScaledFrame::fitScale(c.frameWidth, c.frameHeight, c.usableWidth, c.usableHeight),
                        c.scale)
            << c.frameWidth << "x" << c.frameHeight << " on " << c.usableWidth << "x" << c.usableHeight;
    }
}

TEST(WindowContext, TheWindowHasTheDepthAndStencilTheApplicationAskedFor) {
    engine::GLContextAttrs attrs;
    attrs.depthBits = 24;
    attrs.stencilBits = 8;
    // Set before the window is opened, because a context's depth and stencil sizes are fixed when
    // it is created.
    engine::GLView::setGLContextAttrs(attrs);
    std::unique_ptr<WindowContext> window = offscreenWindow(16, 16);
    ASSERT_TRUE(window);
    window->bindDrawTarget();
    GLint depth = 0;
    GLint stencil = 0;
    glGetIntegerv(GL_DEPTH_BITS, &depth);
    glGetIntegerv(GL_STENCIL_BITS, &stencil);
    // SDL treats the sizes as minimums, so a driver may give more.
    EXPECT_GE(depth, 24);
    EXPECT_GE(stencil, 8);
}

TEST(WindowContext, WindowEventsBecomeTouchesKeysAndClosing) {
    std::unique_ptr<WindowContext> window = offscreenWindow(480, 320);
    ASSERT_TRUE(window);
    engine::Director* director = engine::Director::getInstance();
    // The view takes the window over; the local pointer is empty from here on.
    auto* view = desktop::DesktopGLView::createWithContext(std::move(window), "test");
    director->setOpenGLView(view);
    // The design size equals the window size, so one window pixel is one design point.
    view->setDesignResolutionSize(480, 320, engine::ResolutionPolicy::NO_BORDER);
    director->runWithScene(engine::Scene::create());
    director->mainLoop(1.0f / 60);

    std::vector<std::string> heard;
    auto* touches = engine::EventListenerTouchOneByOne::create();
    touches->onTouchBegan = [&](engine::Touch* touch, engine::Event*) {
        heard.push_back("began " + std::to_string(int(touch->getLocation().x)) + "," +
                        std::to_string(int(touch->getLocation().y)));
        return true;
    };
    touches->onTouchEnded = [&](engine::Touch*, engine::Event*) { heard.push_back("ended"); };
    director->getEventDispatcher()->addEventListenerWithFixedPriority(touches, 1);
    auto* keys = engine::EventListenerKeyboard::create();
    // Only a key-down event is pushed below, yet the release is what is listened for, so one SDL
    // press has to produce both.
    keys->onKeyReleased = [&](engine::EventKeyboard::KeyCode code, engine::Event*) {
        if (code == engine::EventKeyboard::KeyCode::KEY_BACK) heard.push_back("back");
    };
    director->getEventDispatcher()->addEventListenerWithFixedPriority(keys, 1);
    view->setReloadHandler([&] { heard.push_back("reload"); });

    for (SDL_Event event : {testsupport::mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 40, 300),
                            testsupport::mouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 40, 300),
                            testsupport::keyDown(SDLK_ESCAPE), testsupport::keyDown(SDLK_F5)}) {
        // SDL copies the event into its queue, so the loop variable may change afterwards.
        SDL_PushEvent(&event);
    }
    view->pollEvents();
    // SDL counts y from the top and the engine from the bottom: 320 - 300 = 20.
    EXPECT_EQ(heard, (std::vector<std::string>{"began 40,20", "ended", "back", "reload"}));
    EXPECT_FALSE(view->windowShouldClose());
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    view->pollEvents();
    EXPECT_TRUE(view->windowShouldClose());
    // The listeners capture heard by reference, so the director goes before it does.
    engine::Director::destroyInstance();
}
