/*
 * Keeps each track's level and found words in memory in front of the user defaults. They are read
 * on first demand, and the setters write through at once, under a key built from the track, the
 * value's name and the language and country held here. `reset` drops the memory and takes the
 * language and country again, so later reads use the new keys. Credits and player ids have keys
 * without language or country, so one value serves them all.
 */
#include "lexilink/Session.h"

#include <algorithm>
#include <limits>

#include "engine/storage/UserDefault.h"
#include "engine/text/Utf8.h"
#include "shell/Language.h"

namespace lexiLink {

namespace {
constexpr const char* UID_KEY = "UID";
constexpr const char* FB_UID_KEY = "FBUid";
constexpr const char* FRIENDS_FB_UID_LIST_KEY = "FriendsFBUidList";
constexpr const char* LAST_SYNCED_LEVEL_INDEX_KEY = "lastSyncedLevelIndex";

engine::UserDefault* store() {
    return engine::UserDefault::getInstance();
}
}  // namespace

Session::Track& Session::trackOf(CURRENT track) {
    return track == CURRENT_PASSED ? _passed : _daily;
}

std::pair<int, int> Session::getCurrentLevel(CURRENT track) {
    Track& state = trackOf(track);
    state.group = 0;
    // A level of -1 means not read yet. With nothing stored, the passed track reads its default of
    // -2, which `playableLevel` turns into 0; the corrected number stays in memory and is not
    // written back.
    if (state.level == -1) state.level = getInt(track, ChallengeProgress::CURRENT_LEVEL_LEVEL_KEY);
    state.level = ChallengeProgress::playableLevel(state.level);
    return {0, state.level};
}

void Session::setCurrentLevel(CURRENT track, std::pair<int, int> groupAndLevel) {
    saveInt(track, ChallengeProgress::CURRENT_LEVEL_GROUP_KEY, groupAndLevel.first);
    saveInt(track, ChallengeProgress::CURRENT_LEVEL_LEVEL_KEY, groupAndLevel.second);
    Track& state = trackOf(track);
    state.group = groupAndLevel.first;
    state.level = groupAndLevel.second;
    // Found words belong to one level, so they are dropped whenever the level is set, even to the
    // same number.
    clearAnswers(track);
}

void Session::setPassedLevelGroup(int group) {
    Track& state = _passed;
    // For the same group the level is read again and the found words stay. A move from group 0 to
    // 2 stores group 2 and level 0 and empties the words.
    if (group == state.group) {
        state.level = getInt(CURRENT_PASSED, ChallengeProgress::CURRENT_LEVEL_LEVEL_KEY);
        return;
    }
    saveInt(CURRENT_PASSED, ChallengeProgress::CURRENT_LEVEL_GROUP_KEY, group);
    saveInt(CURRENT_PASSED, ChallengeProgress::CURRENT_LEVEL_LEVEL_KEY, 0);
    clearAnswers(CURRENT_PASSED);
    state.group = group;
    state.level = 0;
}

void Session::clearAnswers(CURRENT track) {
    Track& state = trackOf(track);
    state.answeredWords.clear();
    state.answeredText.clear();
    // Empty is now the true content, so a later `loadAnswers` must not go back to the store.
    state.answersLoaded = true;
    saveString(track, ChallengeProgress::ANSWERED_WORDS_KEY, "");
}

void Session::loadAnswers(CURRENT track) {
    Track& state = trackOf(track);
    if (state.answersLoaded) return;
    state.answersLoaded = true;
    state.answeredText = getString(track, ChallengeProgress::ANSWERED_WORDS_KEY);
    state.answeredWords.clear();
    for (const std::string& piece : ChallengeProgress::answeredPieces(state.answeredText)) {
        std::u32string word;
        engine::utf8ToUtf32(piece, word);
        // A piece that decodes to no characters is skipped, so loading adds no empty word.
        if (!word.empty()) state.answeredWords.push_back(word);
    }
}

void Session::addAnsweredWord(CURRENT track, const std::u32string& word) {
    // Words found in an earlier visit must be in memory first, or the new text would replace them.
    loadAnswers(track);
    Track& state = trackOf(track);
    // A word already recorded returns before any write, so finding it again leaves both the list
    // and the stored text as they were.
    if (std::find(state.answeredWords.begin(), state.answeredWords.end(), word) != state.answeredWords.end()) return;
    state.answeredWords.push_back(word);
    state.answeredText = ChallengeProgress::answeredTextWith(state.answeredText, word);
    saveString(track, ChallengeProgress::ANSWERED_WORDS_KEY, state.answeredText);
}

std::vector<std::u32string> Session::getAnsweredWords(CURRENT track) {
    loadAnswers(track);
    return trackOf(track).answeredWords;
}

std::string Session::makeKey(CURRENT track, const std::string& name) const {
    return ChallengeProgress::makeKey(track, name, _languageCode, _countryCode);
}

void Session::saveInt(CURRENT track, const std::string& name, int value) {
    store()->setIntegerForKey(makeKey(track, name).c_str(), value);
}

int Session::getInt(CURRENT track, const std::string& name) {
    return store()->getIntegerForKey(makeKey(track, name).c_str(), ChallengeProgress::defaultLevel(track));
}

void Session::saveString(CURRENT track, const std::string& name, const std::string& value) {
    store()->setStringForKey(makeKey(track, name).c_str(), value);
}

std::string Session::getString(CURRENT track, const std::string& name) {
    return store()->getStringForKey(makeKey(track, name).c_str(), "");
}

int Session::getCredits() {
    return store()->getIntegerForKey(ChallengeProgress::CREDITS_KEY, 0);
}

void Session::setCredits(int credits) {
    store()->setIntegerForKey(ChallengeProgress::CREDITS_KEY, credits);
}

void Session::sumCredits(int count) {
    // Added in 64 bits and then clamped: 2147483640 plus 10 gives 2147483650, which is stored as
    // 2147483647 instead of overflowing an int.
    const long long sum = static_cast<long long>(getCredits()) + count;
    setCredits(
        static_cast<int>(std::clamp<long long>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max())));
}

