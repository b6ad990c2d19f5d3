#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <vector>

namespace engine {

// One stored user-defaults value: its type and its text form.
struct StoredValue {
    enum class Kind : char { BOOLEAN = 'b', INTEGER = 'i', STRING = 's' };
    Kind kind = Kind::STRING;
    std::string text;

    bool operator==(const StoredValue& other) const { return kind == other.kind && text == other.text; }
};

using StoredValues = std::map<std::string, StoredValue>;

// The user-defaults file: a header line, then one checksummed record per set or delete (or per group of them),
// appended and flushed to disk before the call returns. Loading replays the records; a torn last record is cut off, a
// damaged one is skipped up to the next whole record (the file copied aside first), and a file that is not a store at
// all is kept aside under another name so that nothing is silently overwritten.
class StoreJournal {
public:
    explicit StoreJournal(std::string path);
    ~StoreJournal();

    // What a store file holds, read without changing it (opening a store repairs it on disk).
    struct Inspection {
        bool exists = false;
        // The values the game would load.
        StoredValues values;
        // Empty for a whole store; otherwise what the game would repair or keep aside when it opens it.
        std::string problem;
    };
    static Inspection inspect(const std::string& path);
    StoreJournal(const StoreJournal&) = delete;
    StoreJournal& operator=(const StoreJournal&) = delete;

    // Reads the file (creating it when missing) and readies it for appending; returns the values it holds.
    StoredValues open();
    // Each returns once the record is on disk; false (logged) when it could not be written.
    bool appendSet(const std::string& key, const StoredValue& value);
    bool appendDelete(const std::string& key);

    // One key of a group: its new value, or null when the key was deleted.
    struct Change {
        std::string key;
        const StoredValue* value = nullptr;
    };
    // Writes the changes as one record with one flush, so that a crash keeps all of them or none.
    bool appendGroup(const std::vector<Change>& changes);
    // Replaces the file with one record per value, through a flushed temp file renamed over it.
    bool compact(const StoredValues& values);

    // True from a write that did not reach the disk until a compaction succeeds: the file then misses changes,
    // so appending alone would leave them lost.
    bool isBehind() const { return _behind; }
    // Records in the file, the header excluded.
    std::size_t recordCount() const { return _records; }
    // Records and their bytes added since the file was last rewritten (or opened).
    std::size_t recordsSinceRewrite() const { return _records - _rewrittenRecords; }
    std::size_t bytesSinceRewrite() const { return _size - _rewrittenSize; }
    const std::string& path() const { return _path; }

private:
    bool append(const std::string& record);
    void keepAside(const char* reason);
    bool reopenForAppend();

    std::string _path;
    int _fd = -1;
    // Bytes of header and records, where the next record goes.
    std::size_t _size = 0;
    // Bytes of the file: records and the zeroed room after them.
    std::size_t _allocated = 0;
    std::size_t _records = 0;
    // Where the file stood after its last rewrite or when it was opened.
    std::size_t _rewrittenSize = 0;
    std::size_t _rewrittenRecords = 0;
    bool _behind = false;
};

}  // namespace engine
