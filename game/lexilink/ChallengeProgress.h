#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace lexiLink {

// The challenge's progress rules over plain values: stored key names, levels per group, what completing a level
// leads to, when the next challenge opens and the stored form of the words found. The store adapter reads and
// writes the values these give.
class ChallengeProgress {
public:
    // A progress track.
    enum CURRENT {
        CURRENT_DAILY = 0,   // the daily challenge
        CURRENT_PASSED = 1,  // replaying a group already passed
    };

    // Plain keys shared with the quiz and the home scene.
    static constexpr const char* CREDITS_KEY = "credits";
    static constexpr const char* PROMO_IS_AVAILABLE_KEY = "promoIsAvailable";
    static constexpr const char* PROMO_WILL_BE_AVAILABLE_KEY = "promoWillBeAvailable";
    // Key names of a track, passed through `makeKey`.
    static constexpr const char* ANSWERED_WORDS_KEY = "answeredWords";
    static constexpr const char* CURRENT_LEVEL_GROUP_KEY = "currentLevelGroup";
    static constexpr const char* CURRENT_LEVEL_LEVEL_KEY = "currentLevelLevel";

    // Credits assumed when the store has none yet, before a found word adds its one.
    static constexpr int DEFAULT_CREDITS = 30;
    // A stored level at or above this is out of any group and restarts at 0.
    static constexpr int LEVEL_LIMIT = 50;
    static constexpr std::int64_t SHORT_WAIT_SECONDS = 8 * 60 * 60;
    static constexpr std::int64_t LONG_WAIT_SECONDS = 24 * 60 * 60;

    // What completing a level leads to.
    struct Completion {
        int group = 0;
        int level = 0;
        // True on the passed track's last level: the track moves to group -1 instead of storing (group, level).
        bool passedGroupEnded = false;
        // The level number that picks the wait before the next challenge.
        int next = 0;
    };

    // name + "_" + language + country, with "_passed" on the passed track: currentLevelLevel_ptBR.
    static std::string makeKey(CURRENT track, const std::string& name, const std::string& languageCode,
                               const std::string& countryCode);
    // The level a track reads when its key is missing: 0 daily, -2 passed.
    static int defaultLevel(CURRENT track);
    // The level to play from a stored one: anything outside [0, LEVEL_LIMIT) plays as 0.
    static int playableLevel(int storedLevel);

    // Levels of `group` in the table of `languageCode`; none for a group the table lacks.
    static std::optional<int> levelsPerGroup(const std::string& languageCode, int group);
    // Levels a track plays before it starts again at its first. The daily track plays every level the word
    // files hold (`levelsInFiles`) below LEVEL_LIMIT, as a stored level from there on plays as the first; the
    // passed track plays its group's levels of the language's table, none for a group the table lacks.
    static std::optional<int> levelsToPlay(CURRENT track, const std::string& languageCode, int group,
                                           int levelsInFiles);
    // The step after completing `level` of a group of `levels` levels.
    static Completion completeLevel(CURRENT track, int group, int level, int levels);
    // When the next challenge opens, from now (seconds since the epoch) and the completion's next level.
    static std::int64_t promoWillBeAvailable(std::int64_t now, int next);
    // Credits after a found word, from the stored value if there is one.
    static int creditsAfterFoundWord(std::optional<int> stored);

    // The stored text after finding `word`: its shown letters (UTF-8) and "," before the earlier text.
    static std::string answeredTextWith(const std::string& answeredText, const std::u32string& word);
    // The UTF-8 pieces of a stored text, newest first.
    static std::vector<std::string> answeredPieces(const std::string& answeredText);
};

}  // namespace lexiLink
