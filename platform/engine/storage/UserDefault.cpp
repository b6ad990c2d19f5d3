#include "engine/storage/UserDefault.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <limits>
#include <optional>

#include "engine/files/FileUtils.h"

namespace engine {

namespace {

std::unique_ptr<UserDefault>& instanceSlot() {
    static std::unique_ptr<UserDefault> instance;
    return instance;
}

// A rewrite of the file costs a new file, two flushes and a rename, several appends' worth: it waits until the
// appends since the last one reach three quarters of the size a compaction keeps (so it falls on well under one
// write in a hundred, no more often than SQLite's checkpoints, and the file settles on that size) or enough
// records to slow a load down, and until dead records clearly outnumber live ones.
constexpr std::size_t BYTES_BEFORE_COMPACTION = 768 * 1024;
constexpr std::size_t RECORDS_BEFORE_COMPACTION = 4096;

// Text must be read to its end and fit an int, so "42abc" and "3000000000" give nullopt. Empty
// text is turned away first, because strtol would return 0 with nothing left over, as if it had
// read a number.
std::optional<int> integerFromText(const std::string& text) {
    if (text.empty()) return std::nullopt;
    errno = 0;
    char* end = nullptr;
    long number = std::strtol(text.c_str(), &end, 10);
    if (*end != '\0' || errno == ERANGE || number < std::numeric_limits<int>::min() ||
        number > std::numeric_limits<int>::max()) {
        return std::nullopt;
    }
    return static_cast<int>(number);
}

std::optional<bool> boolFromText(const std::string& text) {
    if (text == "true") return true;
    if (text == "false") return false;
    std::optional<int> number = integerFromText(text);
    if (number) return *number != 0;
    return std::nullopt;
}

}  // namespace

UserDefault* UserDefault::getInstance() {
    std::unique_ptr<UserDefault>& instance = instanceSlot();
    if (!instance) instance.reset(new UserDefault(FileUtils::getInstance()->getWritablePath() + FILE_NAME));
    return instance.get();
}

void UserDefault::destroyInstance() {
    instanceSlot().reset();
}

// _journal is declared before _values, so it is already constructed when open() supplies the map.
UserDefault::UserDefault(const std::string& path) : _journal(path), _values(_journal.open()) {}

bool UserDefault::getBoolForKey(const char* key, bool defaultValue) {
    const StoredValue* stored = find(key);
    if (!stored) return defaultValue;
    if (stored->kind == StoredValue::Kind::BOOLEAN) return stored->text == "1";
    return boolFromText(stored->text).value_or(defaultValue);
}

int UserDefault::getIntegerForKey(const char* key, int defaultValue) {
    const StoredValue* stored = find(key);
    if (!stored) return defaultValue;
    if (stored->kind == StoredValue::Kind::BOOLEAN) return stored->text == "1" ? 1 : 0;
    if (stored->kind == StoredValue::Kind::STRING && (stored->text == "true" || stored->text == "false")) {
        return stored->text == "true" ? 1 : 0;
    }
    return integerFromText(stored->text).value_or(defaultValue);
}

std::string UserDefault::getStringForKey(const char* key, const std::string& defaultValue) {
    const StoredValue* stored = find(key);
    if (!stored) return defaultValue;
    if (stored->kind == StoredValue::Kind::BOOLEAN) return stored->text == "1" ? "true" : "false";
    return stored->text;
}

void UserDefault::setBoolForKey(const char* key, bool value) {
    store(key, StoredValue{StoredValue::Kind::BOOLEAN, value ? "1" : "0"});
}

void UserDefault::setIntegerForKey(const char* key, int value) {
    store(key, StoredValue{StoredValue::Kind::INTEGER, std::to_string(value)});
}

void UserDefault::setStringForKey(const char* key, const std::string& value) {
    store(key, StoredValue{StoredValue::Kind::STRING, value});
}

void UserDefault::deleteValueForKey(const char* key) {
    if (!key) return;
    auto found = _values.find(key);
    if (found == _values.end()) return;
    _values.erase(found);
    if (deferToGroup(key) || catchUp()) return;
    _journal.appendDelete(key);
    compactWhenWorthwhile();
}

bool UserDefault::hasKey(const char* key) const {
    return find(key) != nullptr;
}

const StoredValue* UserDefault::find(const char* key) const {
    if (!key) return nullptr;
    auto found = _values.find(key);
    return found == _values.end() ? nullptr : &found->second;
}

void UserDefault::store(const char* key, StoredValue value) {
    if (!key) return;
    auto found = _values.find(key);
    // An unchanged value costs no write unless the journal is behind; then even a repeated set
    // goes on, so that catchUp() can retry the rewrite.
    if (found != _values.end() && found->second == value && !_journal.isBehind()) return;
    // The value stays readable for this run even when the disk refuses it; the journal has logged why.
    StoredValue& stored = _values[key];
    stored = std::move(value);
    if (deferToGroup(key) || catchUp()) return;
    _journal.appendSet(key, stored);
    compactWhenWorthwhile();
}

void UserDefault::writeGroup(const std::function<void()>& change) {
    // The group is written even when `change` throws: what it set is already readable.
    struct Depth {
        UserDefault& store;
        ~Depth() {
            // A nested group takes the depth from 2 to 1 and writes nothing; the outermost takes
            // it from 1 to 0 and writes the keys of both.
            if (--store._groupDepth == 0) store.writeGroupRecord();
        }
    } depth{*this};
    ++_groupDepth;
    change();
}

bool UserDefault::deferToGroup(const char* key) {
    if (_groupDepth == 0) return false;
    if (std::find(_groupKeys.begin(), _groupKeys.end(), key) == _groupKeys.end()) _groupKeys.emplace_back(key);
    return true;
}

void UserDefault::writeGroupRecord() {
    std::vector<std::string> keys;
    // Emptying the shared list before writing lets the next group start afresh, even when
    // catchUp() does the writing.
    keys.swap(_groupKeys);
    if (keys.empty() || catchUp()) return;
    std::vector<StoreJournal::Change> changes;
    for (const std::string& key : keys) {
        auto found = _values.find(key);
        // A key set and then deleted within the group is recorded as a deletion. The pointers lead
        // into _values, so the map must not change before appendGroup() returns.
        changes.push_back({key, found == _values.end() ? nullptr : &found->second});
    }
    _journal.appendGroup(changes);
    compactWhenWorthwhile();
}

bool UserDefault::catchUp() {
    if (!_journal.isBehind()) return false;
    // The map already holds the change that led here, so the rewrite covers it too. If it fails,
    // isBehind() stays true and the next change tries again.
    _journal.compact(_values);
    return true;
}

void UserDefault::compactWhenWorthwhile() {
    const bool enoughAppended = _journal.bytesSinceRewrite() >= BYTES_BEFORE_COMPACTION ||
                                _journal.recordsSinceRewrite() >= RECORDS_BEFORE_COMPACTION;
    if (enoughAppended && _journal.recordCount() > 4 * _values.size()) _journal.compact(_values);
}

}  // namespace engine