int Session::getUid() {
    // -1 stands both for not read yet and for nobody signed in, so while no player is stored each
    // call asks the store again.
    if (_uid == -1) _uid = store()->getIntegerForKey(UID_KEY, -1);
    return _uid;
}

void Session::setUid(int uid) {
    _uid = uid;
    store()->setIntegerForKey(UID_KEY, uid);
}

bool Session::isLogged() {
    return getUid() != -1;
}

std::string Session::getFBUid() {
    return store()->getStringForKey(FB_UID_KEY, "");
}

void Session::setFBUid(const std::string& fbUid) {
    store()->setStringForKey(FB_UID_KEY, fbUid);
}

std::string Session::getFriendsFBUidListString() {
    return store()->getStringForKey(FRIENDS_FB_UID_LIST_KEY, "");
}

void Session::setFriendsFBUidListString(const std::string& list) {
    store()->setStringForKey(FRIENDS_FB_UID_LIST_KEY, list);
}

// Changes memory only; stored progress stays. It also runs from `onCreate`, so the key parts are
// set before the first read.
void Session::reset() {
    _languageCode = Language::getInstance()->getLanguageCode();
    _countryCode = Language::getInstance()->getCountryCode();
    _daily = Track();
    _passed = Track();
    _uid = -1;
}

void Session::hardReset() {
    // Comes first so that the tracks below are written under the current language and country.
    reset();
    store()->writeGroup([this] {
        store()->setIntegerForKey(LAST_SYNCED_LEVEL_INDEX_KEY, -1);
        setUid(-1);
        setFriendsFBUidListString("");
        setCurrentLevel(CURRENT_DAILY, {0, 0});
        // Level -1 doubles as the mark for not read, so the next `getCurrentLevel` fetches the
        // stored -1 and plays level 0.
        setCurrentLevel(CURRENT_PASSED, {-1, -1});
        setCredits(0);
    });
}

}  // namespace lexiLink
