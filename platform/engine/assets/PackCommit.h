#pragma once

#include <optional>
#include <set>
#include <string>

#include "engine/assets/Manifest.h"

namespace engine {

// The last step of a pack update: moves the staged files of the new version into the pack folder, removes the
// files it no longer lists and records its manifest. A journal written first makes the step all or nothing
// for anyone who opens the pack later: killed before the journal, the old version stays whole; killed after
// it, `resume` (run whenever an asset manager is created for the folder) finishes the move. Each part can be
// run again after an interruption and ends the same way. The journal is the new manifest with each file's
// install stamp (InstalledFile), so later updates check the files in place without reading them; renamed, it
// becomes the stored manifest, which ends the install.
class PackCommit {
public:
    // Where an update keeps the verified files of the version it installs, under their own relative paths.
    static const char* const STAGED_FOLDER;
    // The manifest being committed; present only between the decision and the end of the move.
    static const char* const JOURNAL;

    // Commits the staged files as version `next` of the pack in `storagePath` (ending with '/') and gives the
    // stored manifest; nullopt with `error` set when the journal or a move fails (the journal, once written, is
    // finished by `resume`).
    static std::optional<Manifest> commit(const std::string& storagePath, const Manifest& next, std::string& error);
    // Finishes a commit that an interrupted process left behind; true when there was none or it is done now.
    static bool resume(const std::string& storagePath, std::string& error);

private:
    // Finishes the install the journal names; the journal becomes the stored manifest.
    static bool apply(const std::string& storagePath, const Manifest& next, std::string& error);
    // Adds each folder it moved a file into to `touched`, for the caller to flush.
    static bool moveStagedFiles(const std::string& storagePath, std::set<std::string>& touched, std::string& error);
    // The staged entries of the folder `relative` ("" or ending with '/').
    static bool moveStagedFolder(const std::string& storagePath, const std::string& relative,
                                 std::set<std::string>& touched, std::string& error);
    // A staged folder the pack does not have yet goes in with one rename; false when it must be moved file by file.
    static bool moveFolderWhole(const std::string& storagePath, const std::string& relative,
                                std::set<std::string>& touched);
    static void removeDroppedFiles(const std::string& storagePath, const Manifest& next);
    // `next` with each plain file's install stamp, taken from its staged file or, unchanged, from the one in place.
    static Manifest stamped(const std::string& storagePath, const Manifest& next);
};

}  // namespace engine
