/*
 * Unpacks a zip through libzip in two passes over the same entries. The first resolves each target
 * with `create` off, so a refused entry ends the call before any file is written; the second
 * resolves again with `create` on, then makes the folder or streams the file. File data goes
 * through a `TempFile` and reaches its target by a rename. A failure in the second pass returns
 * false and leaves the entries already unpacked where they are.
 */
#include "engine/assets/ZipUnpacker.h"

#include <sys/stat.h>
#include <zip.h>

#include <cerrno>
#include <memory>

#include "engine/assets/ConfinedPath.h"
#include "engine/assets/TempFile.h"

namespace engine {

namespace {

struct ArchiveCloser {
    // Archives are only read here, so there are no changes to write back and discarding simply
    // closes them.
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
    // For an entry made on Unix the upper 16 bits hold the file mode: 0xA1FF0000 shifts down to
    // 0xA1FF, whose type bits, 0xA000, are those of a symlink.
    return system == ZIP_OPSYS_UNIX && ((attributes >> 16) & S_IFMT) == S_IFLNK;
}

bool isFolder(const std::string& name) {
    return !name.empty() && name.back() == '/';
}

// The entry's name without a folder's trailing slash, refused when it would leave the destination.
bool entryTarget(zip_t* archive, zip_uint64_t index, const std::string& destination, bool create, std::string& target,
                 std::string& error) {
    const char* raw = zip_get_name(archive, index, ZIP_FL_ENC_RAW);
    std::string name = raw ? raw : "";
    if (isSymlink(archive, index)) {
        error = "entry [" + name + "] is a symlink";
        return false;
    }
    std::string relative = isFolder(name) ? name.substr(0, name.size() - 1) : name;
    std::string reason;
    auto path = ConfinedPath::resolve(destination, relative, create, reason);
    if (!path) {
        error = "entry [" + name + "] refused: " + reason;
        return false;
    }
    target = *path;
    return true;
}

bool extractFile(zip_t* archive, zip_uint64_t index, const std::string& target, const std::string& tempFolder,
                 std::string& error) {
    Entry entry(zip_fopen_index(archive, index, 0));
    if (!entry) {
        error = std::string("cannot read entry: ") + zip_strerror(archive);
        return false;
    }
    // Each early return below drops the partial file through this object's destructor.
    TempFile file;
    if (!file.open(tempFolder, error)) return false;
    char buffer[64 * 1024];
    for (;;) {
        zip_int64_t read = zip_fread(entry.get(), buffer, sizeof buffer);
        if (read < 0) {
            error = std::string("cannot read entry: ") + zip_file_strerror(entry.get());
            return false;
        }
        if (read == 0) break;
        if (!file.write(buffer, static_cast<std::size_t>(read))) {
            error = "cannot write an unpacked file";
            return false;
        }
    }
    // Entries go to the staging folder, which the install flushes as a whole before it commits.
    return file.commit(target, error, false);
}

}  // namespace

bool ZipUnpacker::unpack(const std::string& archivePath, const std::string& destination, const std::string& tempFolder,
                         std::string& error) {
    int code = 0;
    Archive archive(zip_open(archivePath.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &code));
    if (!archive) {
        // With no archive to ask, the failure is known only by its number; a short-lived
        // `zip_error_t` turns it into text, which is copied into `error` before the object is
        // released.
        zip_error_t reason;
        zip_error_init_with_code(&reason, code);
        error = std::string("not a readable zip archive: ") + zip_error_strerror(&reason);
        zip_error_fini(&reason);
        return false;
    }
    zip_int64_t count = zip_get_num_entries(archive.get(), 0);
    std::string target;
    for (zip_int64_t i = 0; i < count; ++i) {
        if (!entryTarget(archive.get(), static_cast<zip_uint64_t>(i), destination, false, target, error)) return false;
    }
    for (zip_int64_t i = 0; i < count; ++i) {
        auto index = static_cast<zip_uint64_t>(i);
        if (!entryTarget(archive.get(), index, destination, true, target, error)) return false;
        const char* name = zip_get_name(archive.get(), index, ZIP_FL_ENC_RAW);
        if (isFolder(name ? name : "")) {
            // A folder may be there already, for instance from an earlier unpack into the same
            // destination, so EEXIST is not a failure.
            if (::mkdir(target.c_str(), 0755) != 0 && errno != EEXIST) {
                error = "cannot create folder [" + target + "]";
                return false;
            }
        } else if (!extractFile(archive.get(), index, target, tempFolder, error)) {
            return false;
        }
    }
    return true;
}

}  // namespace engine
