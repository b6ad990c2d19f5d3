/*
 * Reads whole files and writes whole buffers through POSIX descriptors, looping until every byte
 * has been transferred or a call fails. The regular-file reader screens the path with stat, then
 * hands over to the general reader and turns its errno into text. The write functions work on a
 * descriptor the caller opened and leave closing and flushing it to the caller.
 */
#include "engine/files/FileIo.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace engine {

std::optional<std::string> readWholeFile(const std::string& path, int& error) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        error = errno;
        return std::nullopt;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        // Saved before close, which may overwrite errno.
        error = errno;
        ::close(fd);
        return std::nullopt;
    }
    // One read into a buffer of the file's size; the byte past it only sees the end (or a file that grew).
    // Files that report no size (pipes, /proc) grow the buffer as they are read.
    std::string bytes(S_ISREG(info.st_mode) ? static_cast<std::size_t>(info.st_size) + 1 : 65536, '\0');
    std::size_t filled = 0;
    while (true) {
        // A read into zero free bytes returns 0 and would pass for the end of the file, so a full
        // buffer grows first. A 10-byte file starts with 11 bytes: one read fills 10, the next
        // returns 0, and nothing grows.
        if (filled == bytes.size()) bytes.resize(std::max<std::size_t>(bytes.size() * 2, 65536));
        ssize_t count = ::read(fd, bytes.data() + filled, bytes.size() - filled);
        // A signal interrupted the read before any data arrived, so it is simply tried again.
        if (count < 0 && errno == EINTR) continue;
        if (count < 0) {
            error = errno;
            ::close(fd);
            return std::nullopt;
        }
        if (count == 0) break;
        filled += static_cast<std::size_t>(count);
    }
    ::close(fd);
    // Cuts off the unused zero bytes behind the data.
    bytes.resize(filled);
    return bytes;
}

std::optional<std::string> readRegularFile(const std::string& path, std::string& reason) {
    struct stat info {};
    // Checked before opening: opening a pipe would wait for a writer.
    if (::stat(path.c_str(), &info) != 0) {
        reason = std::strerror(errno);
        return std::nullopt;
    }
    if (S_ISDIR(info.st_mode)) {
        reason = "is a folder, not a file";
        return std::nullopt;
    }
    if (!S_ISREG(info.st_mode)) {
        reason = "is not a regular file";
        return std::nullopt;
    }
    int error = 0;
    std::optional<std::string> bytes = readWholeFile(path, error);
    if (!bytes) reason = std::strerror(error);
    return bytes;
}

bool writeAll(int fd, const std::string& data) {
    return writeAll(fd, data.data(), data.size());
}

bool writeAll(int fd, const void* data, std::size_t size) {
    const char* bytes = static_cast<const char*>(data);
    std::size_t written = 0;
    while (written < size) {
        ssize_t count = ::write(fd, bytes + written, size - written);
        if (count < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        // After a short write the loop resumes where it stopped: if 60 of 100 bytes were taken,
        // the next call offers the 40 from bytes + 60.
        written += static_cast<std::size_t>(count);
    }
    return true;
}

// Best effort: a folder that cannot be opened or flushed is not reported to the caller.
void syncFolder(const std::string& folder) {
    int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

bool writeAllAt(int fd, const std::string& data, off_t offset) {
    std::size_t written = 0;
    while (written < data.size()) {
        // pwrite does not advance the descriptor, so the offset has to move along with `written`.
        ssize_t count =
            ::pwrite(fd, data.data() + written, data.size() - written, offset + static_cast<off_t>(written));
        if (count < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        written += static_cast<std::size_t>(count);
    }
    return true;
}

}  // namespace engine
