/*
 * Checks the start-up step that moves an earlier account into the session: UserProfileRefresh asks
 * the host for the user, then for the level progress, and reports when it is finished. A recording
 * host channel stands in for the platform side and answers through the Callbacks functions, either
 * at once or when the test calls them. Results are read from Session, PackConfig and the store.
 */
#include <gtest/gtest.h>

#include "GameFolders.h"
#include "RecordingHostChannel.h"
#include "bridge/Callbacks.h"
#include "engine/storage/UserDefault.h"
#include "progress/MyUser.h"
#include "progress/PackConfig.h"
#include "progress/Session.h"
#include "progress/UserProfileRefresh.h"

// Each case runs in a process of its own, so the session starts from this case's store.
namespace {

using Calls = std::vector<std::string>;

engine::UserDefault* store() {
    return engine::UserDefault::getInstance();
}

class UserProfileRefreshTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The refresh takes the question count from this file. The 540 turns up again in the
        // request for the levels and as the pack's total.
        folders.writeAsset("packs/main/config.xml", "<config><param name=\"levelsCount\" value=\"540\"/></config>");
        Callbacks::setHostChannel(&host);
    }
    // The channel points at a member of this fixture, so it is withdrawn before that member is
    // destroyed.
    void TearDown() override { Callbacks::setHostChannel(nullptr); }

    // The host answers each request at once, as it may.
    void answerWith(const Callbacks::User& user, const std::string& levels) {
        // The user and the levels are captured by copy because the handlers run later, after the
        // arguments of this call are gone.
        host.onGetUser = [user] {
            Callbacks::callback_getUser(user.credits, user.uid, user.name, user.score, user.fbUid);
        };
        host.onGetLevelsInfo = [levels] { Callbacks::callback_getLevelsInfo(levels); };
    }

    void run() {
        UserProfileRefresh::run([this] { ++finished; });
    }

    // What a fresh install ends with after a completed refresh.
    void expectImported(int credits, int score, const std::string& packs) {
        Session* session = Session::getInstance();
        EXPECT_EQ(finished, 1);
        // The order matters: the levels are requested second and carry the count loaded from the
        // pack's configuration.
        EXPECT_EQ(host.calls, (Calls{"getUser()", "getLevelsInfo(540)"}));
        EXPECT_TRUE(session->userIsMigrated);
        EXPECT_TRUE(store()->getBoolForKey("userIsMigrated", false));
        EXPECT_EQ(session->currentPack, "main");
        EXPECT_EQ(PackConfig::getInstance()->levelsCount, 540);
        EXPECT_EQ(session->credits, credits);
        EXPECT_EQ(session->score, score);
        EXPECT_EQ(store()->getStringForKey("packs", ""), packs);
    }

    testsupport::GameFolders folders;
    RecordingHostChannel host;
    int finished = 0;
};

}  // namespace

// A user with neither earnings nor a social identifier is refused, so the player keeps the
// starting 30 credits instead of the host's 0.
TEST_F(UserProfileRefreshTest, FreshInstallWithoutAnEarlierAccountStartsANewPlayerWithAnEmptyMainPack) {
    answerWith({0, "", "", 0, ""}, "[]");
    run();
    expectImported(30, 0, R"({"main":{"answeredCount":0,"totalCount":540},"totalAnsweredCount":0})");
}

TEST_F(UserProfileRefreshTest, FreshInstallWithAnEarlierAccountTakesItsCreditsScoreAndLevels) {
    // The list may end in a comma. Its positions give the levels, so 50 goes to "1" and 12 to "2",
    // 62 in all.
    answerWith({120, "u-7", "Rita", 3400, ""}, "[50,12,]");
    run();
    expectImported(120, 3400,
                   R"({"main":{"1":50,"2":12,"answeredCount":62,"totalCount":540},"totalAnsweredCount":62})");
    EXPECT_EQ(store()->getIntegerForKey("credits", -1), 120);
    EXPECT_EQ(store()->getIntegerForKey("score", -1), 3400);
    EXPECT_EQ(store()->getStringForKey("uid", ""), "u-7");
    EXPECT_EQ(MyUser::getInstance()->user.name, "Rita");
}

// The stored flag alone skips both requests. The credits stay at 30 although the host would have
// offered 120.
TEST_F(UserProfileRefreshTest, LaterStartAsksTheHostNothingAndSelectsTheMainPack) {
    store()->setBoolForKey("userIsMigrated", true);
    answerWith({120, "u-7", "Rita", 3400, ""}, "[50,12,]");
    run();
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(host.calls, Calls{});
    EXPECT_EQ(Session::getInstance()->currentPack, "main");
    EXPECT_EQ(PackConfig::getInstance()->levelsCount, 540);
    EXPECT_EQ(Session::getInstance()->credits, 30);
}

TEST_F(UserProfileRefreshTest, HostThatNeverAnswersLeavesTheRefreshWaiting) {
    run();
    EXPECT_EQ(finished, 0);
    // The second request waits for the first answer, so a silent host is asked only once.
    EXPECT_EQ(host.calls, Calls{"getUser()"});
    EXPECT_FALSE(Session::getInstance()->userIsMigrated);

    Callbacks::callback_getUser(0, "", "", 0, "");
    EXPECT_EQ(finished, 0) << "still waiting for the level progress";
    // The flag is already set once the user has arrived, before the levels have. Only the levels'
    // answer completes the refresh.
    EXPECT_TRUE(Session::getInstance()->userIsMigrated);
    Callbacks::callback_getLevelsInfo("[3,]");
    EXPECT_EQ(finished, 1);
}
