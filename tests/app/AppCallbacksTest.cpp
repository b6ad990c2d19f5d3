/*
 * Checks what the host's callbacks change in the game: credits for a rewarded video, the device
 * identifier, and a request for the home screen. Each test calls a static callback directly and
 * then reads the result from the session, the stored defaults, the debug identifiers or the log.
 */
#include <gtest/gtest.h>

#include "GameFolders.h"
#include "LogCapture.h"
#include "app/AppCallbacks.h"
#include "bridge/Callbacks.h"
#include "engine/storage/UserDefault.h"
#include "progress/Session.h"
#include "shell/DebugIDs.h"

namespace {

using Step = Callbacks::REWARDED_VIDEO_STEP;

class AppCallbacksTest : public ::testing::Test {
protected:
    engine::UserDefault* store() { return engine::UserDefault::getInstance(); }

    testsupport::GameFolders folders;
};

}  // namespace

TEST_F(AppCallbacksTest, CompletedVideoAddsFiveStoredCreditsWhetherOrNotAnyoneListens) {
    for (bool listening : {false, true}) {
        Session* session = Session::getInstance();
        // Read again on each pass, because the second pass starts with the five credits the first
        // one added.
        const int before = session->credits;
        std::vector<Step> steps;
        if (listening) {
            Callbacks::getInstance()->rewardedVideoObserver.add(9, [&](Step step) { steps.push_back(step); });
        }
        AppCallbacks::callback_rewardedVideoCompleted();
        EXPECT_EQ(session->credits, before + 5) << "listening: " << listening;
        // The default of -1 cannot equal the expected total, so a value that was never stored
        // fails the check.
        EXPECT_EQ(store()->getIntegerForKey("credits", -1), before + 5) << "listening: " << listening;
        EXPECT_EQ(steps, listening ? std::vector<Step>{Step::VIDEO_COMPLETED} : std::vector<Step>{});
        // The observer refers to this pass's local list of steps, so it must be removed before the
        // list goes out of scope. The key 9 is the one it was added under; on the pass without a
        // listener nothing was added.
        Callbacks::getInstance()->rewardedVideoObserver.remove(9);
    }
}

TEST_F(AppCallbacksTest, SkippedVideoLeavesTheCreditsAlone) {
    const int before = Session::getInstance()->credits;
    Callbacks::callback_rewardedVideoSkipped();
    EXPECT_EQ(Session::getInstance()->credits, before);
}

TEST_F(AppCallbacksTest, DeviceIdFromTheHostIsKeptForTheApplicationEvenBeforeItStarts) {
    AppCallbacks::callback_setDeviceID("device-42");
    EXPECT_EQ(DebugIDs::getInstance()->deviceId, "device-42");
    // A second identifier replaces the first, so the callback is not a one-time setting.
    AppCallbacks::callback_setDeviceID("device-43");
    EXPECT_EQ(DebugIDs::getInstance()->deviceId, "device-43");
}

TEST_F(AppCallbacksTest, AHomeScreenRequestBeforeTheGameStartedIsLoggedAndIgnored) {
    testsupport::LogCapture log;
    AppCallbacks::callback_showHomeScreen();
    EXPECT_TRUE(log.contains("home screen before the game started"));
}
