/*
 * Checks the spelling of the relative path part by part before touching the disk, then walks the
 * parts down from the root and inspects each one with lstat before going a level deeper. A refusal
 * partway leaves the folders created so far in place. The root itself is neither inspected nor
 * created.
 */
#include "engine/assets/ConfinedPath.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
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
        // One step past the end a '/' is supplied, so the last part passes the same checks: "a/b"
        // yields "a" and "b", while "a/" ends in an empty part and is refused.
        char c = i < relative.size() ? relative[i] : '/';
        if (c == '/') {
            if (part.empty() || part == "." || part == "..") {
                error = part.empty() ? "empty path part" : "path part \"" + part + "\"";
                return false;
            }
            parts.push_back(part);
            part.clear();
        } else if (c == '\\' || static_cast<unsigned char>(c) < 0x20 || c == 0x7f) {
            error = "backslash or control character";
            return false;
        } else {
            part += c;
        }
    }
    return true;
}

}  // namespace

std::optional<std::string> ConfinedPath::resolve(const std::string& root, const std::string& relative,
                                                 bool createFolders, std::string& error) {
    std::vector<std::string> parts;
    if (!splitParts(relative, parts, error)) return std::nullopt;
    std::string path = root;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        path += parts[i];
        bool last = i + 1 == parts.size();
        struct stat info {};
        // lstat describes a symlink itself, not what it points to; the S_ISLNK test below depends
        // on that.
        if (::lstat(path.c_str(), &info) != 0) {
            if (errno != ENOENT) {
                error = std::string("cannot inspect: ") + std::strerror(errno);
                return std::nullopt;
            }
            // EEXIST passes because something else may have made the folder since the lstat.
            // Without `createFolders` a missing folder is no error and the path is still returned.
            if (!last && createFolders && ::mkdir(path.c_str(), 0755) != 0 && errno != EEXIST) {
                error = std::string("cannot create folder: ") + std::strerror(errno);
                return std::nullopt;
            }
        } else if (S_ISLNK(info.st_mode)) {
            error = "passes through a symlink";
            return std::nullopt;
        } else if (!last && !S_ISDIR(info.st_mode)) {
            error = "a file stands where a folder is needed";
            return std::nullopt;
        } else if (last && S_ISDIR(info.st_mode)) {
            error = "a folder stands where the file goes";
            return std::nullopt;
        }
        if (!last) path += '/';
    }
    return path;
}

}  // namespace engine
