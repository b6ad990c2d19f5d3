#include <gtest/gtest.h>

#include "GameFolders.h"
#include "LogCapture.h"
#include "RecordingHostChannel.h"
#include "bridge/Callbacks.h"
#include "engine/storage/UserDefault.h"

namespace {

using Calls = std::vector<std::string>;
using Step = Callbacks::REWARDED_VIDEO_STEP;

// Divides in double and then narrows to float, because the channel takes floats and the rounding
// shows in nine digits: 52 gives 0.203921571, where the double would print 0.203921569.
std::string channelText(int channel) {
    return RecordingHostChannel::numberText(static_cast<float>(channel / 255.0));
}

std::string userText(const Callbacks::User& user) {
    return std::to_string(user.credits) + "|" + user.uid + "|" + user.name + "|" + std::to_string(user.score) + "|" +
           user.fbUid;
}

class CallbacksTest : public ::testing::Test {
protected:
    void SetUp() override { Callbacks::setHostChannel(&host); }
    // Callbacks was given a pointer to this fixture's host, so it is cleared here, before the host
    // is destroyed.
    void TearDown() override { Callbacks::setHostChannel(nullptr); }

    engine::UserDefault* store() { return engine::UserDefault::getInstance(); }

    testsupport::GameFolders folders;
    RecordingHostChannel host;
};

}  // namespace

TEST_F(CallbacksTest, EveryRequestReachesTheHostAfterItsNativeSideStep) {
    const std::pair<std::function<void()>, std::string> requests[] = {
        {[] { Callbacks::getUser([](Callbacks::User) {}); }, "getUser()"},
        {[] { Callbacks::getLevelsInfo(540, [](std::map<int, int>&) {}); }, "getLevelsInfo(540)"},
        {[] {
             Callbacks::changeBgColor1({3, 52, 203});
         },
         "changeBgColor1(" + channelText(3) + "," + channelText(52) + "," + channelText(203) + ")"},
        {[] {
             Callbacks::changeBgColor2({255, 0, 1});
         },
         "changeBgColor2(1,0," + channelText(1) + ")"},
        {[] { Callbacks::showBanner("phone", "tablet"); }, "showBanner(phone,tablet)"},
        {[] { Callbacks::hideBanner(); }, "hideBanner()"},
        {[] { Callbacks::tryToShowInterstitial("adPhone", "adTablet"); }, "tryToShowInterstitial(adPhone,adTablet)"},
        {[] { Callbacks::playLevelAudio("theme02", 31, true); }, "playLevelAudio(theme02,31,true)"},
        {[] { Callbacks::stopLevelAudio(); }, "stopLevelAudio()"},
        {[] { Callbacks::getAllProducts(); }, "getAllProducts()"},
        {[] { Callbacks::buyProduct(2); }, "buyProduct(2)"},
        {[] { Callbacks::checkForRewardedVideo(); }, "checkForRewardedVideo()"},
        {[] { Callbacks::playRewardedVideo(); }, "playRewardedVideo()"},
        {[] { Callbacks::scheduleNotificationCredits(0.25); }, "scheduleNotificationCredits(0.25)"},
    };
    for (const auto& request : requests) {
        host.calls.clear();
        request.first();
        EXPECT_EQ(host.calls, Calls{request.second});
    }
}

// Spells the digits out instead of using channelText, so an error shared by that helper and the
// code under test would show.
TEST_F(CallbacksTest, ColourChannelsArriveAsTheirShareOf255) {
    Callbacks::changeBgColor1({3, 52, 203});
    ASSERT_EQ(host.calls.size(), 1u);
    EXPECT_EQ(host.calls[0], "changeBgColor1(0.0117647061,0.203921571,0.796078444)");
}

TEST_F(CallbacksTest, PlayingARewardedVideoStoresFalseBeforeTheHostIsAsked) {
    store()->setBoolForKey("hasRewardedVideo", true);
    // Starts as true, and the read in the hook defaults to true, so a hook that never runs or a
    // key that was never stored fails the test.
    bool storedWhenAsked = true;
    host.onPlayRewardedVideo = [&] { storedWhenAsked = store()->getBoolForKey("hasRewardedVideo", true); };
    Callbacks::playRewardedVideo();
    EXPECT_FALSE(storedWhenAsked);
    EXPECT_EQ(host.calls, Calls{"playRewardedVideo()"});
}

