#pragma once

#include <cstddef>
#include <string>

namespace engine {

// A file written in a scratch folder and renamed over its target only once it is whole and flushed.
// Dropped (unlinked) when it goes without being committed, so no partial file is ever left in place.
// Errors name the operation, the path and the system's reason.
class TempFile {
public:
    TempFile() = default;
    ~TempFile();
    TempFile(const TempFile&) = delete;
    TempFile& operator=(const TempFile&) = delete;

    // Creates a fresh file in `folder` (which must exist); false with `error` set on failure.
    bool open(const std::string& folder, std::string& error);
    // False with `error` set on failure (a full disk).
    bool write(const void* data, std::size_t size, std::string& error);
    // Flushes (unless `flush` is false: the caller flushes many files at once later), closes and renames onto
    // `target`; false with `error` set (and the file dropped) on failure.
    bool commit(const std::string& target, std::string& error, bool flush = true);
    void discard();

    const std::string& path() const { return _path; }
    bool isOpen() const { return _fd >= 0; }

private:
    int _fd = -1;
    std::string _path;
};

}  // namespace engine
