/*
 * Runs the checks from cheapest to dearest: file type, size, recorded stamp, then a full read and
 * hash.
 */
#include "engine/assets/InstalledFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/assets/Sha256.h"

namespace engine {

namespace {

// The nanoseconds are not zero-padded (12 s and 5 ns give "12.5"), so stamps can be compared for
// equality but not ordered.
std::string stampOf(const struct stat& info) {
    return std::to_string(info.st_mtim.tv_sec) + "." + std::to_string(info.st_mtim.tv_nsec);
}

bool hashMatches(const std::string& path, const std::string& sha256) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    Sha256 hash;
    char buffer[64 * 1024];
    ssize_t count = 0;
    while ((count = ::read(fd, buffer, sizeof buffer)) > 0) hash.update(buffer, static_cast<std::size_t>(count));
    ::close(fd);
    // read returns 0 at the end of the file and -1 on an error, so a file that could be read just
    // in part does not match.
    return count == 0 && hash.finishHex() == sha256;
}

}  // namespace

std::string InstalledFile::stampOf(const std::string& path) {
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return "";
    return engine::stampOf(info);
}

bool InstalledFile::isIntact(const std::string& path, const Manifest::Asset& asset, const std::string& stamp) {
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return false;
    if (static_cast<uint64_t>(info.st_size) != asset.size) return false;
    // An empty stamp means none was recorded, and a different one proves nothing about the
    // content; both go on to the hash.
    if (!stamp.empty() && engine::stampOf(info) == stamp) return true;
    return hashMatches(path, asset.sha256);
}

}  // namespace engine
