#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/storage/StoreJournal.h"

namespace engine {

// The persistent key-value store of the game, kept in "UserDefault.store" under the writable path.
// Every set is on disk before it returns. A get of another type than the one stored converts the stored
// text when it reads as the asked type (42 <-> "42", true <-> "true" and 1) and gives the default otherwise.
// Main thread only; one process writes a store at a time.
class UserDefault {
public:
    static constexpr const char* FILE_NAME = "UserDefault.store";

    // Opens the store in FileUtils' writable path at first use.
    static UserDefault* getInstance();
    // Closes the store; the next getInstance() reopens it from disk, as after a restart.
    static void destroyInstance();

    bool getBoolForKey(const char* key, bool defaultValue = false);
    int getIntegerForKey(const char* key, int defaultValue = 0);
    std::string getStringForKey(const char* key, const std::string& defaultValue = "");
    void setBoolForKey(const char* key, bool value);
    void setIntegerForKey(const char* key, int value);
    void setStringForKey(const char* key, const std::string& value);
    void deleteValueForKey(const char* key);
    bool hasKey(const char* key) const;

    // Runs `change`: every set and delete it makes is readable at once and reaches the disk as one record with
    // one flush when it returns, so a crash keeps all of them or none. A group inside a group joins it.
    void writeGroup(const std::function<void()>& change);

private:
    explicit UserDefault(const std::string& path);

    const StoredValue* find(const char* key) const;
    void store(const char* key, StoredValue value);
    // After a change that never reached the disk, writes every value anew instead of appending; true when it did.
    bool catchUp();
    void compactWhenWorthwhile();
    // Notes a key changed inside a group; true when the write waits for the group's end.
    bool deferToGroup(const char* key);
    void writeGroupRecord();

    StoreJournal _journal;
    StoredValues _values;
    int _groupDepth = 0;
    // Keys a running group changed, in the order they first changed.
    std::vector<std::string> _groupKeys;
};

}  // namespace engine