TEST_F(CallbacksTest, AnnouncedVideoIsStoredAsAvailableAndReachesTheListeners) {
    std::vector<Step> steps;
    Callbacks::getInstance()->rewardedVideoObserver.add(4, [&](Step step) { steps.push_back(step); });
    EXPECT_FALSE(store()->getBoolForKey("hasRewardedVideo", false));
    Callbacks::callback_hasRewardedVideo();
    EXPECT_TRUE(store()->getBoolForKey("hasRewardedVideo", false));
    Callbacks::callback_rewardedVideoSkipped();
    EXPECT_EQ(steps, (std::vector<Step>{Step::VIDEO_AVAILABLE, Step::VIDEO_SKIPPED}));
}

TEST_F(CallbacksTest, UserRecordReachesOnlyTheLatestRequesterAndEveryTimeTheHostReplies) {
    Calls first;
    Calls latest;
    // Arrives before anyone in this test has asked, and is neither delivered nor kept for the
    // requests that follow.
    Callbacks::callback_getUser(1, "early", "", 1, "");
    Callbacks::getUser([&](Callbacks::User user) { first.push_back(userText(user)); });
    Callbacks::getUser([&](Callbacks::User user) { latest.push_back(userText(user)); });
    Callbacks::callback_getUser(120, "u-1", "Ana \xC3\xA9", 3400, "fb-9");
    // A reply does not use up the requester, so this second one reaches the same function. The
    // first requester was replaced by the later getUser and hears nothing.
    Callbacks::callback_getUser(0, "", "", 0, "");
    EXPECT_EQ(first, Calls{});
    EXPECT_EQ(latest, (Calls{"120|u-1|Ana \xC3\xA9|3400|fb-9", "0|||0|"}));
}

TEST_F(CallbacksTest, LevelProgressReplyIsParsedForTheLatestRequester) {
    std::vector<std::map<int, int>> replies;
    Callbacks::callback_getLevelsInfo("[9,]");
    Callbacks::getLevelsInfo(540, [&](std::map<int, int>& levels) { replies.push_back(levels); });
    Callbacks::callback_getLevelsInfo("[5,3,2,]");
    // An empty list is still a reply: the requester gets an empty map, not silence.
    Callbacks::callback_getLevelsInfo("[]");
    EXPECT_EQ(replies, (std::vector<std::map<int, int>>{{{0, 5}, {1, 3}, {2, 2}}, {}}));
}

TEST_F(CallbacksTest, RequesterMayAskAgainWhileItsReplyIsDelivered) {
    int replies = 0;
    std::function<void(Callbacks::User)> askAgain = [&](Callbacks::User) {
        ++replies;
        // Replaces the stored requester while that requester is running. The first reply adds 1,
        // and the second goes to the new function and adds 10, giving 11; a lost replacement would
        // give 2.
        Callbacks::getUser([&](Callbacks::User) { replies += 10; });
    };
    Callbacks::getUser(askAgain);
    Callbacks::callback_getUser(1, "a", "b", 1, "");
    Callbacks::callback_getUser(1, "a", "b", 1, "");
    EXPECT_EQ(replies, 11);
    EXPECT_EQ(host.calls, (Calls{"getUser()", "getUser()"}));
}

TEST_F(CallbacksTest, ProductsAndAudioEndsFanOutToEveryListenerInIdOrder) {
    Calls calls;
    Callbacks* callbacks = Callbacks::getInstance();
    // Registered as 7 then 3, so the expected 3 before 7 can come from id order but not from
    // registration order.
    for (int id : {7, 3}) {
        callbacks->productsObserver.add(
            id, [&calls, id](const int& index, const std::string& text, const std::string& price) {
                calls.push_back(std::to_string(id) + ":" + std::to_string(index) + "," + text + "," + price);
            });
        callbacks->levelAudioObserver.add(id, [&calls, id] { calls.push_back(std::to_string(id) + ":audio"); });
    }
    Callbacks::callback_getAllProducts(1, "100 credits", "$0.99");
    Callbacks::callback_playLevelAudio();
    EXPECT_EQ(calls, (Calls{"3:1,100 credits,$0.99", "7:1,100 credits,$0.99", "3:audio", "7:audio"}));
}

TEST_F(CallbacksTest, RequestsWithoutAHostAreDroppedAndRepliesStillFindTheirRequester) {
    Callbacks::setHostChannel(nullptr);
    int replies = 0;
    // Without a channel the request goes nowhere, yet the function is still remembered, so the
    // reply below reaches it.
    Callbacks::getUser([&](Callbacks::User) { ++replies; });
    Callbacks::hideBanner();
    Callbacks::callback_getUser(0, "", "", 0, "");
    EXPECT_EQ(host.calls, Calls{});
    EXPECT_EQ(replies, 1);
}
