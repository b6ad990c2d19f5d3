/*
 * Checks how a user record reaches the game: reloadNative asks the host, the test answers in its
 * place through callback_getUser, and the record lands in MyUser and Session.
 */
#include <gtest/gtest.h>

#include "GameFolders.h"
#include "RecordingHostChannel.h"
#include "progress/MyUser.h"
#include "progress/Session.h"

TEST(MyUser, KeepsAndImportsTheHostsRecordThenCallsTheLatestContinuation) {
    testsupport::GameFolders folders;
    RecordingHostChannel host;
    Callbacks::setHostChannel(&host);
    MyUser* myUser = MyUser::getInstance();
    std::vector<std::string> continued;

    // Both requests reach the host, but the second continuation replaces this one, so a single
    // answer runs only the latest.
    myUser->reloadNative([&](Callbacks::User) { continued.push_back("replaced"); });
    myUser->reloadNative([&](Callbacks::User user) { continued.push_back(user.uid + "/" + user.fbUid); });
    Callbacks::callback_getUser(0, "u-1", "Ana", 0, "fb-2");

    EXPECT_EQ(host.calls, (std::vector<std::string>{"getUser()", "getUser()"}));
    EXPECT_EQ(continued, std::vector<std::string>{"u-1/fb-2"});
    EXPECT_EQ(myUser->user.name, "Ana");
    EXPECT_TRUE(Session::getInstance()->userIsMigrated);
    EXPECT_EQ(Session::getInstance()->fbUid, "fb-2");
    // The channel is a local object, so it is unregistered before it is destroyed.
    Callbacks::setHostChannel(nullptr);
}
