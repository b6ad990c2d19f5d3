#pragma once

#include <cstdint>
#include <string>

#include "lexilink/ChallengeProgress.h"

namespace lexiLink {

// What the play controller writes into the user defaults for a found word and a completed level: the credit
// shared with the quiz, the next level of the track, and when the home scene offers the next challenge.
class ChallengeRewards {
public:
    // Adds the credit of a found word to the stored "credits"; the new value.
    static int rewardFoundWord();
    // Moves the track past its current level and closes the challenge until the wait of that step is over;
    // `now` in whole seconds since the epoch, `levelsInFiles` the levels the word files hold, the language picks
    // the passed track's levels-per-group table.
    static ChallengeProgress::Completion completeLevel(ChallengeProgress::CURRENT track, std::int64_t now,
                                                       const std::string& languageCode, int levelsInFiles);
};

}  // namespace lexiLink
