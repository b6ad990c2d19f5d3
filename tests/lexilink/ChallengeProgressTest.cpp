/*
 * Checks the rules of the word challenge through static calls that take the current state as
 * arguments and return the result, so no store or session is set up here. The daily and the passed
 * track share the functions but differ in keys, default level, number of levels and what follows a
 * group's last level. Tables of inputs and expected results drive the longer tests, so a new case
 * is usually a new row.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "lexilink/ChallengeProgress.h"

using lexiLink::ChallengeProgress;

TEST(ChallengeProgress, KeysCarryLanguageCountryAndTrack) {
    EXPECT_EQ(ChallengeProgress::makeKey(ChallengeProgress::CURRENT_DAILY, "currentLevelLevel", "pt", "BR"),
              "currentLevelLevel_ptBR");
    EXPECT_EQ(ChallengeProgress::makeKey(ChallengeProgress::CURRENT_PASSED, "answeredWords", "pt", "BR"),
              "answeredWords_ptBR_passed");
}

// Levels 0 to 49 are playable as stored; 50 and above, and negatives, fall back to 0. The passed
// track's default of -2 is outside that range too, so it also plays as level 0.
TEST(ChallengeProgress, StoredLevelsOutsideAGroupPlayAsTheFirst) {
    const std::vector<std::pair<int, int>> cases = {{0, 0}, {3, 3}, {49, 49}, {50, 0}, {2882, 0}, {-1, 0}, {-2, 0}};
    for (const auto& [stored, played] : cases) EXPECT_EQ(ChallengeProgress::playableLevel(stored), played);
    EXPECT_EQ(ChallengeProgress::defaultLevel(ChallengeProgress::CURRENT_DAILY), 0);
    EXPECT_EQ(ChallengeProgress::defaultLevel(ChallengeProgress::CURRENT_PASSED), -2);
}

// The count depends on language and group together, and an empty result means the table has none,
// as for group -1. The language's case matters: group 2 has 5 levels for "de" but 10 for "DE".
TEST(ChallengeProgress, LevelsPerGroupComeFromTheLanguagesTable) {
    struct Case {
        const char* language;
        int group;
        std::optional<int> levels;
    };
    const std::vector<Case> cases = {
        {"pt", 0, 5},
        {"en", 2, 10},
        {"es", 11, 100},
        {"pt", 16, 100},
        {"pt", 17, 150},
        {"pt", 23, 200},
        {"de", 2, 5},
        {"it", 6, 15},
        {"nl", 15, 35},
        {"da", 19, 50},
        {"pt", 24, {}},
        {"de", 20, {}},
        {"pt", -1, std::nullopt},
        {"DE", 2, std::optional<int>(10)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.language << " group " << c.group);
        EXPECT_EQ(ChallengeProgress::levelsPerGroup(c.language, c.group), c.levels);
    }
}

// The daily track plays the smaller of the file's level count and 50, whatever the group: 60 gives
// 50, 30 gives 30. The passed track ignores the files and takes the group's own count, which is
// empty for a group outside the table.
TEST(ChallengeProgress, TheDailyTrackPlaysTheLevelsOfTheFilesBelowTheLimitThePassedTrackItsGroup) {
    struct Case {
        ChallengeProgress::CURRENT track;
        const char* language;
        int group;
        int levelsInFiles;
        std::optional<int> levels;
    };
    const auto daily = ChallengeProgress::CURRENT_DAILY;
    const auto passed = ChallengeProgress::CURRENT_PASSED;
    const std::vector<Case> cases = {
        {daily, "en", 0, 60, 50}, {daily, "de", 0, 60, 50}, {daily, "pt", 0, 50, 50},  {daily, "pt", 0, 30, 30},
        {daily, "pt", 0, 0, 0},   {passed, "pt", 0, 60, 5}, {passed, "de", 3, 60, 10}, {passed, "pt", 24, 60, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "track " << c.track << " " << c.language << " " << c.levelsInFiles);
        EXPECT_EQ(ChallengeProgress::levelsToPlay(c.track, c.language, c.group, c.levelsInFiles), c.levels);
    }
}

TEST(ChallengeProgress, CompletingALevelAdvancesAndPicksTheWait) {
    struct Case {
        ChallengeProgress::CURRENT track;
        int level;
        ChallengeProgress::Completion completion;
        std::int64_t wait;
    };
    const std::int64_t now = 1700000000;
    const auto daily = ChallengeProgress::CURRENT_DAILY;
    const auto passed = ChallengeProgress::CURRENT_PASSED;
    const std::vector<Case> cases = {
        {daily, 0, {0, 1, false, 1}, 28800},  {daily, 1, {0, 2, false, 2}, 28800}, {daily, 2, {0, 3, false, 3}, 86400},
        {daily, 3, {0, 4, false, 4}, 86400},  {daily, 4, {1, 0, false, 0}, 28800}, {passed, 3, {0, 4, false, 4}, 86400},
        {passed, 4, {-1, 0, true, 5}, 86400},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "track " << c.track << " level " << c.level);
        // With five levels in group 0, finishing level 4 ends the group. The daily track moves on
        // to group 1, level 0; the passed track gets group -1 and the ended flag, and its next
        // stays 5 although its level is 0.
        const ChallengeProgress::Completion completion = ChallengeProgress::completeLevel(c.track, 0, c.level, 5);
        EXPECT_EQ(completion.group, c.completion.group);
        EXPECT_EQ(completion.level, c.completion.level);
        EXPECT_EQ(completion.passedGroupEnded, c.completion.passedGroupEnded);
        EXPECT_EQ(completion.next, c.completion.next);
        // The wait hangs on next, not on the stored level: 0 to 2 wait 28800 seconds, 3 and up
        // wait 86400. So the passed track still gets the long wait after its last level.
        EXPECT_EQ(ChallengeProgress::promoWillBeAvailable(now, completion.next), now + c.wait);
    }
}

// With nothing stored the count starts from 30, hence 31, while a stored 0 is respected and gives
// 1. At the top of int the count stays put instead of overflowing.
TEST(ChallengeProgress, AFoundWordAddsOneCreditToTheStoredOrDefault) {
    const std::vector<std::pair<std::optional<int>, int>> cases = {
        {std::nullopt, 31}, {0, 1}, {99, 100}, {std::numeric_limits<int>::max(), std::numeric_limits<int>::max()}};
    for (const auto& [stored, after] : cases) EXPECT_EQ(ChallengeProgress::creditsAfterFoundWord(stored), after);
}

// Each word goes in front with a comma after it, and the split yields no empty piece for the
// trailing comma. Words are stored as UTF-8 capitals, so é becomes the two bytes of É.
TEST(ChallengeProgress, AnsweredTextKeepsTheNewestWordFirst) {
    std::string text = ChallengeProgress::answeredTextWith("", U"ASA");
    text = ChallengeProgress::answeredTextWith(text, U"CASA");
    EXPECT_EQ(text, "CASA,ASA,");
    EXPECT_EQ(ChallengeProgress::answeredPieces(text), (std::vector<std::string>{"CASA", "ASA"}));
    EXPECT_EQ(ChallengeProgress::answeredTextWith("", U"caf\u00E9"), "CAF\xC3\x89,");
    EXPECT_TRUE(ChallengeProgress::answeredPieces("").empty());
}
