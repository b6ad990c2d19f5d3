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
    // Where an update keeps the verified plain files of the version it installs, under their own relative paths.
    static const char* const STAGED_FOLDER;
    // Where each archive of that version is unpacked, in a folder of its own (unpackedFolderOf).
    static const char* const UNPACKED_FOLDER;
    // The manifest being committed; present only between the decision and the end of the move.
    static const char* const JOURNAL;

    // Why a commit did not happen or did not end.
    struct Failure {
        std::string message;
        // The asset whose staged files cannot go in, when that is why; the version in place is then untouched.
        std::string assetId;
    };

    // The folder (ending with '/') that holds the entries of the archive `archiveId` until they go into the folder
    // of the archive's path, archiveFolderOf.
    static std::string unpackedFolderOf(const std::string& storagePath, const std::string& archiveId);
    // Where in the pack an archive's entries go: the folder of its path, "" or ending with '/'.
    static std::string archiveFolderOf(const std::string& archiveId);
    // The plain files of the version in place (the stored manifest) that `next` no longer lists, which its install
    // removes after its moves; the asset manager's own names are never among them.
    static std::set<std::string> droppedFiles(const std::string& storagePath, const Manifest& next);

    // Commits the staged files as version `next` of the pack in `storagePath` (ending with '/') and gives the
    // stored manifest. nullopt with `failure` set when a staged file cannot go in (CommitCheck: found before the
    // decision, so the version in place stays whole) or when the journal or a move fails (the journal, once
    // written, is finished by `resume`).
    static std::optional<Manifest> commit(const std::string& storagePath, const Manifest& next, Failure& failure);
    // Finishes a commit that an interrupted process left behind; true when there was none or it is done now.
    static bool resume(const std::string& storagePath, std::string& error);

private:
    // Finishes the install the journal names; the journal becomes the stored manifest.
    static bool apply(const std::string& storagePath, const Manifest& next, std::string& error);
    // Moves the entries of the folder `relative` ("" or ending with '/') of the staged tree `stagedRoot` (ending with
    // '/') into the pack folder under `prefix` ("" or ending with '/'); adds each folder it moved a file into to
    // `touched`, for the caller to flush.
    static bool moveStagedFolder(const std::string& storagePath, const std::string& stagedRoot,
                                 const std::string& prefix, const std::string& relative, std::set<std::string>& touched,
                                 std::string& error);
    // A staged folder (`staged`, a full path) the pack does not have yet at `relative` goes in with one rename; false
    // when it must be moved file by file.
    static bool moveFolderWhole(const std::string& storagePath, const std::string& staged, const std::string& relative,
                                std::set<std::string>& touched);
    static void removeDroppedFiles(const std::string& storagePath, const Manifest& next);
    // `next` with each plain file's install stamp, taken from its staged file or, unchanged, from the one in place.
    static Manifest stamped(const std::string& storagePath, const Manifest& next);
};

}  // namespace engine
