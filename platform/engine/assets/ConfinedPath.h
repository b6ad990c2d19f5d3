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
    enum class Mode {
        // Nothing on the disk changes.
        CHECK,
        // The missing folders on the way are created.
        CREATE_FOLDERS,
        // Whatever stands in the way is removed first: a file or symlink where a folder is needed, a folder or
        // symlink where the file goes (a symlink itself, never what it points to). For an install already decided,
        // which must go in whole.
        MAKE_ROOM,
    };

    // Full path of `relative` under `root` (which ends with '/'); nullopt with `error` set when refused or when a
    // change `mode` asks for fails.
    static std::optional<std::string> resolve(const std::string& root, const std::string& relative, Mode mode,
                                              std::string& error);
};

}  // namespace engine
