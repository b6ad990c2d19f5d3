#pragma once

#include <picojson.h>

#include <map>
#include <string>
#include <utility>

#include "bridge/Callbacks.h"
#include "kit/Singlton.h"

// The player's quiz progress: every field is written through to the user defaults the moment it changes.
class Session : public kit::Singlton<Session> {
public:
    // The game reaches the one instance through getInstance(); another instance reads the same store,
    // as a restarted process would.
    Session();

    bool userIsMigrated = false;
    const char* const userIsMigratedKey = "userIsMigrated";
    bool ratedTheApp = false;
    const char* const ratedTheAppKey = "ratedTheApp";
    bool needToSyncPacks = false;
    const char* const needToSyncPacksKey = "needToSyncPacks";
    // Tutorial of a fresh install; only shown to a new player whose language is pt.
    bool isFirstRun = false;
    const char* const isFirstRunKey = "isFirstRun";
    std::string uid;
    const char* const uidKey = "uid";
    int credits = 0;
    const char* const creditsKey = "credits";
    int score = 0;
    const char* const scoreKey = "score";
    std::string fbUid;
    const char* const fbUidKey = "fbUid";
    std::string name;
    const char* const nameKey = "name";
    // Kept in memory only; every pack path and the pack's entry in `packs` are built from it.
    std::string currentPack;
    // Always an object: pack identifier -> {"answeredCount", "totalCount", "1", "2", ...}, plus "totalAnsweredCount".
    picojson::value packs;
    const char* const packsKey = "packs";
    bool promoIsAvailable = true;
    const char* const promoIsAvailableKey = "promoIsAvailable";
    // Whole seconds since the Unix epoch.
    int promoWillBeAvailable = 0;
    const char* const promoWillBeAvailableKey = "promoWillBeAvailable";
    const int defaultCredits = 30;
    const char* const defaultPacksText = "{}";
    // Where a stored "packs" text that is not a JSON object is kept, so that it can be recovered by hand.
    const char* const damagedPacksKey = "packsDamaged";

    // Copies `value` into `target` and stores its compact JSON text under `key`.
    void setAndSave(picojson::value& target, const char* key, const picojson::value& value);
    // Back to a new player's credits and score with every pack's counters at 0; flags stay as they are.
    void hardReset();

    // (answered, total) of a pack; (0, 0) for "main" and (-1, 0) for any other pack never opened.
    std::pair<int, int> getIconsTotalForPack(const std::string& pack);
    // Answered questions in one level (from 1) of a pack; 0 when not counted yet.
    int getAnsweredInLevel(const std::string& pack, int level);
    // Creates the current pack's entry with the loaded pack configuration's question count, unless it exists.
    void initializeNewPackWithCurrent();
    // Counts one question of the current pack's level (from 1) as answered.
    void answerIcon(const int& level);
    // The built-in pack's progress from an earlier installation: zero-based level index -> answered count.
    // Only fills what is not there yet.
    void importOriginalPackInfo(std::map<int, int> levels);
    // The user record of an earlier installation; taken when it has a social identifier or earned anything.
    void populateWithOldUserObject(Callbacks::User user);

    // Play outcomes, each stored at once.
    void rightAnswer(int level);
    void wrongAnswer();
    // Hints 1 to 3 cost 4, 5 and 6 credits; false (and no change) for any other hint.
    bool useHint(int hint);
    // Charges the skip and counts the level's question as answered, in one write.
    void skip(int level);
    // Credit for a rewarded video watched to the end.
    void rewardedVideoCompleted();

    void setCredits(int value);
    void setScore(int value);
    void setIsFirstRun(bool value);
    void setPromoIsAvailable(bool value);
    void setPromoWillBeAvailable(int value);

    static constexpr int RIGHT_ANSWER_SCORE = 100;
    static constexpr int RIGHT_ANSWER_CREDITS = 1;
    static constexpr int WRONG_ANSWER_SCORE = -10;
    static constexpr int REWARDED_VIDEO_CREDITS = 5;

private:
    void loadPacks();
    void storePacks();
    picojson::object& document();
    void setBool(bool& field, const char* key, bool value);
    void setInt(int& field, const char* key, int value);
    void setString(std::string& field, const char* key, const std::string& value);
};
