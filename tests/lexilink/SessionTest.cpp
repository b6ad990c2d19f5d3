/*
 * Checks what the challenge session stores and what it reads back. The daily and the passed track
 * have their own keys, made of a name, the language taken at the last reset and, for the passed
 * one, a further suffix. Tests act through the session and look into the store, or write the store
 * and read through the session; a restart in between shows that a value came from disk and not
 * from memory.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "PortugueseStore.h"
#include "engine/storage/UserDefault.h"
#include "lexilink/Session.h"
#include "shell/Language.h"

using lexiLink::Session;

namespace {
class ChallengeSessionTest : public ::testing::Test {
protected:
    // As after a restart: the store is read again from disk and nothing loaded is kept.
    void restart() {
        engine::UserDefault::destroyInstance();
        session->reset();
    }

    engine::UserDefault* store() { return engine::UserDefault::getInstance(); }

    // Building this member selects Portuguese and resets the session, on which the keys ending in
    // _ptBR rest.
    testsupport::PortugueseStore folders;
    Session* session = Session::getInstance();
};
}  // namespace

TEST_F(ChallengeSessionTest, AFreshInstallStartsAtTheFirstLevelWithNoAnswers) {
    EXPECT_EQ(session->getCurrentLevel(Session::CURRENT_DAILY), std::make_pair(0, 0));
    EXPECT_TRUE(session->getAnsweredWords(Session::CURRENT_DAILY).empty());
    EXPECT_FALSE(store()->hasKey("currentLevelLevel_ptBR"));
    EXPECT_EQ(session->getInt(Session::CURRENT_PASSED, "currentLevelLevel"), -2);
}

TEST_F(ChallengeSessionTest, StoredLevelsOutsideAGroupPlayAsTheFirst) {
    // Level 49 is still kept, while 50 and -2 play as level 0. The group is written as 7 each time
    // and still reads as 0.
    const std::vector<std::pair<int, int>> cases = {{3, 3}, {49, 49}, {50, 0}, {-2, 0}};
    for (const auto& [stored, played] : cases) {
        store()->setIntegerForKey("currentLevelLevel_ptBR", stored);
        store()->setIntegerForKey("currentLevelGroup_ptBR", 7);
        restart();
        EXPECT_EQ(session->getCurrentLevel(Session::CURRENT_DAILY), std::make_pair(0, played)) << stored;
    }
}

TEST_F(ChallengeSessionTest, SettingALevelStoresItUnderTheTracksKeysAndEmptiesItsAnswers) {
    struct Case {
        Session::CURRENT track;
        const char* suffix;
    };
    for (const Case& c : {Case{Session::CURRENT_DAILY, "_ptBR"}, Case{Session::CURRENT_PASSED, "_ptBR_passed"}}) {
        SCOPED_TRACE(c.suffix);
        // Gives the track an answer first, so the empty list afterwards is the work of setting the
        // level.
        session->addAnsweredWord(c.track, U"CASA");
        session->setCurrentLevel(c.track, {1, 3});
        EXPECT_EQ(store()->getIntegerForKey((std::string("currentLevelGroup") + c.suffix).c_str()), 1);
        EXPECT_EQ(store()->getIntegerForKey((std::string("currentLevelLevel") + c.suffix).c_str()), 3);
        EXPECT_TRUE(store()->hasKey((std::string("answeredWords") + c.suffix).c_str()));
        // The fallback x shows that an empty list is stored, not that the key is missing.
        EXPECT_EQ(store()->getStringForKey((std::string("answeredWords") + c.suffix).c_str(), "x"), "");
        EXPECT_TRUE(session->getAnsweredWords(c.track).empty());
        restart();
        // Group 1 was stored above, yet it reads back as 0; the level survives.
        EXPECT_EQ(session->getCurrentLevel(c.track), std::make_pair(0, 3));
    }
}

TEST_F(ChallengeSessionTest, FoundWordsAreStoredNewestFirstOnceEachAndSurviveARestart) {
    session->addAnsweredWord(Session::CURRENT_DAILY, U"ASA");
    session->addAnsweredWord(Session::CURRENT_DAILY, U"CASA");
    // A word already known is neither added again nor moved to the front.
    session->addAnsweredWord(Session::CURRENT_DAILY, U"ASA");
    EXPECT_EQ(store()->getStringForKey("answeredWords_ptBR"), "CASA,ASA,");
    restart();
    EXPECT_EQ(session->getAnsweredWords(Session::CURRENT_DAILY), (std::vector<std::u32string>{U"CASA", U"ASA"}));
    EXPECT_TRUE(session->getAnsweredWords(Session::CURRENT_PASSED).empty());
}

TEST_F(ChallengeSessionTest, AWordFoundAfterARestartKeepsTheEarlierOnes) {
    // The accented letter is stored as UTF-8, C3 89. After the restart it has to be decoded to the
    // same word, or adding it again would store it twice.
    session->addAnsweredWord(Session::CURRENT_DAILY, U"CAF\u00C9");
    restart();
    session->addAnsweredWord(Session::CURRENT_DAILY, U"SOL");
    session->addAnsweredWord(Session::CURRENT_DAILY, U"CAF\u00C9");
    EXPECT_EQ(store()->getStringForKey("answeredWords_ptBR"), "SOL,CAF\xC3\x89,");
}

TEST_F(ChallengeSessionTest, ThePassedTrackMovesToAGroupAtItsFirstLevel) {
    session->setPassedLevelGroup(4);
    EXPECT_EQ(store()->getIntegerForKey("currentLevelGroup_ptBR_passed"), 4);
    // The fallback -9 differs from the expected 0, so a missing key would fail.
    EXPECT_EQ(store()->getIntegerForKey("currentLevelLevel_ptBR_passed", -9), 0);
    // The level is set before the word is added, because setting a level empties the track's
    // answers.
    session->setCurrentLevel(Session::CURRENT_PASSED, {4, 2});
    session->addAnsweredWord(Session::CURRENT_PASSED, U"MAR");
    // The same group again keeps the level and the answers.
    session->setPassedLevelGroup(4);
    EXPECT_EQ(session->getCurrentLevel(Session::CURRENT_PASSED), std::make_pair(0, 2));
    EXPECT_EQ(session->getAnsweredWords(Session::CURRENT_PASSED), std::vector<std::u32string>{U"MAR"});
    // A different group, even -1, starts afresh and empties the answers.
    session->setPassedLevelGroup(-1);
    EXPECT_EQ(store()->getIntegerForKey("currentLevelGroup_ptBR_passed"), -1);
    EXPECT_TRUE(session->getAnsweredWords(Session::CURRENT_PASSED).empty());
    EXPECT_EQ(store()->getStringForKey("answeredWords_ptBR_passed", "x"), "");
}

TEST_F(ChallengeSessionTest, KeysKeepTheLanguageCapturedUntilTheStoreIsReset) {
    Language::getInstance()->setLanguage("es", "ES");
    // Saved after the language changed, yet under _ptBR, since the session keeps its language
    // until the reset below.
    session->saveInt(Session::CURRENT_DAILY, "currentLevelLevel", 2);
    EXPECT_EQ(store()->getIntegerForKey("currentLevelLevel_ptBR"), 2);
    session->reset();
    EXPECT_EQ(session->makeKey(Session::CURRENT_DAILY, "currentLevelLevel"), "currentLevelLevel_esES");
    EXPECT_EQ(session->getCurrentLevel(Session::CURRENT_DAILY), std::make_pair(0, 0));
}

TEST_F(ChallengeSessionTest, CreditsFollowTheSharedStore) {
    EXPECT_EQ(session->getCredits(), 0);
    session->sumCredits(5);
    // The play controller rewards a word straight in the store; the session must not write an older copy back.
    store()->setIntegerForKey("credits", store()->getIntegerForKey("credits") + 1);
    session->sumCredits(2);
    // 5 from the session, 1 straight into the store, then 2 make 8. A session adding to its own
    // remembered 5 would write 7.
    EXPECT_EQ(store()->getIntegerForKey("credits"), 8);
    session->setCredits(std::numeric_limits<int>::max());
    // At the largest int the sum stays there instead of overflowing.
    session->sumCredits(1);
    EXPECT_EQ(session->getCredits(), std::numeric_limits<int>::max());
}

TEST_F(ChallengeSessionTest, IdentityIsKeptUnderPlainKeys) {
    EXPECT_EQ(session->getUid(), -1);
    EXPECT_FALSE(session->isLogged());
    session->setUid(77);
    session->setFBUid("fb-1");
    session->setFriendsFBUidListString("fb-2,fb-3");
    restart();
    EXPECT_EQ(session->getUid(), 77);
    EXPECT_TRUE(session->isLogged());
    EXPECT_EQ(store()->getIntegerForKey("UID"), 77);
    EXPECT_EQ(session->getFBUid(), "fb-1");
    EXPECT_EQ(session->getFriendsFBUidListString(), "fb-2,fb-3");
}

TEST_F(ChallengeSessionTest, AHardResetStartsAgainFromNothing) {
    session->setUid(77);
    session->setCredits(40);
    session->setFriendsFBUidListString("fb-2");
    session->setCurrentLevel(Session::CURRENT_DAILY, {0, 3});
    session->addAnsweredWord(Session::CURRENT_DAILY, U"SOL");
    session->hardReset();
    EXPECT_EQ(store()->getIntegerForKey("lastSyncedLevelIndex"), -1);
    EXPECT_FALSE(session->isLogged());
    EXPECT_EQ(session->getFriendsFBUidListString(), "");
    EXPECT_EQ(session->getCredits(), 0);
    // The daily track returns to level 0, while the passed track gets -1 for both group and level.
    // The fallback -9 again separates a stored 0 from a missing key.
    EXPECT_EQ(store()->getIntegerForKey("currentLevelLevel_ptBR", -9), 0);
    EXPECT_EQ(store()->getIntegerForKey("currentLevelGroup_ptBR_passed"), -1);
    EXPECT_EQ(store()->getIntegerForKey("currentLevelLevel_ptBR_passed"), -1);
    EXPECT_TRUE(session->getAnsweredWords(Session::CURRENT_DAILY).empty());
}
