/*
 * Checks a relative path as text first, then walks it down from the root one part at a time,
 * looking at each level with lstat so that a symlink is seen as itself and not followed. A
 * malformed path is turned away before the disk is touched. At each level the mode decides whether
 * an obstacle is reported or removed and whether a missing folder is created. A failure further
 * down leaves the changes already made above it in place.
 */
#include "engine/assets/ConfinedPath.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <vector>

namespace engine {

namespace {

bool splitParts(const std::string& relative, std::vector<std::string>& parts, std::string& error) {
    if (relative.empty()) {
        error = "empty path";
        return false;
    }
    if (relative.front() == '/') {
        error = "absolute path";
        return false;
    }
    std::string part;
    for (std::size_t i = 0; i <= relative.size(); ++i) {
        // The end of the text is read as one more '/', so the last part passes the same checks:
        // "a/b" gives "a" and "b", while "a/" ends in an empty part and is refused.
        char c = i < relative.size() ? relative[i] : '/';
        if (c == '/') {
            if (part.empty() || part == "." || part == "..") {
                error = part.empty() ? "empty path part" : "path part \"" + part + "\"";
                return false;
            }
            parts.push_back(part);
            part.clear();
        } else if (c == '\\' || static_cast<unsigned char>(c) < 0x20 || c == 0x7f) {
            // Without the cast, UTF-8 bytes of 0x80 and above would be negative where char is
            // signed, and end up here.
            error = "backslash or control character";
            return false;
        } else {
            part += c;
        }
    }
    return true;
}

// Removes what stands at `path` so that a folder or the file can take its place; a symlink goes, never its target.
bool clear(const std::string& path, bool folder, std::string& error) {
    std::error_code failure;
    if (folder) {
        std::filesystem::remove_all(path, failure);
    } else {
        std::filesystem::remove(path, failure);
    }
    // A path that is already gone counts as cleared: neither call reports that as an error.
    if (failure) error = "cannot remove [" + path + "] to make room: " + failure.message();
    return !failure;
}

}  // namespace

std::optional<std::string> ConfinedPath::resolve(const std::string& root, const std::string& relative, Mode mode,
                                                 std::string& error) {
    std::vector<std::string> parts;
    if (!splitParts(relative, parts, error)) return std::nullopt;
    std::string path = root;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        path += parts[i];
        const bool last = i + 1 == parts.size();
        struct stat info {};
        bool missing = ::lstat(path.c_str(), &info) != 0;
        if (missing && errno != ENOENT) {
            error = "cannot inspect [" + path + "]: " + std::strerror(errno);
            return std::nullopt;
        }
        // For "a/b", "a" must be a folder and "b" must not be one; a plain file already at "b" is
        // accepted, as the one to be replaced.
        const bool inTheWay =
            !missing && (S_ISLNK(info.st_mode) || (last ? S_ISDIR(info.st_mode) : !S_ISDIR(info.st_mode)));
        if (inTheWay && mode == Mode::MAKE_ROOM) {
            if (!clear(path, S_ISDIR(info.st_mode), error)) return std::nullopt;
            // Lets the mkdir below put a folder where the obstacle stood.
            missing = true;
        } else if (inTheWay) {
            error = S_ISLNK(info.st_mode) ? "passes through a symlink"
                    : last                ? "a folder stands where the file goes"
                                          : "a file stands where a folder is needed";
            return std::nullopt;
        }
        // In CHECK mode a missing folder is passed over and the walk goes on, since the levels
        // below it are missing too.
        if (missing && !last && mode != Mode::CHECK && ::mkdir(path.c_str(), 0755) != 0 && errno != EEXIST) {
            error = "cannot create folder [" + path + "]: " + std::strerror(errno);
            return std::nullopt;
        }
        if (!last) path += '/';
    }
    return path;
}

}  // namespace engine
