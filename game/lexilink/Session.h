#pragma once

#include <string>
#include <utility>
#include <vector>

#include "kit/Singlton.h"
#include "lexilink/ChallengeProgress.h"

namespace lexiLink {

// The challenge's progress store: the current level of each track and the words found in it, kept in the user
// defaults under keys that carry the language and country captured at first use (or at `reset`).
// Main thread only.
class Session : public kit::Singlton<Session> {
public:
    using CURRENT = ChallengeProgress::CURRENT;
    static constexpr CURRENT CURRENT_DAILY = ChallengeProgress::CURRENT_DAILY;
    static constexpr CURRENT CURRENT_PASSED = ChallengeProgress::CURRENT_PASSED;

    // (group, level); the group is always 0, and a stored level outside a group plays as 0.
    std::pair<int, int> getCurrentLevel(CURRENT track);
    // Stores both numbers and empties the track's found words.
    void setCurrentLevel(CURRENT track, std::pair<int, int> groupAndLevel);
    // Moves the passed track to `group`, at its first level unless it is there already.
    void setPassedLevelGroup(int group);
    // Records a found word once, newest first.
    void addAnsweredWord(CURRENT track, const std::u32string& word);
    // The track's found words, newest first.
    std::vector<std::u32string> getAnsweredWords(CURRENT track);

    std::string makeKey(CURRENT track, const std::string& name) const;
    void saveInt(CURRENT track, const std::string& name, int value);
    // Missing keys read 0 on the daily track, -2 on the passed one.
    int getInt(CURRENT track, const std::string& name);
    void saveString(CURRENT track, const std::string& name, const std::string& value);
    std::string getString(CURRENT track, const std::string& name);

    // Credits shared with the quiz, read from the store each time so the play controller's rewards are never
    // overwritten by a stale copy; 0 when missing.
    int getCredits();
    void setCredits(int credits);
    void sumCredits(int count);
    // The signed-in player id, -1 when nobody is.
    int getUid();
    void setUid(int uid);
    bool isLogged();
    std::string getFBUid();
    void setFBUid(const std::string& fbUid);
    std::string getFriendsFBUidListString();
    void setFriendsFBUidListString(const std::string& list);

    // Takes the current language and country again and forgets every loaded value.
    void reset();
    // `reset`, then a fresh start: no player, no friends, both tracks at their start, no credits.
    void hardReset();

private:
    friend class kit::Singlton<Session>;
    Session() = default;
    void onCreate() override { reset(); }

    struct Track {
        int group = 0;
        int level = -1;  // not loaded yet
        bool answersLoaded = false;
        std::vector<std::u32string> answeredWords;
        std::string answeredText;
    };
    Track& trackOf(CURRENT track);
    void clearAnswers(CURRENT track);
    void loadAnswers(CURRENT track);

    std::string _languageCode;
    std::string _countryCode;
    Track _daily;
    Track _passed;
    int _uid = -1;
};

}  // namespace lexiLink
