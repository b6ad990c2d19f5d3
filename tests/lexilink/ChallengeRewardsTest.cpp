/*
 * Checks that finding words and completing levels reach the stored state, not just a return value.
 * The fixture prepares Brazilian Portuguese folders and a reset session, the tests call the
 * rewards, and the results are read back from the user defaults under the track's key suffix.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <vector>

#include "PortugueseStore.h"
#include "engine/storage/UserDefault.h"
#include "lexilink/ChallengeRewards.h"
#include "lexilink/Session.h"

using lexiLink::ChallengeRewards;
using lexiLink::Session;

namespace {
class ChallengeRewardsTest : public ::testing::Test {
protected:
    engine::UserDefault* store() { return engine::UserDefault::getInstance(); }

    // Declared before the session pointer so that the language is selected and the session reset
    // before a test body uses either.
    testsupport::PortugueseStore portuguese;
    Session* session = Session::getInstance();
};
}  // namespace

TEST_F(ChallengeRewardsTest, AFoundWordAddsOneCreditToTheSharedStore) {
    EXPECT_EQ(ChallengeRewards::rewardFoundWord(), 31);
    EXPECT_EQ(store()->getIntegerForKey("credits"), 31);
    // Overwriting the stored count shows that the next reward starts from the store: 4 becomes 5,
    // not 32.
    store()->setIntegerForKey("credits", 4);
    EXPECT_EQ(ChallengeRewards::rewardFoundWord(), 5);
    EXPECT_EQ(store()->getIntegerForKey("credits"), 5);
}

TEST_F(ChallengeRewardsTest, CompletingALevelStoresTheNextAndClosesTheChallengeForItsWait) {
    struct Case {
        Session::CURRENT track;
        int level;
        int levelsInFiles;
        const char* suffix;
        int storedGroup;
        int storedLevel;
        std::int64_t wait;
    };
    const std::int64_t now = 1700000000;
    // The daily track goes through the levels of the files, up to 50; the passed track through its group's five.
    const std::vector<Case> cases = {
        {Session::CURRENT_DAILY, 0, 60, "_ptBR", 0, 1, 28800},
        {Session::CURRENT_DAILY, 2, 60, "_ptBR", 0, 3, 86400},
        {Session::CURRENT_DAILY, 4, 60, "_ptBR", 0, 5, 86400},
        {Session::CURRENT_DAILY, 48, 60, "_ptBR", 0, 49, 86400},
        {Session::CURRENT_DAILY, 4, 5, "_ptBR", 1, 0, 28800},
        {Session::CURRENT_PASSED, 3, 60, "_ptBR_passed", 0, 4, 86400},
        {Session::CURRENT_PASSED, 4, 60, "_ptBR_passed", -1, 0, 86400},
        {Session::CURRENT_DAILY, 49, 60, "_ptBR", 1, 0, 28800},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.suffix << " level " << c.level << " of " << c.levelsInFiles);
        // Each row sets its own starting level and an answered word, since all rows share one
        // session and store and would otherwise inherit the previous row's result.
        session->setCurrentLevel(c.track, {0, c.level});
        session->addAnsweredWord(c.track, U"CASA");
        // Opened first, so that the false read below can only come from completing the level.
        store()->setBoolForKey("promoIsAvailable", true);
        ChallengeRewards::completeLevel(c.track, now, "pt", c.levelsInFiles);
        EXPECT_EQ(store()->getIntegerForKey((std::string("currentLevelGroup") + c.suffix).c_str()), c.storedGroup);
        // The fallback -9 is no expected level, so a key that was not written fails the check
        // instead of passing as level 0. The fallbacks of the two reads below work the same way.
        EXPECT_EQ(store()->getIntegerForKey((std::string("currentLevelLevel") + c.suffix).c_str(), -9), c.storedLevel);
        EXPECT_EQ(store()->getStringForKey((std::string("answeredWords") + c.suffix).c_str(), "x"), "");
        EXPECT_FALSE(store()->getBoolForKey("promoIsAvailable", true));
        EXPECT_EQ(store()->getIntegerForKey("promoWillBeAvailable"), now + c.wait);
    }
    // The next visit after the last level plays the first, the tutorial, again.
    EXPECT_EQ(session->getCurrentLevel(Session::CURRENT_DAILY), std::make_pair(0, 0));
}

// The opening time is computed in 64 bits but read back as an int. Adding either wait to the
// largest int would leave that range, so the largest int is expected.
TEST_F(ChallengeRewardsTest, AnOpeningTimePastTheStoresRangeStaysAtItsTop) {
    ChallengeRewards::completeLevel(Session::CURRENT_DAILY, std::numeric_limits<int>::max(), "pt", 60);
    EXPECT_EQ(store()->getIntegerForKey("promoWillBeAvailable"), std::numeric_limits<int>::max());
}
