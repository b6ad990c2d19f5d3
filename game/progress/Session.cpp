/*
 * Keeps the player's progress in memory and mirrors it into the user defaults. The constructor
 * reads the stored values; setBool, setInt, setString and setAndSave then update a field and its
 * key together. Pack counters live in one JSON document, which operations edit through document()
 * and storePacks writes as a whole. Operations that change several keys wrap their writes in
 * writeGroup. Creating a pack entry or importing old progress takes the question count from
 * PackConfig, so that configuration has to be loaded beforehand.
 */
#include "progress/Session.h"

#include <algorithm>
#include <cstdint>
#include <exception>
#include <limits>

#include "engine/storage/UserDefault.h"
#include "progress/CreditPrices.h"
#include "progress/PackConfig.h"
#include "shell/Language.h"

namespace {

// The first two names belong inside a pack's entry, next to its level counters; the third sits
// beside the entries as a plain number.
const char* const ANSWERED_COUNT = "answeredCount";
const char* const TOTAL_COUNT = "totalCount";
const char* const TOTAL_ANSWERED_COUNT = "totalAnsweredCount";

engine::UserDefault* store() {
    return engine::UserDefault::getInstance();
}

int clampToInt(int64_t number) {
    return static_cast<int>(
        std::clamp<int64_t>(number, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// Adds in 64 bits, where two ints cannot overflow, then clamps: 2147483647 plus 1 stays
// 2147483647.
int addClamped(int value, int change) {
    return clampToInt(static_cast<int64_t>(value) + change);
}

// A counter of another JSON type than number is damage; it reads as 0.
int counterValue(const picojson::value& counter) {
    if (counter.is<int64_t>()) return clampToInt(counter.get<int64_t>());
    if (!counter.is<double>()) return 0;
    double number = counter.get<double>();
    // The bounds are tested before the cast because converting a double outside the range of int
    // is undefined. Inside the range the fraction is dropped, so 2.9 reads as 2.
    if (number <= std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    if (number >= std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    return static_cast<int>(number);
}

int memberCounter(const picojson::object& object, const std::string& name) {
    auto member = object.find(name);
    return member == object.end() ? 0 : counterValue(member->second);
}

// picojson reports an integer as a double as well, so this accepts both kinds of number.
bool hasNumber(const picojson::object& object, const std::string& name) {
    auto member = object.find(name);
    return member != object.end() && member->second.is<double>();
}

// Fixes the argument type: a plain int would be ambiguous between picojson's bool, double and
// int64_t constructors.
picojson::value number(int64_t value) {
    return picojson::value(value);
}

// A missing counter reads as 0 and is therefore created with 1.
void increment(picojson::object& object, const std::string& name) {
    object[name] = number(addClamped(memberCounter(object, name), 1));
}

// The pack's entry when it is an object; a member of any other type counts as no entry.
const picojson::object* packEntry(const picojson::object& document, const std::string& pack) {
    auto member = document.find(pack);
    if (member == document.end() || !member->second.is<picojson::object>()) return nullptr;
    // The pointer leads into the document itself, so it must not be used once that entry has been
    // replaced.
    return &member->second.get<picojson::object>();
}

bool onlyWhiteSpace(std::string::const_iterator from, std::string::const_iterator to) {
    return std::all_of(from, to, [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; });
}

// True when `text` starts with a JSON object, which then is in `parsed`; `trailing` tells whether anything but
// white space follows it.
bool parseObject(const std::string& text, picojson::value& parsed, bool& trailing) {
    std::string error;
    try {
        // picojson stops after the first complete value without complaining about what follows, so
        // the rest has to be checked separately.
        auto rest = picojson::parse(parsed, text.begin(), text.end(), &error);
        trailing = !onlyWhiteSpace(rest, text.end());
    } catch (const std::exception&) {
        // A number beyond the range of a double.
        return false;
    }
    return error.empty() && parsed.is<picojson::object>();
}

}  // namespace

// The in-class initializers have run before this body, so the keys and default values are usable
// although some are declared after the fields they serve.
Session::Session() {
    engine::UserDefault* defaults = store();
    userIsMigrated = defaults->getBoolForKey(userIsMigratedKey, false);
    ratedTheApp = defaults->getBoolForKey(ratedTheAppKey, false);
    needToSyncPacks = defaults->getBoolForKey(needToSyncPacksKey, false);
    uid = defaults->getStringForKey(uidKey, "");
    credits = defaults->getIntegerForKey(creditsKey, defaultCredits);
    score = defaults->getIntegerForKey(scoreKey, 0);
    fbUid = defaults->getStringForKey(fbUidKey, "");
    name = defaults->getStringForKey(nameKey, "");
    loadPacks();
    promoIsAvailable = defaults->getBoolForKey(promoIsAvailableKey, true);
    promoWillBeAvailable = defaults->getIntegerForKey(promoWillBeAvailableKey, 0);
    // The stored flag alone is not enough: a player with 31 credits or any score other than 0 is
    // not treated as new, even if the flag was never written.
    isFirstRun = defaults->getBoolForKey(isFirstRunKey, true) && score == 0 && credits == defaultCredits &&
                 Language::getInstance()->getLanguageCode() == "pt";
}

void Session::loadPacks() {
    std::string text = store()->getStringForKey(packsKey, defaultPacksText);
    picojson::value parsed;
    bool trailing = false;
    bool readable = parseObject(text, parsed, trailing);
    packs = readable ? std::move(parsed) : picojson::value(picojson::object());
    // Progress is never thrown away: what cannot be read back goes aside before the next write replaces it.
    bool keepAside = readable ? trailing : !text.empty();
    if (keepAside && store()->getStringForKey(damagedPacksKey) != text) store()->setStringForKey(damagedPacksKey, text);
}

void Session::setAndSave(picojson::value& target, const char* key, const picojson::value& value) {
    if (&target != &value) target = value;
    // `value` may live inside the old `target`, so the copy is what gets written.
    store()->setStringForKey(key, target.serialize());
}

void Session::storePacks() {
    setAndSave(packs, packsKey, packs);
}

picojson::object& Session::document() {
    // Only code outside the store can have put anything else here; the operations need an object.
    if (!packs.is<picojson::object>()) packs = picojson::value(picojson::object());
    return packs.get<picojson::object>();
}

void Session::hardReset() {
    store()->writeGroup([&] {
        setString(uid, uidKey, "");
        setInt(credits, creditsKey, defaultCredits);
        setInt(score, scoreKey, 0);
        setString(fbUid, fbUidKey, "");
        setString(name, nameKey, "");
        // Replacing a member's value does not disturb the iteration, as no key is added or
        // removed. The overall counter is no object, so the loop passes it by and it is reset
        // afterwards.
        for (auto& member : document()) {
            if (!member.second.is<picojson::object>()) continue;
            const picojson::object& pack = member.second.get<picojson::object>();
            if (!hasNumber(pack, TOTAL_COUNT)) continue;
            // Level counters vanish by being left out: {"1":7,"answeredCount":7,"totalCount":60}
            // becomes {"answeredCount":0,"totalCount":60}. The new object is built separately
            // because `pack` refers to the value being replaced.
            picojson::object reset;
            reset[ANSWERED_COUNT] = number(0);
            reset[TOTAL_COUNT] = pack.at(TOTAL_COUNT);
            member.second = picojson::value(std::move(reset));
        }
        document()[TOTAL_ANSWERED_COUNT] = number(0);
        storePacks();
        currentPack = "";
    });
}

std::pair<int, int> Session::getIconsTotalForPack(const std::string& pack) {
    const picojson::object* entry = packEntry(document(), pack);
    // The -1 lets a caller tell a pack without an entry from one that was opened but has no
    // answers.
    if (entry == nullptr) return {pack == "main" ? 0 : -1, 0};
    return {memberCounter(*entry, ANSWERED_COUNT), memberCounter(*entry, TOTAL_COUNT)};
}

int Session::getAnsweredInLevel(const std::string& pack, int level) {
    const picojson::object* entry = packEntry(document(), pack);
    return entry == nullptr ? 0 : memberCounter(*entry, std::to_string(level));
}

void Session::initializeNewPackWithCurrent() {
    // An existing entry keeps its question count even if the loaded configuration now has another
    // one.
    if (packEntry(document(), currentPack) != nullptr) return;
    picojson::object entry;
    entry[ANSWERED_COUNT] = number(0);
    entry[TOTAL_COUNT] = number(PackConfig::getInstance()->levelsCount);
    document()[currentPack] = picojson::value(std::move(entry));
    storePacks();
}

// Raises three counters: the level's, the pack's and the overall one. With "3" at 2 and
// "answeredCount" at 4, an answer in level 3 gives 3 and 5. The pack is then marked as needing a
// sync.
void Session::answerIcon(const int& level) {
    std::string levelKey = std::to_string(level);
    if (packEntry(document(), currentPack) != nullptr) {
        picojson::object& entry = document()[currentPack].get<picojson::object>();
        increment(entry, levelKey);
        increment(entry, ANSWERED_COUNT);
    } else {
        // A first answer in a pack nobody opened: no question count is known yet.
        picojson::object fresh;
        fresh[levelKey] = number(1);
        fresh[ANSWERED_COUNT] = number(1);
        document()[currentPack] = picojson::value(std::move(fresh));
    }
    increment(document(), TOTAL_ANSWERED_COUNT);
    storePacks();
    setBool(needToSyncPacks, needToSyncPacksKey, true);
}

void Session::importOriginalPackInfo(std::map<int, int> levels) {
    store()->writeGroup([&] {
        picojson::object entry;
        int64_t answered = 0;
        for (const auto& [index, count] : levels) {
            if (index < 0) continue;
            // Index 0 becomes level "1". Widening before the addition keeps the largest int index
            // from overflowing.
            entry[std::to_string(static_cast<int64_t>(index) + 1)] = number(count);
            answered += count;
        }
        entry[ANSWERED_COUNT] = number(answered);
        entry[TOTAL_COUNT] = number(PackConfig::getInstance()->levelsCount);

        // The entry and the overall count are checked independently. Levels {0:3, 1:5} give 8
        // answered for whichever of the two is not there yet.
        if (packEntry(document(), "main") == nullptr) document()["main"] = picojson::value(std::move(entry));
        if (!hasNumber(document(), TOTAL_ANSWERED_COUNT)) document()[TOTAL_ANSWERED_COUNT] = number(answered);
        storePacks();
    });
}

void Session::populateWithOldUserObject(Callbacks::User user) {
    store()->writeGroup([&] {
        // Set before the record is judged, so a rejected record also ends the migration.
        setBool(userIsMigrated, userIsMigratedKey, true);
        // Without a social identifier, both credits and score must be at least 1: 30 credits with
        // score 0 are not taken. The return leaves just the lambda, keeping the flag written
        // above.
        if (user.fbUid.empty() && (user.credits < 1 || user.score < 1)) return;
        setString(uid, uidKey, user.uid);
        setInt(credits, creditsKey, user.credits);
        setInt(score, scoreKey, user.score);
        setString(fbUid, fbUidKey, user.fbUid);
        setString(name, nameKey, user.name);
    });
}

void Session::rightAnswer(int level) {
    // The answer's counters, score and credit land together or not at all.
    store()->writeGroup([&] {
        answerIcon(level);
        setScore(addClamped(score, RIGHT_ANSWER_SCORE));
        setCredits(addClamped(credits, RIGHT_ANSWER_CREDITS));
    });
}

void Session::wrongAnswer() {
    // The score has no floor at zero: 5 becomes -5.
    store()->writeGroup([&] { setScore(addClamped(score, WRONG_ANSWER_SCORE)); });
}

bool Session::useHint(int hint) {
    int price = CreditPrices::hintPrice(hint);
    // No valid hint is free, so a price of 0 identifies an unknown hint before anything is
    // written.
    if (price == 0) return false;
    store()->writeGroup([&] { setCredits(addClamped(credits, -price)); });
    return true;
}

// Takes 8 credits, so 30 become 22, and advances the answer counters without the score or credit
// that rightAnswer gives.
void Session::skip(int level) {
    store()->writeGroup([&] {
        setCredits(addClamped(credits, -CreditPrices::SKIP_PRICE));
        answerIcon(level);
    });
}

void Session::rewardedVideoCompleted() {
    store()->writeGroup([&] { setCredits(addClamped(credits, REWARDED_VIDEO_CREDITS)); });
}

void Session::setCredits(int value) {
    setInt(credits, creditsKey, value);
}

void Session::setScore(int value) {
    setInt(score, scoreKey, value);
}

void Session::setIsFirstRun(bool value) {
    setBool(isFirstRun, isFirstRunKey, value);
}

void Session::setPromoIsAvailable(bool value) {
    setBool(promoIsAvailable, promoIsAvailableKey, value);
}

void Session::setPromoWillBeAvailable(int value) {
    setInt(promoWillBeAvailable, promoWillBeAvailableKey, value);
}

// Like setInt and setString, relies on the caller to pair the field with its own key; a mismatch
// would show up when the next Session is constructed.
void Session::setBool(bool& field, const char* key, bool value) {
    field = value;
    store()->setBoolForKey(key, value);
}

void Session::setInt(int& field, const char* key, int value) {
    field = value;
    store()->setIntegerForKey(key, value);
}

void Session::setString(std::string& field, const char* key, const std::string& value) {
    field = value;
    store()->setStringForKey(key, value);
}
