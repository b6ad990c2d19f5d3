/*
 * Writes data to a uniquely named scratch file, then moves it over a target name in one rename.
 * The open descriptor and the path describe the file in progress: opening sets both, and a commit
 * or discard resets both, so one object can serve several files in turn.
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
    // mkstemp overwrites the six X characters in this buffer with the name it chose. The member
    // takes the name only on success, so a failed open leaves discard nothing to unlink.
    std::string path = folder + "/part-XXXXXX";
    _fd = ::mkstemp(path.data());
    if (_fd < 0) {
        error = "cannot create a temp file in [" + folder + "]: " + std::strerror(errno);
        return false;
    }
    // mkstemp makes owner-only files; pack files are ordinary ones.
    ::fchmod(_fd, 0644);
    _path = path;
    return true;
}

bool TempFile::write(const void* data, std::size_t size, std::string& error) {
    if (_fd < 0) {
        error = "no temp file to write";
        return false;
    }
    if (writeAll(_fd, data, size)) return true;
    error = "cannot write [" + _path + "]: " + std::strerror(errno);
    return false;
}

bool TempFile::commit(const std::string& target, std::string& error, bool flush) {
    if (_fd < 0) {
        error = "no temp file to move to [" + target + "]";
        return false;
    }
    std::string failed = flush && ::fsync(_fd) != 0 ? "cannot flush [" + _path + "]" : "";
    // Saved at once, because close may change errno before the flush failure is reported.
    int reason = errno;
    if (::close(_fd) != 0 && failed.empty()) {
        failed = "cannot close [" + _path + "]";
        reason = errno;
    }
    // Reset even when close failed, so that a later discard cannot close a descriptor number that
    // has since been given to another file.
    _fd = -1;
    if (failed.empty() && ::rename(_path.c_str(), target.c_str()) != 0) {
        failed = "cannot move [" + _path + "] to [" + target + "]";
        reason = errno;
    }
    if (!failed.empty()) {
        error = failed + ": " + std::strerror(reason);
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
