/*
 * Works out the challenge's progress from the values passed in and keeps no state, so reading and
 * storing stay with the caller. A completed level runs through a chain: levelsToPlay gives the
 * number of levels, completeLevel turns it into the next step, and that step's `next` picks the
 * wait in promoWillBeAvailable.
 */
#include "lexilink/ChallengeProgress.h"

#include <algorithm>
#include <array>
#include <limits>

#include "kit/Conversions.h"
#include "lexilink/LetterMap.h"

namespace lexiLink {

namespace {
constexpr std::array<int, 24> LEVELS_PER_GROUP_DEFAULT = {5,   5,   10,  10,  10,  10,  20,  40,  50,  60,  80,  100,
                                                          100, 100, 100, 100, 100, 150, 150, 150, 150, 150, 150, 200};
constexpr std::array<int, 20> LEVELS_PER_GROUP_SHORT = {5,  5,  5,  10, 10, 10, 15, 20, 20, 25,
                                                        25, 30, 30, 35, 35, 35, 40, 40, 40, 50};

bool usesShortTable(const std::string& languageCode) {
    return languageCode == "da" || languageCode == "de" || languageCode == "it" || languageCode == "nl";
}

template <std::size_t N>
std::optional<int> lookUp(const std::array<int, N>& table, int group) {
    // The sign is tested before the cast, which would turn -1 into a huge index. Group 20 is found
    // in the default table of 24 but not in the short one of 20.
    if (group < 0 || static_cast<std::size_t>(group) >= N) return std::nullopt;
    return table[static_cast<std::size_t>(group)];
}
}  // namespace

std::string ChallengeProgress::makeKey(CURRENT track, const std::string& name, const std::string& languageCode,
                                       const std::string& countryCode) {
    return name + "_" + languageCode + countryCode + (track == CURRENT_PASSED ? "_passed" : "");
}

int ChallengeProgress::defaultLevel(CURRENT track) {
    return track == CURRENT_PASSED ? -2 : 0;
}

int ChallengeProgress::playableLevel(int storedLevel) {
    return storedLevel < 0 || storedLevel >= LEVEL_LIMIT ? 0 : storedLevel;
}

std::optional<int> ChallengeProgress::levelsPerGroup(const std::string& languageCode, int group) {
    return usesShortTable(languageCode) ? lookUp(LEVELS_PER_GROUP_SHORT, group)
                                        : lookUp(LEVELS_PER_GROUP_DEFAULT, group);
}

std::optional<int> ChallengeProgress::levelsToPlay(CURRENT track, const std::string& languageCode, int group,
                                                   int levelsInFiles) {
    if (track == CURRENT_PASSED) return levelsPerGroup(languageCode, group);
    // 60 levels in the files give 50, which makes 49 the last level, the highest one playableLevel
    // accepts.
    return std::min(levelsInFiles, LEVEL_LIMIT);
}

ChallengeProgress::Completion ChallengeProgress::completeLevel(CURRENT track, int group, int level, int levels) {
    // With 5 levels, completing level 3 leads to level 4, while completing level 4 goes on to the
    // cases below.
    if (level < levels - 1) return {group, level + 1, false, level + 1};
    // After the last of 5 passed levels `next` is 5 and selects the long wait; the daily track's
    // new group gives 0 and the short one.
    if (track == CURRENT_PASSED) return {-1, 0, true, level + 1};
    return {group + 1, 0, false, 0};
}

std::int64_t ChallengeProgress::promoWillBeAvailable(std::int64_t now, int next) {
    return now + (next < 3 ? SHORT_WAIT_SECONDS : LONG_WAIT_SECONDS);
}

int ChallengeProgress::creditsAfterFoundWord(std::optional<int> stored) {
    const int credits = stored.value_or(DEFAULT_CREDITS);
    // A store already at the top keeps its value rather than wrapping round to a debt.
    return credits == std::numeric_limits<int>::max() ? credits : credits + 1;
}

std::string ChallengeProgress::answeredTextWith(const std::string& answeredText, const std::u32string& word) {
    std::string shown;
    for (std::size_t k = 0; k < word.size(); ++k) shown += Words::getLetterMapOnIndex(word, static_cast<int>(k)).second;
    // Finding AB with "CD," stored gives "AB,CD,", so the newest word stays in front.
    return shown + "," + answeredText;
}

std::vector<std::string> ChallengeProgress::answeredPieces(const std::string& answeredText) {
    return kit::split(answeredText, ',');
}

}  // namespace lexiLink
