/*
 * Checks how Session loads a player's progress from the UserDefault store, changes it in memory
 * and writes it back. Most tests follow one path: put keys in the store, open the session, act on
 * it, then compare both its fields and the stored text. The session reads the store while it is
 * being created, so stored keys and the language have to be in place before the first
 * Session::getInstance() of a test. Pack progress is one JSON document under the key "packs",
 * compared as exact text, while credits, score and the user's fields have keys of their own.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>

#include "FileBytes.h"
#include "GameFolders.h"
#include "engine/storage/UserDefault.h"
#include "progress/PackConfig.h"
#include "progress/Session.h"

namespace {

// Looks the instance up on each call instead of keeping the pointer, because some tests destroy
// the instance to act out a restart and the next call has to open the store anew.
engine::UserDefault* store() {
    return engine::UserDefault::getInstance();
}

// The fallback is not valid JSON, so a key that was never written cannot be mistaken for a stored
// "{}" or for stored empty text.
std::string storedPacks() {
    return store()->getStringForKey("packs", "(absent)");
}

class SessionTest : public ::testing::Test {
protected:
    // Portuguese is the base because the first-run flag depends on the language. A test that needs
    // another language calls useLanguage again before it opens the session, which writes the same
    // asset path over.
    void SetUp() override { useLanguage("pt"); }

    // The list forces the language, so the machine's own language plays no part.
    void useLanguage(const std::string& code) {
        folders.writeAsset("lang/lang.xml",
                           "<config><languages forcedLanguageCode=\"" + code +
                               "\"><language ptBR=\"lang/ptBR.plist\"/><language esES=\"lang/esES.plist\"/>"
                               "</languages></config>");
    }

    // Stores the document as an earlier run left it and opens the session over it.
    Session* openWithPacks(const std::string& text) {
        // The text has to be stored before the session is first asked for. An existing session
        // would go on with the document it had already loaded.
        store()->setStringForKey("packs", text);
        return Session::getInstance();
    }

    // A fresh install entering the built-in pack, as the levels scene does.
    Session* openBuiltInPack(int questions) {
        Session* session = Session::getInstance();
        // Both the question count and the pack name are inputs of initializeNewPackWithCurrent, so
        // they are set before it. With 540 questions the new entry becomes
        // {"answeredCount":0,"totalCount":540} under "main".
        PackConfig::getInstance()->levelsCount = questions;
        session->currentPack = "main";
        session->initializeNewPackWithCurrent();
        return session;
    }

    // As a member it exists before SetUp writes the language file and lasts until the test is
    // over. Its writable folder also holds the store file that the crash test cuts short.
    testsupport::GameFolders folders;
};

}  // namespace

TEST_F(SessionTest, FreshInstallStartsWithTheDefaultsAndWritesNothing) {
    Session* session = Session::getInstance();
    EXPECT_EQ(session->credits, 30);
    EXPECT_EQ(session->score, 0);
    EXPECT_EQ(session->packs.serialize(), "{}");
    EXPECT_FALSE(session->userIsMigrated);
    EXPECT_FALSE(session->ratedTheApp);
    EXPECT_FALSE(session->needToSyncPacks);
    EXPECT_TRUE(session->promoIsAvailable);
    EXPECT_EQ(session->promoWillBeAvailable, 0);
    EXPECT_EQ(session->uid, "");
    EXPECT_EQ(session->fbUid, "");
    EXPECT_EQ(session->name, "");
    EXPECT_EQ(session->currentPack, "");
    // The fallbacks differ from the fresh values {} and 30. Getting them back shows that the keys
    // are absent, not that they were written with their defaults.
    EXPECT_EQ(storedPacks(), "(absent)");
    EXPECT_EQ(store()->getIntegerForKey("credits", -1), -1);
}

// Each stored value differs from what a fresh install has, for example 12 credits against 30 and a
// promo flag of false against true. A field that was skipped while loading would therefore show
// its default and fail.
TEST_F(SessionTest, LoadsEveryStoredField) {
    store()->setBoolForKey("userIsMigrated", true);
    store()->setBoolForKey("ratedTheApp", true);
    store()->setBoolForKey("needToSyncPacks", true);
    store()->setStringForKey("uid", "u-1");
    store()->setIntegerForKey("credits", 12);
    store()->setIntegerForKey("score", 340);
    store()->setStringForKey("fbUid", "fb-1");
    store()->setStringForKey("name", "Ana");
    store()->setStringForKey("packs", R"({"main":{"answeredCount":3}})");
    store()->setBoolForKey("promoIsAvailable", false);
    store()->setIntegerForKey("promoWillBeAvailable", 1700000000);

    Session* session = Session::getInstance();
    EXPECT_TRUE(session->userIsMigrated);
    EXPECT_TRUE(session->ratedTheApp);
    EXPECT_TRUE(session->needToSyncPacks);
    EXPECT_EQ(session->uid, "u-1");
    EXPECT_EQ(session->credits, 12);
    EXPECT_EQ(session->score, 340);
    EXPECT_EQ(session->fbUid, "fb-1");
    EXPECT_EQ(session->name, "Ana");
    EXPECT_EQ(session->packs.serialize(), R"({"main":{"answeredCount":3}})");
    EXPECT_FALSE(session->promoIsAvailable);
    EXPECT_EQ(session->promoWillBeAvailable, 1700000000);
    // No isFirstRun key is stored here, so the value is worked out from the earnings. Either the
    // 12 credits, below the starting 30, or the score of 340 is enough to mark a returning player.
    EXPECT_FALSE(session->isFirstRun);
}

struct FirstRunCase {
    const char* description;
    const char* language;
    int storedCredits;  // -1: nothing stored
    int storedScore;    // -1: nothing stored
    // Absent and false mean different things: 0 stores false, which records a finished tutorial,
    // while -1 leaves the session to decide from the language, credits and score.
    int storedFlag;     // -1: nothing stored
    bool expected;
    // Names the case in test listings.
    friend void PrintTo(const FirstRunCase& c, std::ostream* out) { *out << c.description; }
};

// WithParamInterface adds only the parameter. TestWithParam would bring in a second
// ::testing::Test base next to the one SessionTest already has.
class SessionFirstRunTest : public SessionTest, public ::testing::WithParamInterface<FirstRunCase> {};

TEST_P(SessionFirstRunTest, ShowsTheTutorialOnlyToANewPortuguesePlayer) {
    const FirstRunCase& c = GetParam();
    // Replaces the "pt" written by SetUp. This and the three optional keys come before getInstance
    // below, since the flag is settled when the session is created.
    useLanguage(c.language);
    if (c.storedCredits >= 0) store()->setIntegerForKey("credits", c.storedCredits);
    if (c.storedScore >= 0) store()->setIntegerForKey("score", c.storedScore);
    if (c.storedFlag >= 0) store()->setBoolForKey("isFirstRun", c.storedFlag == 1);
    EXPECT_EQ(Session::getInstance()->isFirstRun, c.expected) << c.description;
}

// The credit cases sit on either side of the starting amount. A stored 30 with a score of 0 looks
// just like a new player and still gets the tutorial, while 29 shows that something was spent. The
// last case has fresh earnings and the right language, yet the stored flag alone decides against
// the tutorial.
INSTANTIATE_TEST_SUITE_P(Cases, SessionFirstRunTest,
                         ::testing::Values(FirstRunCase{"fresh install in pt", "pt", -1, -1, -1, true},
                                           FirstRunCase{"fresh install in es", "es", -1, -1, -1, false},
                                           FirstRunCase{"29 credits", "pt", 29, 0, -1, false},
                                           FirstRunCase{"30 credits stored", "pt", 30, 0, -1, true},
                                           FirstRunCase{"some score", "pt", -1, 10, -1, false},
                                           FirstRunCase{"tutorial already done", "pt", -1, -1, 0, false}));

struct ResetCase {
    const char* description;
    const char* before;
    const char* after;
    // Names the case in test listings.
    friend void PrintTo(const ResetCase& c, std::ostream* out) { *out << c.description; }
};

class SessionHardResetTest : public SessionTest, public ::testing::WithParamInterface<ResetCase> {};

// The reset is compared twice, in the store and in memory, because a document changed in only one
// of them would bring the old progress back later or lose it at the next start.
TEST_P(SessionHardResetTest, KeepsOnlyEachPacksTotal) {
    const ResetCase& c = GetParam();
    Session* session = openWithPacks(c.before);
    session->hardReset();
    EXPECT_EQ(storedPacks(), c.after) << c.description;
    EXPECT_EQ(session->packs.serialize(), c.after) << c.description;
}

// Only a pack with a numeric totalCount is rebuilt: "main" loses levels "1" and "2", its
// answeredCount goes from 62 to 0 and the 540 stays. "animals" has no total and "flags" has the
// string "540", so both pass through unchanged, level counts included. The overall
// totalAnsweredCount becomes 0 in each case and is created if the document lacked it.
INSTANTIATE_TEST_SUITE_P(
    Documents, SessionHardResetTest,
    ::testing::Values(
        ResetCase{"levels and counters dropped",
                  R"({"main":{"1":50,"2":12,"answeredCount":62,"totalCount":540},"totalAnsweredCount":62})",
                  R"({"main":{"answeredCount":0,"totalCount":540},"totalAnsweredCount":0})"},
        ResetCase{"empty document", "{}", R"({"totalAnsweredCount":0})"},
        ResetCase{"pack without a total survives",
                  R"({"animals":{"3":1,"answeredCount":1},"flags":{"totalCount":"540"}})",
                  R"({"animals":{"3":1,"answeredCount":1},"flags":{"totalCount":"540"},"totalAnsweredCount":0})"}));

TEST_F(SessionTest, HardResetRestoresANewPlayerAndKeepsTheFlags) {
    store()->setBoolForKey("userIsMigrated", true);
    store()->setBoolForKey("isFirstRun", false);
    Session* session = Session::getInstance();
    // The record's fields come in the order credits, uid, name, score, fbUid. Its social
    // identifier makes the session accept it, so every field the reset should clear starts with
    // something in it.
    session->populateWithOldUserObject({7, "u-1", "Ana", 900, "fb-1"});
    session->setPromoIsAvailable(false);
    session->currentPack = "main";

    session->hardReset();

    EXPECT_EQ(session->credits, 30);
    EXPECT_EQ(session->score, 0);
    EXPECT_EQ(session->uid, "");
    EXPECT_EQ(session->fbUid, "");
    EXPECT_EQ(session->name, "");
    EXPECT_EQ(session->currentPack, "");
    // The fallbacks -1 and "?" show that the reset writes the starting values under their keys. A
    // reset that merely removed the keys would return the fallbacks.
    EXPECT_EQ(store()->getIntegerForKey("credits", -1), 30);
    EXPECT_EQ(store()->getIntegerForKey("score", -1), 0);
    EXPECT_EQ(store()->getStringForKey("uid", "?"), "");
    EXPECT_EQ(store()->getStringForKey("fbUid", "?"), "");
    EXPECT_EQ(store()->getStringForKey("name", "?"), "");
    // These describe the installation and not the player's progress, so a reset leaves them as
    // they were. Clearing userIsMigrated, for one, would let the old account be asked for and
    // imported again.
    EXPECT_TRUE(session->userIsMigrated);
    EXPECT_FALSE(session->promoIsAvailable);
    // The fallback is true, so false can come only from the value stored before the reset.
    EXPECT_FALSE(store()->getBoolForKey("isFirstRun", true));
}

struct CountsCase {
    const char* description;
    const char* document;
    const char* pack;
    int answered;
    int total;
    // Names the case in test listings.
    friend void PrintTo(const CountsCase& c, std::ostream* out) { *out << c.description; }
};

class SessionIconsTotalTest : public SessionTest, public ::testing::WithParamInterface<CountsCase> {};

// The pair holds the answered count first and the total second. An answered count of -1 marks a
// pack that has no usable entry, which callers can tell apart from an opened pack with 0 answers.
TEST_P(SessionIconsTotalTest, ReadsTheAnsweredAndTotalCounts) {
    const CountsCase& c = GetParam();
    auto [answered, total] = openWithPacks(c.document)->getIconsTotalForPack(c.pack);
    EXPECT_EQ(answered, c.answered) << c.description;
    EXPECT_EQ(total, c.total) << c.description;
}

// The built-in pack "main" reads as 0 of 0 even without an entry, while "cars" gives -1, also when
// its entry is the number 5. Inside an entry, a counter that is missing or is not a number reads
// as 0. Fractions are cut, 62.9 to 62. Values outside the int range go to the nearest limit, since
// converting 1e300 straight to int is undefined in C++.
INSTANTIATE_TEST_SUITE_P(
    Documents, SessionIconsTotalTest,
    ::testing::Values(CountsCase{"main never opened", "{}", "main", 0, 0},
                      CountsCase{"other pack never opened", "{}", "cars", -1, 0},
                      CountsCase{"full entry", R"({"cars":{"answeredCount":62,"totalCount":540}})", "cars", 62, 540},
                      CountsCase{"entry without total", R"({"cars":{"answeredCount":62}})", "cars", 62, 0},
                      CountsCase{"fractions truncate", R"({"cars":{"answeredCount":62.9,"totalCount":540.5}})", "cars",
                                 62, 540},
                      CountsCase{"entry that is not an object", R"({"cars":5})", "cars", -1, 0},
                      CountsCase{"counters that are not numbers",
                                 R"({"main":{"answeredCount":"7","totalCount":[540]}})", "main", 0, 0},
                      CountsCase{"counter beyond an int", R"({"main":{"answeredCount":1e300,"totalCount":-1e300}})",
                                 "main", INT_MAX, INT_MIN}));

// The new entry takes its total from PackConfig, 300 here, and leaves the total of "main" at 540.
// Initializing does not add a totalAnsweredCount, and "cars" comes first because the document
// orders its names.
TEST_F(SessionTest, InitializingANewPackTakesTheLoadedQuestionCount) {
    Session* session = openWithPacks(R"({"main":{"answeredCount":4,"totalCount":540}})");
    PackConfig::getInstance()->levelsCount = 300;
    session->currentPack = "cars";
    session->initializeNewPackWithCurrent();
    EXPECT_EQ(storedPacks(),
              R"({"cars":{"answeredCount":0,"totalCount":300},"main":{"answeredCount":4,"totalCount":540}})");
}

TEST_F(SessionTest, InitializingAnExistingPackChangesAndStoresNothing) {
    // The spacing shows whether the document was written again.
    const std::string stored = R"({ "main": {"answeredCount": 4} })";
    Session* session = openWithPacks(stored);
    // The stored entry has no totalCount, so a session that filled in or refreshed the total of an
    // existing entry would show 540 in the last check.
    PackConfig::getInstance()->levelsCount = 540;
    session->currentPack = "main";
    session->initializeNewPackWithCurrent();
    EXPECT_EQ(storedPacks(), stored);
    EXPECT_EQ(session->packs.serialize(), R"({"main":{"answeredCount":4}})");
}

// One answer adds 1 in three places: the level's own count, the pack's answeredCount and the
// overall totalAnsweredCount. Three answers take level "2" from absent to 3, the pack from 10 to
// 13 and the overall count from 20 to 23. The starting counts differ so that a mix-up between pack
// and overall would show.
TEST_F(SessionTest, ThreeAnswersInALevelRaiseEveryCounterByThree) {
    Session* session = openWithPacks(R"({"main":{"answeredCount":10,"totalCount":540},"totalAnsweredCount":20})");
    session->currentPack = "main";
    for (int i = 0; i < 3; ++i) session->answerIcon(2);
    EXPECT_EQ(storedPacks(), R"({"main":{"2":3,"answeredCount":13,"totalCount":540},"totalAnsweredCount":23})");
    EXPECT_EQ(session->getAnsweredInLevel("main", 2), 3);
    EXPECT_EQ(session->getAnsweredInLevel("main", 1), 0);
    // An answer also marks the packs as waiting to be synced, in memory and in the store, so the
    // mark outlives a restart.
    EXPECT_TRUE(session->needToSyncPacks);
    EXPECT_TRUE(store()->getBoolForKey("needToSyncPacks", false));
}

// The missing level, pack and overall counters each start from 0. No totalCount appears because
// only initializing or importing a pack sets one.
TEST_F(SessionTest, AnAnswerInAPackWithoutEntryCreatesOneWithoutTotal) {
    Session* session = Session::getInstance();
    session->currentPack = "cars";
    session->answerIcon(1);
    EXPECT_EQ(storedPacks(), R"({"cars":{"1":1,"answeredCount":1},"totalAnsweredCount":1})");
}

TEST_F(SessionTest, ImportingTheBuiltInPackFillsAFreshInstallOnce) {
    Session* session = Session::getInstance();
    PackConfig::getInstance()->levelsCount = 540;
    // The map is keyed by level index from 0, while the document names levels from 1, so {0, 50}
    // becomes "1":50 and {1, 12} becomes "2":12. The pack's count is their sum, 50 + 12 = 62.
    session->importOriginalPackInfo({{0, 50}, {1, 12}});
    const std::string imported =
        R"({"main":{"1":50,"2":12,"answeredCount":62,"totalCount":540},"totalAnsweredCount":62})";
    EXPECT_EQ(storedPacks(), imported);

    // Different numbers make a second import visible. An entry for "main" already exists, so
    // nothing is merged or replaced and progress made since the first import cannot be lost.
    session->importOriginalPackInfo({{0, 3}, {1, 4}, {2, 5}});
    EXPECT_EQ(storedPacks(), imported);
    EXPECT_EQ(session->packs.serialize(), imported);
}

// An old account without progress still gets its entry, with a sum of 0 and the total of 540, so
// the pack counts as opened from then on.
TEST_F(SessionTest, ImportingAnEmptyMapCreatesAnEmptyBuiltInPack) {
    PackConfig::getInstance()->levelsCount = 540;
    Session::getInstance()->importOriginalPackInfo({});
    EXPECT_EQ(storedPacks(), R"({"main":{"answeredCount":0,"totalCount":540},"totalAnsweredCount":0})");
}

// The overall count is set from the import only when the document has no numeric one. Here it
// stays at 2, and the 7 imported answers appear only in the counters of "main".
TEST_F(SessionTest, ImportingKeepsAnExistingTotalAndOtherPacks) {
    Session* session = openWithPacks(R"({"cars":{"answeredCount":2},"totalAnsweredCount":2})");
    PackConfig::getInstance()->levelsCount = 540;
    session->importOriginalPackInfo({{0, 7}});
    EXPECT_EQ(
        storedPacks(),
        R"({"cars":{"answeredCount":2},"main":{"1":7,"answeredCount":7,"totalCount":540},"totalAnsweredCount":2})");
}

// Level names come from the map's keys and not from a running position: index 3 becomes "4",
// levels "2" and "3" get no entry, and the sum is 5 + 2 = 7.
TEST_F(SessionTest, ImportingAMapWithGapsCountsOnlyTheLevelsItHolds) {
    PackConfig::getInstance()->levelsCount = 540;
    Session::getInstance()->importOriginalPackInfo({{0, 5}, {3, 2}});
    EXPECT_EQ(storedPacks(), R"({"main":{"1":5,"4":2,"answeredCount":7,"totalCount":540},"totalAnsweredCount":7})");
}

struct UserCase {
    const char* description;
    Callbacks::User user;
    bool imported;
    // Names the case in test listings.
    friend void PrintTo(const UserCase& c, std::ostream* out) { *out << c.description; }
};

class SessionUserRecordTest : public SessionTest, public ::testing::WithParamInterface<UserCase> {};

// A record is taken if it has a social identifier, or if both its credits and its score were
// earned. The migration flag is set and stored for a refused record too, so the old account is not
// asked for again.
TEST_P(SessionUserRecordTest, TakesARecordWithASocialIdentifierOrEarnings) {
    const UserCase& c = GetParam();
    Session* session = Session::getInstance();
    session->populateWithOldUserObject(c.user);

    EXPECT_TRUE(session->userIsMigrated) << c.description;
    EXPECT_TRUE(store()->getBoolForKey("userIsMigrated", false)) << c.description;
    // After a refused record the session has to look like a new player, with 30 credits and
    // everything else empty or 0.
    Callbacks::User expected = c.imported ? c.user : Callbacks::User{30, "", "", 0, ""};
    EXPECT_EQ(session->uid, expected.uid) << c.description;
    EXPECT_EQ(session->credits, expected.credits) << c.description;
    EXPECT_EQ(session->score, expected.score) << c.description;
    EXPECT_EQ(session->fbUid, expected.fbUid) << c.description;
    EXPECT_EQ(session->name, expected.name) << c.description;
    // For a refused record the fallbacks must come back: none of its five fields may reach the
    // store, not even with the starting values.
    EXPECT_EQ(store()->getStringForKey("uid", "(absent)"), c.imported ? expected.uid : "(absent)");
    EXPECT_EQ(store()->getIntegerForKey("credits", -1), c.imported ? expected.credits : -1);
    EXPECT_EQ(store()->getIntegerForKey("score", -1), c.imported ? expected.score : -1);
    EXPECT_EQ(store()->getStringForKey("fbUid", "(absent)"), c.imported ? expected.fbUid : "(absent)");
    EXPECT_EQ(store()->getStringForKey("name", "(absent)"), c.imported ? expected.name : "(absent)");
}

// The first two records each lack one of the two earnings and are refused despite having a uid and
// a name. In the last one the identifier alone is enough, and the player then really has 0 credits
// instead of the starting 30.
INSTANTIATE_TEST_SUITE_P(Records, SessionUserRecordTest,
                         ::testing::Values(UserCase{"no credits, no social id", {0, "u-1", "Ana", 500, ""}, false},
                                           UserCase{"no score, no social id", {12, "u-1", "Ana", 0, ""}, false},
                                           UserCase{"credits and score", {12, "u-1", "Ana", 500, ""}, true},
                                           UserCase{"social id with no credits", {0, "u-1", "Ana", 500, "fb-9"}, true},
                                           UserCase{"social id and nothing earned", {0, "", "", 0, "fb-9"}, true}));

// Names are ordered as text and not as numbers, so "10" comes before "2" and digits come before
// letters. The skip of level 2 counts as an answer: "2" reaches 2, "main" has 4, and with the one
// answer in "animals" the overall count is 5.
TEST_F(SessionTest, StoresTheDocumentCompactWithNamesInByteOrder) {
    Session* session = openBuiltInPack(540);
    session->answerIcon(1);
    session->answerIcon(2);
    session->rightAnswer(10);
    session->skip(2);
    session->currentPack = "animals";
    session->answerIcon(3);

    EXPECT_EQ(storedPacks(),
              R"({"animals":{"3":1,"answeredCount":1},)"
              R"("main":{"1":1,"10":1,"2":2,"answeredCount":4,"totalCount":540},"totalAnsweredCount":5})");
    // The right answer earns 1 credit and 100 points and the skip costs 8 credits. The plain
    // answerIcon calls change neither.
    EXPECT_EQ(store()->getIntegerForKey("credits", -1), 30 + 1 - 8);
    EXPECT_EQ(store()->getIntegerForKey("score", -1), 100);
}

struct OutcomeCase {
    const char* description;
    // A plain function pointer is enough because the lambdas in the table capture nothing. The
    // session is handed in when the test runs, as it must not be created while the table is being
    // built.
    void (*play)(Session&);
    int credits;
    int score;
    int answered;
    // Names the case in test listings.
    friend void PrintTo(const OutcomeCase& c, std::ostream* out) { *out << c.description; }
};

class SessionOutcomeTest : public SessionTest, public ::testing::WithParamInterface<OutcomeCase> {};

TEST_P(SessionOutcomeTest, StoresTheScoreCreditsAndCountsOfAnOutcome) {
    const OutcomeCase& c = GetParam();
    Session* session = openWithPacks(R"({"main":{"answeredCount":0,"totalCount":540}})");
    session->currentPack = "main";
    c.play(*session);
    EXPECT_EQ(session->credits, c.credits) << c.description;
    EXPECT_EQ(session->score, c.score) << c.description;
    // What an outcome leaves alone is not written, so the store still reads the fresh values for it.
    EXPECT_EQ(store()->getIntegerForKey("credits", 30), c.credits) << c.description;
    EXPECT_EQ(store()->getIntegerForKey("score", 0), c.score) << c.description;
    // One expected number serves both the pack and the level, since the pack starts at 0 and level
    // 3 is the only one played.
    EXPECT_EQ(session->getIconsTotalForPack("main").first, c.answered) << c.description;
    EXPECT_EQ(session->getAnsweredInLevel("main", 3), c.answered) << c.description;
}

// Starting from 30 credits, hints 1, 2 and 3 cost 4, 5 and 6, a skip costs 8 and a rewarded video
// adds 5. A skip counts the icon as answered but earns no points. A wrong answer takes 10 points
// with no floor at 0 and leaves the credits alone.
INSTANTIATE_TEST_SUITE_P(
    Outcomes, SessionOutcomeTest,
    ::testing::Values(OutcomeCase{"right answer", [](Session& s) { s.rightAnswer(3); }, 31, 100, 1},
                      OutcomeCase{"wrong answer goes below zero", [](Session& s) { s.wrongAnswer(); }, 30, -10, 0},
                      OutcomeCase{"hint 1", [](Session& s) { EXPECT_TRUE(s.useHint(1)); }, 26, 0, 0},
                      OutcomeCase{"hint 2", [](Session& s) { EXPECT_TRUE(s.useHint(2)); }, 25, 0, 0},
                      OutcomeCase{"hint 3", [](Session& s) { EXPECT_TRUE(s.useHint(3)); }, 24, 0, 0},
                      OutcomeCase{"skip", [](Session& s) { s.skip(3); }, 22, 0, 1},
                      OutcomeCase{"rewarded video", [](Session& s) { s.rewardedVideoCompleted(); }, 35, 0, 0}));

// 0 and 4 lie just outside the valid hints 1 to 3. The call reports false, and the -1 from the
// store shows that the credits were not even rewritten.
TEST_F(SessionTest, AnUnknownHintCostsNothing) {
    Session* session = Session::getInstance();
    EXPECT_FALSE(session->useHint(0));
    EXPECT_FALSE(session->useHint(4));
    EXPECT_EQ(session->credits, 30);
    EXPECT_EQ(store()->getIntegerForKey("credits", -1), -1);
}

TEST_F(SessionTest, ProgressSurvivesARestart) {
    Session* session = openBuiltInPack(540);
    session->rightAnswer(1);
    session->wrongAnswer();
    // The social identifier gets this record accepted, so its zeros replace the 31 credits and 90
    // points earned above. This checks that a stored 0 is loaded as 0 and not taken for a missing
    // key, which would give 30 credits.
    session->populateWithOldUserObject({0, "u-1", "Ana", 0, "fb-1"});
    session->setIsFirstRun(false);
    session->setPromoIsAvailable(false);
    session->setPromoWillBeAvailable(1700000000);
    const std::string document = session->packs.serialize();

    // Dropping the instance makes the next use read the store from disk. The second session is a
    // local object because getInstance would return the first one, with its values still in
    // memory.
    engine::UserDefault::destroyInstance();
    Session restarted;

    EXPECT_EQ(restarted.packs.serialize(), document);
    EXPECT_EQ(restarted.credits, 0);
    EXPECT_EQ(restarted.score, 0);
    EXPECT_EQ(restarted.uid, "u-1");
    EXPECT_EQ(restarted.fbUid, "fb-1");
    EXPECT_EQ(restarted.name, "Ana");
    EXPECT_TRUE(restarted.userIsMigrated);
    EXPECT_TRUE(restarted.needToSyncPacks);
    EXPECT_FALSE(restarted.isFirstRun);
    EXPECT_FALSE(restarted.promoIsAvailable);
    EXPECT_EQ(restarted.promoWillBeAvailable, 1700000000);
    // The selected pack is not stored, so it has to be chosen again after each start before icons
    // are answered.
    EXPECT_EQ(restarted.currentPack, "");
    EXPECT_EQ(restarted.getIconsTotalForPack("main"), std::make_pair(1, 540));
}

struct DamagedCase {
    const char* description;
    const char* stored;
    const char* readAs;
    bool keptAside;
    // Names the case in test listings.
    friend void PrintTo(const DamagedCase& c, std::ostream* out) { *out << c.description; }
};

class SessionDamagedStoreTest : public SessionTest, public ::testing::WithParamInterface<DamagedCase> {};

// Damaged text is copied to "packsDamaged" as it was read, so that it can still be examined or
// recovered after the next write to "packs" has replaced it.
TEST_P(SessionDamagedStoreTest, ReadsWhatItCanAndKeepsTheTextAside) {
    const DamagedCase& c = GetParam();
    Session* session = openWithPacks(c.stored);
    EXPECT_EQ(session->packs.serialize(), c.readAs) << c.description;
    EXPECT_EQ(store()->getStringForKey("packsDamaged", "(absent)"), c.keptAside ? c.stored : "(absent)")
        << c.description;
    // The damaged text stays in place until the first change writes a sound document over it.
    EXPECT_EQ(storedPacks(), c.stored) << c.description;

    session->currentPack = "main";
    session->answerIcon(1);
    picojson::value written;
    // picojson::parse returns an error text that is empty on success. It accepts any JSON value,
    // hence the separate check that the result is an object.
    EXPECT_EQ(picojson::parse(written, storedPacks()), "") << c.description;
    EXPECT_TRUE(written.is<picojson::object>()) << c.description;
    EXPECT_EQ(session->getAnsweredInLevel("main", 1), 1) << c.description;
}

// Text that does not parse to an object gives an empty document. 1e400 exceeds the range of a
// double and costs the whole document, not just that counter. An object followed by other text is
// still read, but the text is kept aside. Empty text and a trailing space do not count as damage.
INSTANTIATE_TEST_SUITE_P(
    Texts, SessionDamagedStoreTest,
    ::testing::Values(DamagedCase{"not JSON", "main:3", "{}", true},
                      DamagedCase{"cut short", R"({"main":{"answeredCount":3)", "{}", true},
                      DamagedCase{"an array", "[1,2]", "{}", true}, DamagedCase{"a number", "5", "{}", true},
                      DamagedCase{"a string", R"("packs")", "{}", true}, DamagedCase{"null", "null", "{}", true},
                      DamagedCase{"a number too large for a double", R"({"main":{"answeredCount":1e400}})", "{}", true},
                      DamagedCase{"text after the object", R"({"cars":{"answeredCount":3}}xyz)",
                                  R"({"cars":{"answeredCount":3}})", true},
                      DamagedCase{"empty text", "", "{}", false},
                      DamagedCase{"a sound document", R"({"cars":{"answeredCount":3}} )",
                                  R"({"cars":{"answeredCount":3}})", false}));

// A value of the wrong type counts as absent, so the next answer starts it at 1: the 5 under
// "main" becomes an object, and the array, the string "7" and the object under totalAnsweredCount
// become numbers. The sound totalCount of 300 in the same damaged entry survives.
TEST_F(SessionTest, ADamagedEntryOrCounterIsReplacedByANumberOnTheNextWrite) {
    Session* session = openWithPacks(
        R"({"cars":{"1":[2],"answeredCount":"7","totalCount":300},"main":5,"totalAnsweredCount":{"n":1}})");
    session->currentPack = "main";
    session->answerIcon(2);
    session->currentPack = "cars";
    session->answerIcon(1);
    EXPECT_EQ(storedPacks(), R"({"cars":{"1":1,"answeredCount":1,"totalCount":300},"main":{"2":1,"answeredCount":1},)"
                             R"("totalAnsweredCount":2})");
}

// An entry that is not an object does not count as existing, so it blocks neither initializing nor
// importing. The overall "9" is a string and not a number, so the import sets it to its own sum of
// 4.
TEST_F(SessionTest, ADamagedEntryIsReplacedWhenAPackIsInitializedOrImported) {
    Session* session = openWithPacks(R"({"cars":"x","main":[1],"totalAnsweredCount":"9"})");
    PackConfig::getInstance()->levelsCount = 300;
    session->currentPack = "cars";
    session->initializeNewPackWithCurrent();
    session->importOriginalPackInfo({{0, 4}});
    EXPECT_EQ(storedPacks(), R"({"cars":{"answeredCount":0,"totalCount":300},)"
                             R"("main":{"1":4,"answeredCount":4,"totalCount":300},"totalAnsweredCount":4})");
}

// Adding 1 to the largest int is undefined behaviour in C++, and a wrapped counter would turn into
// a large negative one. The count and the credits both stay at INT_MAX.
TEST_F(SessionTest, CountersStopAtTheLargestIntInsteadOfOverflowing) {
    Session* session = openWithPacks(R"({"main":{"answeredCount":2147483647},"totalAnsweredCount":2147483647})");
    session->currentPack = "main";
    session->answerIcon(1);
    EXPECT_EQ(session->getIconsTotalForPack("main").first, INT_MAX);
    session->setCredits(INT_MAX);
    session->rightAnswer(1);
    EXPECT_EQ(session->credits, INT_MAX);
}

struct CrashCase {
    const char* description;
    void (*play)(Session&);
    // Names the case in test listings.
    friend void PrintTo(const CrashCase& c, std::ostream* out) { *out << c.description; }
};

class SessionCrashTest : public SessionTest, public ::testing::WithParamInterface<CrashCase> {};

// A crash while an action's keys are being written: cut short anywhere, the store keeps none of the action.
TEST_P(SessionCrashTest, AnActionCutShortOnDiskLeavesNoneOfItsKeys) {
    Session* session = openBuiltInPack(540);
    // Gives the store known values to fall back to, 31 credits and 100 points, which differ from
    // the defaults. Losing the earlier records as well would show as a failure.
    session->rightAnswer(1);
    const std::filesystem::path file = folders.writable() / engine::UserDefault::FILE_NAME;
    const std::size_t before = testsupport::storeRecords(file).size();
    const std::string packs = storedPacks();
    GetParam().play(*session);
    const std::string whole = testsupport::storeRecords(file);
    const std::size_t after = whole.size();
    // The cuts below assume that the action added its records after the earlier ones. If nothing
    // had been added they would prove nothing, so the test stops here.
    ASSERT_GT(after, before);
    // The open instance has to go before the file is rewritten, so that the next store() call
    // reads the shortened file and not values held in memory.
    engine::UserDefault::destroyInstance();

    // The cuts fall one byte into the action's records, halfway through them and one byte before
    // their end. With sizes 100 and 180 they would be 101, 140 and 179.
    for (std::size_t cut : {before + 1, (before + after) / 2, after - 1}) {
        // The temporary stream closes at the end of this statement, so all the bytes are in the
        // file before the next line opens the store. The checks read the store and not the
        // session, which still holds the finished action.
        std::ofstream(file, std::ios::binary | std::ios::trunc) << whole.substr(0, cut);
        EXPECT_EQ(storedPacks(), packs) << cut;
        EXPECT_EQ(store()->getIntegerForKey("credits"), 31) << cut;
        EXPECT_EQ(store()->getIntegerForKey("score"), 100) << cut;
        EXPECT_EQ(store()->getStringForKey("uid"), "") << cut;
        // Without this the next cut would be checked against the values loaded for this one.
        engine::UserDefault::destroyInstance();
    }
}

INSTANTIATE_TEST_SUITE_P(Actions, SessionCrashTest,
                         ::testing::Values(CrashCase{"right answer", [](Session& s) { s.rightAnswer(2); }},
                                           CrashCase{"skip", [](Session& s) { s.skip(2); }},
                                           CrashCase{"hard reset", [](Session& s) { s.hardReset(); }},
                                           CrashCase{"old user record", [](Session& s) {
                                                         // Both credits and score are set because there is no
                                                         // social identifier. Otherwise the record would be
                                                         // refused and its fields would not be written at
                                                         // all.
                                                         s.populateWithOldUserObject({40, "u-1", "Ana", 900, ""});
                                                     }}));
