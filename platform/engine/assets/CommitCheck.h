#pragma once

#include <optional>
#include <string>

#include "engine/assets/Manifest.h"

namespace engine {

// Finds, before an install is decided, whatever would keep the staged version from going into the pack folder
// whole: a path the asset manager keeps for itself, a path two assets write (or a file one writes where another
// needs a folder), and a staged path that the installed tree blocks (a folder where the file goes, a file or a
// symlink on the way, and for an archive entry, a plain file of the version in place that the new one drops, which
// the install removes). Archive entries count as paths of their archive.
class CommitCheck {
public:
    struct Refusal {
        // The asset whose staged files cannot go in.
        std::string assetId;
        std::string reason;
    };

    // nullopt when every staged file of `next` can go into `storagePath` (ending with '/').
    static std::optional<Refusal> find(const std::string& storagePath, const Manifest& next);
};

}  // namespace engine
