/*
 * Drives the phone-side surface object without a device: a headless renderer stands in for OpenGL
 * and a fixed 1/60 s clock for real time. The test's own thread plays the GL thread, and
 * short-lived threads play the UI thread. Creating a surface runs the start hook, which builds a
 * ProbeGame, and the tests then read the ordered steps that game wrote down. The surface, director
 * and file utilities are singletons, so each test has to tear them down before the next one
 * starts.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "LogCapture.h"
#include "ProbeGame.h"
#include "TempDir.h"
#include "android/EngineSurface.h"
#include "engine/device/Device.h"
#include "engine/files/FileUtils.h"

using android::EngineSurface;
using Steps = std::vector<std::string>;

namespace {

class EngineSurfaceTest : public ::testing::Test {
protected:
    void SetUp() override {
        surface().setRendererFactory([] { return std::make_unique<engine::HeadlessRenderer>(); });
        surface().setFrameClock([] { return 1.0f / 60; });
        // The hook returns a raw pointer while the fixture keeps ownership, so the game lives
        // until TearDown resets it. Counting the calls shows whether a later surface started a
        // second game.
        engine::Application::setStartHook([this] {
            ++starts;
            game = std::make_unique<testsupport::ProbeGame>();
            return game.get();
        });
    }
    void TearDown() override {
        // The game goes last because the scene's listeners hold a pointer to it, so the surface
        // and the director must be gone first. The start hook captures the fixture and is cleared
        // for the same reason.
        EngineSurface::destroyInstance();
        engine::Director::destroyInstance();
        engine::FileUtils::destroyInstance();
        engine::Application::setStartHook({});
        engine::Device::setLocaleOverride("");
        game.reset();
    }

    static EngineSurface& surface() { return EngineSurface::getInstance(); }
    // What the UI thread does: its calls come from a thread other than the GL thread.
    static void fromUiThread(const std::function<void()>& calls) { std::thread(calls).join(); }
    // Dereferences the game, so it may be called only after a surface has started one.
    const Steps& steps() const { return game->steps; }

    testsupport::TempDir writable;
    std::unique_ptr<testsupport::ProbeGame> game;
    int starts = 0;
};

}  // namespace

TEST_F(EngineSurfaceTest, TheFirstSurfaceStartsTheGameAndALaterOneRecreatesTheRenderer) {
    fromUiThread([this] { surface().init({nullptr, writable.path().string(), "pt", "BR", {}, {}}); });
    surface().surfaceCreated(1080, 2340);
    ASSERT_EQ(starts, 1);
    EXPECT_EQ(steps(), (Steps{"context attributes", "launch 1080x2340"}));
    // The path is handed to init without a trailing slash and comes back with one.
    EXPECT_EQ(engine::FileUtils::getInstance()->getWritablePath(), writable.path().string() + "/");
    EXPECT_EQ(engine::Device::getCurrentLanguageCode(), "pt");
    EXPECT_EQ(engine::Device::getCurrentCountryCode(), "BR");
    EXPECT_TRUE(surface().drawFrame());

    // The context was lost while in the background: the same game goes on with a new one.
    surface().surfaceCreated(1080, 2340);
    surface().surfaceChanged(2340, 1080);
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(steps(), (Steps{"context attributes", "launch 1080x2340", "renderer recreated"}));
    EXPECT_EQ(engine::Director::getInstance()->getOpenGLView()->getFrameSize().width, 2340);
}

TEST_F(EngineSurfaceTest, CallsFromAnotherThreadWaitForTheNextFrameAndKeepTheirOrder) {
    surface().surfaceCreated(1080, 2340);
    ASSERT_TRUE(surface().drawFrame());
    fromUiThread([] {
        surface().touchBegan(3, 540, 1170);
        // The design is 480 x 1040 for this frame, a scale of 1080 / 480 = 2.25, and y is flipped.
        // Pixel 540,1170 becomes 240,520, and pixel y 0 at the top becomes 1040.
        surface().touchMoved(3, 540, 0);
        surface().touchEnded(3, 540, 0);
        surface().backKey();
    });
    // The two steps are the ones from the launch, so none of the four queued calls has run yet.
    EXPECT_EQ(steps().size(), 2u) << "nothing reaches the engine off the GL thread";
    // A call on the GL thread runs at once, after what was queued before it.
    surface().touchBegan(4, 0, 2340);
    surface().touchCancelled(4, 0, 2340);
    EXPECT_EQ(steps(), (Steps{"context attributes", "launch 1080x2340", "began 3 at 240,520", "moved 3 at 240,1040",
                              "ended 3 at 240,1040", "back", "began 4 at 0,0", "cancelled 4 at 0,0"}));
    fromUiThread([] { surface().touchBegan(5, 1080, 0); });
    EXPECT_TRUE(surface().drawFrame());
    EXPECT_EQ(steps().back(), "began 5 at 480,1040");
}

TEST_F(EngineSurfaceTest, PauseAndResumeTakeTheGameToTheBackgroundAndBack) {
    surface().surfaceCreated(1080, 2340);
    surface().drawFrame();
    surface().pause();
    EXPECT_EQ(steps().back(), "background");
    // The frame total is read after the pause, so the later checks measure just the frames drawn
    // from here on.
    uint64_t frames = engine::Director::getInstance()->getTotalFrames();
    surface().drawFrame();
    EXPECT_EQ(engine::Director::getInstance()->getTotalFrames(), frames) << "a game in the background draws nothing";
    surface().resume();
    EXPECT_EQ(steps().back(), "foreground");
    surface().drawFrame();
    EXPECT_EQ(engine::Director::getInstance()->getTotalFrames(), frames + 1);
}

TEST_F(EngineSurfaceTest, FramesReportTheEndOfTheGameSoTheHostFinishesItsActivity) {
    EXPECT_FALSE(surface().drawFrame()) << "no surface yet";
    surface().surfaceCreated(1080, 2340);
    EXPECT_TRUE(surface().drawFrame());
    engine::Director::getInstance()->end();
    EXPECT_FALSE(surface().drawFrame());
    // Asked twice because the answer must stay false once the game has ended.
    EXPECT_FALSE(surface().drawFrame());
}

TEST_F(EngineSurfaceTest, WithoutAGameTheSurfaceSaysSoAndStaysEmpty) {
    engine::Application::setStartHook({});
    testsupport::LogCapture log;
    surface().surfaceCreated(1080, 2340);
    EXPECT_TRUE(log.contains("nothing to start"));
    // Having no game is not the same as a finished game: the frame still answers true, so the host
    // keeps its activity.
    EXPECT_TRUE(surface().drawFrame());
    surface().pause();
    surface().backKey();
    EXPECT_EQ(game, nullptr);
}
