#pragma once

#include <optional>
#include <string>

namespace engine {

// Maps a relative path taken from outside input (a manifest, an archive entry) to a place inside one folder.
// Refused: empty paths, absolute paths, "." or ".." parts, empty parts, backslashes, control characters, and
// any path whose existing folders below the root include a symlink or a file, or whose target is a symlink or
// a folder. So nothing written through it lands outside the root.
class ConfinedPath {
public:
    // Full path of `relative` under `root` (which ends with '/'); creates the missing folders on the way when
    // `createFolders` is set. nullopt with `error` set when refused.
    static std::optional<std::string> resolve(const std::string& root, const std::string& relative, bool createFolders,
                                              std::string& error);
};

}  // namespace engine
