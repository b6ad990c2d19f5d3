#include "engine/storage/StoreJournal.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <cerrno>
#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <optional>

#include "engine/base/Log.h"
#include "engine/files/FileIo.h"
#include "engine/files/FileUtils.h"

namespace engine {

namespace {

const std::string HEADER = "brivo-user-defaults 1\n";
// A record's header line ("s 12 5 0a1b2c3d") never comes close to this.
constexpr std::size_t MAX_LINE = 64;
constexpr char DELETE_TAG = 'd';
// A group holds ordinary records as its value and applies all of them or none.
constexpr char GROUP_TAG = 'g';
// The file keeps zeroed room after its records: a flush of a record written over room that is already on disk
// changes no file size, which the file system would otherwise have to journal with every set.
constexpr std::size_t ROOM_STEP = 16384;
constexpr std::size_t MIN_ROOM = 4096;
// A compaction keeps the room the file had grown to, up to this size, so a steady stream of sets settles on
// one file size (as a reused write-ahead log does) instead of growing it anew after every compaction.
constexpr std::size_t MAX_KEPT_SIZE = 1 << 20;

std::size_t roundedToStep(std::size_t size) {
    return (size + ROOM_STEP - 1) / ROOM_STEP * ROOM_STEP;
}

// The file size that holds `used` bytes of records with room to spare.
std::size_t allocationFor(std::size_t used) {
    return roundedToStep(used + MIN_ROOM);
}

// Where the records end: the room after them is zeros, and every record ends with a newline.
std::size_t recordsEnd(const std::string& bytes) {
    std::size_t last = bytes.find_last_not_of('\0');
    return last == std::string::npos ? 0 : last + 1;
}

std::uint32_t checksum(const std::string& line, const std::string& key, const std::string& value) {
    uLong crc = crc32(0L, Z_NULL, 0);
    crc = crc32(crc, reinterpret_cast<const Bytef*>(line.data()), static_cast<uInt>(line.size()));
    crc = crc32(crc, reinterpret_cast<const Bytef*>(key.data()), static_cast<uInt>(key.size()));
    crc = crc32(crc, reinterpret_cast<const Bytef*>(value.data()), static_cast<uInt>(value.size()));
    return static_cast<std::uint32_t>(crc);
}

std::string lengthsLine(char tag, std::size_t keyLength, std::size_t valueLength) {
    return std::string(1, tag) + " " + std::to_string(keyLength) + " " + std::to_string(valueLength);
}

std::string encodeRecord(char tag, const std::string& key, const std::string& value) {
    std::string line = lengthsLine(tag, key.size(), value.size());
    char crcText[16];
    std::snprintf(crcText, sizeof(crcText), " %08" PRIx32 "\n", checksum(line, key, value));
    return line + crcText + key + value + "\n";
}

bool isChangeTag(char tag) {
    return tag == DELETE_TAG || tag == static_cast<char>(StoredValue::Kind::BOOLEAN) ||
           tag == static_cast<char>(StoredValue::Kind::INTEGER) || tag == static_cast<char>(StoredValue::Kind::STRING);
}

bool isKnownTag(char tag) {
    return tag == GROUP_TAG || isChangeTag(tag);
}

// Records inside a group carry their tag in upper case: a search for the next whole record after a damaged one
// must never take up a part of a group on its own.
char groupedTag(char tag) {
    return static_cast<char>(tag - 'a' + 'A');
}

bool isGroupedTag(char tag) {
    return tag >= 'A' && tag <= 'Z' && isChangeTag(static_cast<char>(tag - 'A' + 'a'));
}

enum class RecordState { COMPLETE, TORN, DAMAGED };

RecordState readRecord(const std::string& bytes, std::size_t& position, StoredValues& values, bool inGroup = false);

// The records of a group's value, applied together: one that does not read whole damages the group.
bool applyGroup(const std::string& records, StoredValues& values) {
    StoredValues staged = values;
    std::size_t position = 0;
    while (position < records.size()) {
        if (readRecord(records, position, staged, true) != RecordState::COMPLETE) return false;
    }
    values.swap(staged);
    return true;
}

// Reads the record at `position`; on COMPLETE applies it to `values` and moves `position` past it.
RecordState readRecord(const std::string& bytes, std::size_t& position, StoredValues& values, bool inGroup) {
    std::size_t remaining = bytes.size() - position;
    std::size_t lineEnd = bytes.find('\n', position);
    if (lineEnd == std::string::npos || lineEnd - position > MAX_LINE) {
        return remaining < MAX_LINE && lineEnd == std::string::npos ? RecordState::TORN : RecordState::DAMAGED;
    }
    std::string line = bytes.substr(position, lineEnd - position);
    char tag = 0;
    std::size_t keyLength = 0;
    std::size_t valueLength = 0;
    unsigned int crc = 0;
    if (std::sscanf(line.c_str(), "%c %zu %zu %8x", &tag, &keyLength, &valueLength, &crc) != 4 ||
        !(inGroup ? isGroupedTag(tag) : isKnownTag(tag))) {
        return RecordState::DAMAGED;
    }
    std::string lengths = lengthsLine(tag, keyLength, valueLength);
    char crcText[16];
    std::snprintf(crcText, sizeof(crcText), " %08x", crc);
    const bool deleted = tag == (inGroup ? groupedTag(DELETE_TAG) : DELETE_TAG);
    if (line != lengths + crcText || (deleted && valueLength != 0)) return RecordState::DAMAGED;

    std::size_t payload = lineEnd + 1;
    if (keyLength > bytes.size() || valueLength > bytes.size() ||
        payload + keyLength + valueLength + 1 > bytes.size()) {
        return RecordState::TORN;
    }
    std::string key = bytes.substr(payload, keyLength);
    std::string value = bytes.substr(payload + keyLength, valueLength);
    if (bytes[payload + keyLength + valueLength] != '\n' || checksum(lengths, key, value) != crc) {
        return RecordState::DAMAGED;
    }
    if (inGroup) tag = static_cast<char>(tag - 'A' + 'a');
    if (tag == GROUP_TAG) {
        if (inGroup || keyLength != 0 || !applyGroup(value, values)) return RecordState::DAMAGED;
    } else if (tag == DELETE_TAG) {
        values.erase(key);
    } else {
        values[key] = StoredValue{static_cast<StoredValue::Kind>(tag), std::move(value)};
    }
    position = payload + keyLength + valueLength + 1;
    return RecordState::COMPLETE;
}

// Where the next whole record after `from` starts (npos when none does): a record whose header reads and whose
// checksum holds. Lets a load recover what follows a damaged record.
std::size_t nextWholeRecord(const std::string& bytes, std::size_t from) {
    for (std::size_t candidate = from; candidate + 1 < bytes.size(); ++candidate) {
        if (!isKnownTag(bytes[candidate]) || bytes[candidate + 1] != ' ') continue;
        std::size_t window = std::min(bytes.size() - candidate, MAX_LINE + 1);
        if (std::memchr(bytes.data() + candidate, '\n', window) == nullptr) continue;
        std::size_t position = candidate;
        StoredValues scratch;
        if (readRecord(bytes, position, scratch) == RecordState::COMPLETE) return candidate;
    }
    return std::string::npos;
}

// What the records of a store file (header included) replay to, without touching the file.
struct Replay {
    StoredValues values;
    std::size_t records = 0;
    // Where reading stopped: the end of the file, or the start of a last record that does not read whole.
    std::size_t end = 0;
    std::size_t firstDamage = std::string::npos;
    // Whole records read after the first damage.
    std::size_t recovered = 0;
    RecordState last = RecordState::COMPLETE;
};

Replay replayRecords(const std::string& bytes) {
    Replay replay;
    std::size_t position = HEADER.size();
    while (position < bytes.size()) {
        replay.last = readRecord(bytes, position, replay.values);
        if (replay.last == RecordState::COMPLETE) {
            ++replay.records;
            if (replay.firstDamage != std::string::npos) ++replay.recovered;
            continue;
        }
        // Only the last record can be cut short by a crash: anything followed by a whole record is damage.
        std::size_t next = nextWholeRecord(bytes, position + 1);
        if (next == std::string::npos) break;
        if (replay.firstDamage == std::string::npos) replay.firstDamage = position;
        position = next;
    }
    replay.end = position;
    return replay;
}

// A name beside the store that no earlier kept-aside copy uses.
std::string asideName(const std::string& path) {
    char stamp[32];
    std::time_t now = std::time(nullptr);
    std::tm parts{};
    gmtime_r(&now, &parts);
    std::strftime(stamp, sizeof(stamp), "%Y%m%d-%H%M%S", &parts);
    std::string base = path + ".damaged-" + stamp;
    std::string candidate = base;
    for (int n = 1; ::access(candidate.c_str(), F_OK) == 0; ++n) candidate = base + "-" + std::to_string(n);
    return candidate;
}

// Keeps the damaged file's bytes beside the store before anything of it is cut or rewritten; returns the copy's name.
std::string copyAside(const std::string& path, const std::string& bytes) {
    std::string aside = asideName(path);
    FileUtils::getInstance()->writeFileAtomically(aside, bytes);
    return aside;
}

// A compaction cut short by a crash leaves its temp file; the store itself is whole either way.
void removeStaleTempFiles(const std::string& path) {
    std::filesystem::path store(path);
    std::string prefix = store.filename().string() + ".tmp-";
    std::error_code error;
    std::filesystem::directory_iterator entries(store.parent_path().empty() ? "." : store.parent_path(), error);
    for (; !error && entries != std::filesystem::directory_iterator(); entries.increment(error)) {
        if (entries->path().filename().string().rfind(prefix, 0) == 0) std::filesystem::remove(entries->path(), error);
    }
}

}  // namespace

StoreJournal::StoreJournal(std::string path) : _path(std::move(path)) {}

StoreJournal::Inspection StoreJournal::inspect(const std::string& path) {
    Inspection inspection;
    int readErrno = 0;
    std::optional<std::string> bytes = readWholeFile(path, readErrno);
    if (!bytes) {
        inspection.exists = readErrno != ENOENT;
        if (inspection.exists) inspection.problem = std::string("cannot be read: ") + std::strerror(readErrno);
        return inspection;
    }
    inspection.exists = true;
    if (bytes->empty()) return inspection;
    if (bytes->compare(0, HEADER.size(), HEADER) != 0) {
        inspection.problem = "is not a user-defaults store";
        return inspection;
    }
    bytes->resize(recordsEnd(*bytes));
    Replay replay = replayRecords(*bytes);
    inspection.values = std::move(replay.values);
    if (replay.firstDamage != std::string::npos) {
        inspection.problem = "has a damaged record at byte " + std::to_string(replay.firstDamage);
    } else if (replay.end < bytes->size()) {
        inspection.problem =
            std::string(replay.last == RecordState::DAMAGED ? "has a damaged record" : "ends in an unfinished record") +
            " at byte " + std::to_string(replay.end);
    }
    return inspection;
}

StoreJournal::~StoreJournal() {
    if (_fd >= 0) ::close(_fd);
}

StoredValues StoreJournal::open() {
    removeStaleTempFiles(_path);
    StoredValues values;
    int readErrno = 0;
    std::optional<std::string> bytes = readWholeFile(_path, readErrno);
    if (!bytes && readErrno == ENOENT) {
        compact(values);
        return values;
    }
    if (!bytes) {
        keepAside(std::strerror(readErrno));
        compact(values);
        return values;
    }
    if (bytes->empty()) {
        compact(values);
        return values;
    }
    if (bytes->compare(0, HEADER.size(), HEADER) != 0) {
        keepAside("not a user-defaults store");
        compact(values);
        return values;
    }
    const std::size_t fileSize = bytes->size();
    bytes->resize(recordsEnd(*bytes));
    // A copy kept aside holds the file as it was read, room included.
    const auto asRead = [&bytes, fileSize] { return *bytes + std::string(fileSize - bytes->size(), '\0'); };

    Replay replay = replayRecords(*bytes);
    values = std::move(replay.values);
    const std::size_t position = replay.end;
    const std::size_t records = replay.records;
    const std::size_t firstDamage = replay.firstDamage;
    const std::size_t recovered = replay.recovered;
    const RecordState state = replay.last;
    if (firstDamage != std::string::npos) {
        std::string aside = copyAside(_path, asRead());
        log("UserDefault: damaged record in [%s] at byte %zu; the file was copied to [%s], %zu later records were "
            "recovered and the store rewritten",
            _path.c_str(), firstDamage, aside.c_str(), recovered);
        compact(values);
        return values;
    }
    if (!reopenForAppend()) {
        // Whatever follows the last whole record is still in the file; only a rewrite removes it.
        _behind = true;
        return values;
    }
    _records = records;
    _size = position;
    _allocated = fileSize;
    // A store opened counts as rewritten with what it holds: at worst its first compaction comes a little late.
    _rewrittenSize = _size;
    _rewrittenRecords = _records;
    if (position < bytes->size()) {
        if (state == RecordState::DAMAGED) {
            std::string aside = copyAside(_path, asRead());
            log("UserDefault: damaged record in [%s] at byte %zu; the file was copied to [%s] and cut there",
                _path.c_str(), position, aside.c_str());
        } else {
            log("UserDefault: dropped an unfinished last record (%zu bytes) of [%s]", bytes->size() - position,
                _path.c_str());
        }
        _allocated = position;
        if (::ftruncate(_fd, static_cast<off_t>(position)) != 0 || ::fdatasync(_fd) != 0) {
            _behind = true;
            log("UserDefault: cannot cut [%s]: %s", _path.c_str(), std::strerror(errno));
        }
    }
    return values;
}

bool StoreJournal::appendSet(const std::string& key, const StoredValue& value) {
    return append(encodeRecord(static_cast<char>(value.kind), key, value.text));
}

bool StoreJournal::appendDelete(const std::string& key) {
    return append(encodeRecord(DELETE_TAG, key, ""));
}

bool StoreJournal::appendGroup(const std::vector<Change>& changes) {
    if (changes.empty()) return true;
    if (changes.size() == 1) {
        const Change& only = changes.front();
        return only.value ? appendSet(only.key, *only.value) : appendDelete(only.key);
    }
    std::string records;
    for (const Change& change : changes) {
        records += change.value
                       ? encodeRecord(groupedTag(static_cast<char>(change.value->kind)), change.key, change.value->text)
                       : encodeRecord(groupedTag(DELETE_TAG), change.key, "");
    }
    if (!append(encodeRecord(GROUP_TAG, "", records))) return false;
    // Compaction weighs the records the file holds, and a group holds several.
    _records += changes.size() - 1;
    return true;
}

bool StoreJournal::compact(const StoredValues& values) {
    std::string content = HEADER;
    for (const auto& [key, value] : values) content += encodeRecord(static_cast<char>(value.kind), key, value.text);
    const std::size_t used = content.size();
    content.resize(std::max(allocationFor(used), std::min(_allocated, MAX_KEPT_SIZE)), '\0');
    if (!FileUtils::getInstance()->writeFileAtomically(_path, content)) {
        _behind = true;
        return false;
    }
    _behind = false;
    _size = used;
    _allocated = content.size();
    _records = values.size();
    _rewrittenSize = _size;
    _rewrittenRecords = _records;
    return reopenForAppend();
}

bool StoreJournal::append(const std::string& record) {
    if (_fd < 0 && !reopenForAppend()) {
        _behind = true;
        return false;
    }
    // Past the room, the record brings new room with it in the same write.
    const std::size_t end = _size + record.size();
    std::string grown;
    if (end > _allocated) {
        grown = record;
        // Half as much again each time, so growing to the size a store settles on takes few size changes.
        grown.resize(std::max(allocationFor(end), roundedToStep(_allocated + _allocated / 2)) - _size, '\0');
    }
    const std::string& bytes = grown.empty() ? record : grown;
    if (!writeAllAt(_fd, bytes, static_cast<off_t>(_size)) || ::fdatasync(_fd) != 0) {
        _behind = true;
        log("UserDefault: cannot write [%s]: %s", _path.c_str(), std::strerror(errno));
        // A part of a record would hide every later record on the next load.
        _allocated = _size;
        if (::ftruncate(_fd, static_cast<off_t>(_size)) != 0) {
            log("UserDefault: cannot cut [%s]: %s", _path.c_str(), std::strerror(errno));
        }
        return false;
    }
    _allocated = std::max(_allocated, _size + bytes.size());
    _size += record.size();
    ++_records;
    return true;
}

void StoreJournal::keepAside(const char* reason) {
    std::string aside = asideName(_path);
    if (::rename(_path.c_str(), aside.c_str()) == 0) {
        log("UserDefault: cannot read [%s] (%s); kept it as [%s] and started empty", _path.c_str(), reason,
            aside.c_str());
    } else {
        log("UserDefault: cannot read [%s] (%s) nor move it aside: %s", _path.c_str(), reason, std::strerror(errno));
    }
}

bool StoreJournal::reopenForAppend() {
    if (_fd >= 0) ::close(_fd);
    _fd = ::open(_path.c_str(), O_WRONLY | O_CLOEXEC);
    if (_fd < 0) {
        log("UserDefault: cannot open [%s] for writing: %s", _path.c_str(), std::strerror(errno));
        return false;
    }
    return true;
}

}  // namespace engine
