/*
 * Tracks one temp file by its descriptor and its path, from `open` through `write` to `commit` or
 * `discard`. An open descriptor means writing can go on; a non-empty path means there is still a
 * file to unlink. `commit` clears both once it has closed the file, so the destructor's `discard`
 * then finds nothing to do.
 */
#include "engine/assets/TempFile.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "engine/files/FileIo.h"

namespace engine {

TempFile::~TempFile() {
    discard();
}

bool TempFile::open(const std::string& folder, std::string& error) {
    discard();
    std::string path = folder + "/part-XXXXXX";
    // `mkstemp` writes the chosen name over the X's, so it needs the string's own buffer.
    _fd = ::mkstemp(path.data());
    if (_fd < 0) {
        error = std::string("cannot create a temp file: ") + std::strerror(errno);
        return false;
    }
    // mkstemp makes owner-only files; pack files are ordinary ones.
    ::fchmod(_fd, 0644);
    _path = path;
    return true;
}

bool TempFile::write(const void* data, std::size_t size) {
    return _fd >= 0 && writeAll(_fd, data, size);
}

bool TempFile::commit(const std::string& target, std::string& error, bool flush) {
    if (_fd < 0) {
        error = "no temp file";
        return false;
    }
    bool flushed = !flush || ::fsync(_fd) == 0;
    // Kept before `close`, which may overwrite the reason `fsync` failed.
    int savedErrno = errno;
    flushed = ::close(_fd) == 0 && flushed;
    _fd = -1;
    if (!flushed || ::rename(_path.c_str(), target.c_str()) != 0) {
        if (flushed) savedErrno = errno;
        error = std::string("cannot move into place: ") + std::strerror(savedErrno);
        ::unlink(_path.c_str());
        _path.clear();
        return false;
    }
    _path.clear();
    return true;
}

void TempFile::discard() {
    if (_fd >= 0) ::close(_fd);
    _fd = -1;
    if (!_path.empty()) ::unlink(_path.c_str());
    _path.clear();
}

}  // namespace engine
