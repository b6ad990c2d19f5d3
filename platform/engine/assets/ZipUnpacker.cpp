/*
 * Unpacks a zip archive in two passes over its entries, using libzip. The first pass writes
 * nothing: it checks the entry count, each entry's kind and path, and the total of the declared
 * sizes. The second resolves each path again, makes folder entries directly and streams file
 * entries through a temp file that is renamed to its target. One running byte total spans all the
 * files of the second pass, so the limit holds for the archive as a whole whatever sizes it
 * declared.
 */
#include "engine/assets/ZipUnpacker.h"

#include <sys/stat.h>
#include <zip.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>

#include "engine/assets/ConfinedPath.h"
#include "engine/assets/TempFile.h"

namespace engine {

namespace {

struct ArchiveCloser {
    // The archive is only read, so it is discarded, which frees it without trying to write changes
    // back.
    void operator()(zip_t* archive) const { zip_discard(archive); }
};
struct EntryCloser {
    void operator()(zip_file_t* entry) const { zip_fclose(entry); }
};
using Archive = std::unique_ptr<zip_t, ArchiveCloser>;
using Entry = std::unique_ptr<zip_file_t, EntryCloser>;

bool isSymlink(zip_t* archive, zip_uint64_t index) {
    zip_uint8_t system = 0;
    zip_uint32_t attributes = 0;
    if (zip_file_get_external_attributes(archive, index, 0, &system, &attributes) != 0) return false;
    // Archives made on Unix keep the file mode in the upper 16 bits of the attributes. For
    // example, 0xA1FF0000 shifts to 0xA1FF, and its type bits, 0xA000, are S_IFLNK.
    return system == ZIP_OPSYS_UNIX && ((attributes >> 16) & S_IFMT) == S_IFLNK;
}

bool isFolder(const std::string& name) {
    return !name.empty() && name.back() == '/';
}

// Gives the name bytes as stored, with no charset conversion, and an empty string when libzip has
// no name for the index.
std::string nameOf(zip_t* archive, zip_uint64_t index) {
    const char* raw = zip_get_name(archive, index, ZIP_FL_ENC_RAW);
    return raw ? raw : "";
}

// The entry's name without a folder's trailing slash, refused when it would leave the destination.
bool entryTarget(zip_t* archive, zip_uint64_t index, const std::string& destination, ConfinedPath::Mode mode,
                 std::string& target, std::string& error) {
    const std::string name = nameOf(archive, index);
    if (isSymlink(archive, index)) {
        error = "entry [" + name + "] is a symlink";
        return false;
    }
    std::string relative = isFolder(name) ? name.substr(0, name.size() - 1) : name;
    std::string reason;
    auto path = ConfinedPath::resolve(destination, relative, mode, reason);
    if (!path) {
        error = "entry [" + name + "] refused: " + reason;
        return false;
    }
    target = *path;
    return true;
}

// Every entry's path is checked, and the sizes the archive declares are added up, before anything is written.
bool checkEntries(zip_t* archive, const std::string& destination, const ZipUnpacker::Bounds& bounds,
                  std::string& error) {
    // libzip gives the count as a signed number; a negative one becomes 0 here instead of a huge
    // unsigned value.
    const auto count = static_cast<zip_uint64_t>(std::max<zip_int64_t>(zip_get_num_entries(archive, 0), 0));
    if (count > bounds.maxEntries) {
        error = "it holds " + std::to_string(count) + " entries, more than the " + std::to_string(bounds.maxEntries) +
                " an archive may";
        return false;
    }
    uint64_t declared = 0;
    std::string target;
    for (zip_uint64_t index = 0; index < count; ++index) {
        if (!entryTarget(archive, index, destination, ConfinedPath::Mode::CHECK, target, error)) return false;
        zip_stat_t stat;
        zip_stat_init(&stat);
        if (zip_stat_index(archive, index, 0, &stat) == 0 && (stat.valid & ZIP_STAT_SIZE)) {
            // Each size is capped just above the limit, so one oversized entry still takes the sum
            // past it, while sizes near the 64-bit maximum cannot wrap the sum round to a small
            // number. With the largest limits, 4096 entries of 512 MiB + 1 add up to about 2^41.
            // An entry with no declared size adds nothing here and is counted when it is
            // extracted.
            declared += std::min<uint64_t>(stat.size, bounds.maxBytes + 1);
        }
    }
    if (declared > bounds.maxBytes) {
        error = "it unpacks to more than the " + std::to_string(bounds.maxBytes) + " bytes an archive of its size may";
        return false;
    }
    return true;
}

// Adds what it writes to `written`, and stops once that passes the bound.
bool extractFile(zip_t* archive, zip_uint64_t index, const std::string& target, const std::string& tempFolder,
                 uint64_t maxBytes, uint64_t& written, std::string& error) {
    Entry entry(zip_fopen_index(archive, index, 0));
    if (!entry) {
        error = "cannot read entry [" + nameOf(archive, index) + "]: " + zip_strerror(archive);
        return false;
    }
    // Every early return below destroys this object, which unlinks the partial file.
    TempFile file;
    if (!file.open(tempFolder, error)) return false;
    char buffer[64 * 1024];
    for (;;) {
        zip_int64_t read = zip_fread(entry.get(), buffer, sizeof buffer);
        if (read < 0) {
            error = "cannot read entry [" + nameOf(archive, index) + "]: " + zip_file_strerror(entry.get());
            return false;
        }
        if (read == 0) break;
        written += static_cast<uint64_t>(read);
        // Tested before the write, so the chunk that crosses the limit never reaches the disk. The
        // total already includes the entries extracted earlier.
        if (written > maxBytes) {
            error = "it unpacks to more than the " + std::to_string(maxBytes) + " bytes an archive of its size may";
            return false;
        }
        if (!file.write(buffer, static_cast<std::size_t>(read), error)) return false;
    }
    // Entries go to the staging folder, which the install flushes as a whole before it commits.
    return file.commit(target, error, false);
}

}  // namespace

ZipUnpacker::Bounds ZipUnpacker::boundsFor(uint64_t archiveBytes) {
    // Dividing the maximum avoids a multiplication that could overflow. The quotient is 5368709,
    // so an archive of 5368710 bytes or more gets MAX_BYTES directly. One of 20000 bytes gets
    // 2000000, and one of 1000 bytes gives 100000, which the clamp raises to 1048576.
    const uint64_t scaled =
        archiveBytes > MAX_BYTES / BYTES_PER_ARCHIVE_BYTE ? MAX_BYTES : archiveBytes * BYTES_PER_ARCHIVE_BYTE;
    return Bounds{std::clamp(scaled, MIN_BYTES, MAX_BYTES), MAX_ENTRIES};
}

bool ZipUnpacker::unpack(const std::string& archivePath, const std::string& destination, const std::string& tempFolder,
                         const Bounds& bounds, std::string& error) {
    int code = 0;
    Archive archive(zip_open(archivePath.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &code));
    if (!archive) {
        // A failed open leaves no archive to ask for a message, only a code, so an error object is
        // built from it. The text is copied into the result before the object that owns it is
        // released.
        zip_error_t reason;
        zip_error_init_with_code(&reason, code);
        error = std::string("not a readable zip archive: ") + zip_error_strerror(&reason);
        zip_error_fini(&reason);
        return false;
    }
    if (!checkEntries(archive.get(), destination, bounds, error)) return false;
    const auto count = static_cast<zip_uint64_t>(zip_get_num_entries(archive.get(), 0));
    uint64_t written = 0;
    std::string target;
    for (zip_uint64_t index = 0; index < count; ++index) {
        if (!entryTarget(archive.get(), index, destination, ConfinedPath::Mode::CREATE_FOLDERS, target, error)) {
            return false;
        }
        if (isFolder(nameOf(archive.get(), index))) {
            // A folder may exist already, for instance when the archive lists it twice, so EEXIST
            // does not stop the unpacking.
            if (::mkdir(target.c_str(), 0755) != 0 && errno != EEXIST) {
                error = "cannot create folder [" + target + "]: " + std::strerror(errno);
                return false;
            }
        } else if (!extractFile(archive.get(), index, target, tempFolder, bounds.maxBytes, written, error)) {
            return false;
        }
    }
    return true;
}

}  // namespace engine
