#include "engine/assets/PackCommit.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <set>
#include <vector>

#include "engine/assets/AssetsUpdateJob.h"
#include "engine/assets/CommitCheck.h"
#include "engine/assets/ConfinedPath.h"
#include "engine/assets/InstalledFile.h"
#include "engine/assets/Sha256.h"
#include "engine/base/Log.h"
#include "engine/files/FileIo.h"

namespace engine {

namespace fs = std::filesystem;

const char* const PackCommit::STAGED_FOLDER = ".downloading/files";
const char* const PackCommit::UNPACKED_FOLDER = ".downloading/unpacked";
const char* const PackCommit::JOURNAL = ".downloading/commit.manifest";

namespace {

std::optional<Manifest> readManifest(const std::string& path) {
    int readError = 0;
    auto bytes = readWholeFile(path, readError);
    if (!bytes) return std::nullopt;
    std::string error;
    return Manifest::parse(*bytes, error);
}

// In place rather than through a temp file and a rename: the file's flush then carries its new entry along, so the
// folder's flush has nothing left to do. Cut short, it is unreadable, and nothing moves before it is whole on the
// disk.
bool writeJournal(const std::string& path, const std::string& json, std::string& error) {
    const std::string folder = fs::path(path).parent_path().string();
    std::error_code folderError;
    fs::create_directories(folder, folderError);
    if (folderError) {
        error = "cannot create folder [" + folder + "]: " + folderError.message();
        return false;
    }
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = "cannot create [" + path + "]: " + std::strerror(errno);
        return false;
    }
    std::string failed = !writeAll(fd, json) ? "cannot write" : ::fsync(fd) != 0 ? "cannot flush" : "";
    int reason = errno;
    if (::close(fd) != 0 && failed.empty()) {
        failed = "cannot close";
        reason = errno;
    }
    if (!failed.empty()) {
        error = failed + " [" + path + "]: " + std::strerror(reason);
        return false;
    }
    syncFolder(folder);
    return true;
}

}  // namespace

std::string PackCommit::unpackedFolderOf(const std::string& storagePath, const std::string& archiveId) {
    // Named by a digest of the path, so no archive's path can make its folder another's or climb out of it.
    return storagePath + UNPACKED_FOLDER + "/" + Sha256::ofBytes(archiveId) + "/";
}

std::string PackCommit::archiveFolderOf(const std::string& archiveId) {
    auto slash = archiveId.rfind('/');
    return slash == std::string::npos ? std::string() : archiveId.substr(0, slash + 1);
}

std::optional<Manifest> PackCommit::commit(const std::string& storagePath, const Manifest& next, Failure& failure) {
    // Whatever could make a move fail is found now, while the version in place is untouched.
    if (auto refusal = CommitCheck::find(storagePath, next)) {
        failure = Failure{"[" + refusal->assetId + "] cannot go in: " + refusal->reason, refusal->assetId};
        return std::nullopt;
    }
    // The staged files are not flushed: a kill cannot lose them, and after a power cut an install that kept a
    // damaged file is caught by the next update, which checks every file in place (InstalledFile).
    // The journal carries the install stamps, so that once the files are in place it becomes the stored manifest.
    Manifest journal = stamped(storagePath, next);
    failure.assetId.clear();
    if (!writeJournal(storagePath + JOURNAL, journal.toJson(), failure.message)) return std::nullopt;
    if (!apply(storagePath, journal, failure.message)) return std::nullopt;
    return journal;
}

bool PackCommit::resume(const std::string& storagePath, std::string& error) {
    if (::access((storagePath + JOURNAL).c_str(), F_OK) != 0) return true;
    auto next = readManifest(storagePath + JOURNAL);
    if (!next) {
        // Cut short while it was written, so never the decision: drop the staged files.
        std::error_code ignored;
        fs::remove_all(storagePath + AssetsUpdateJob::DOWNLOADING_FOLDER, ignored);
        ::unlink((storagePath + AssetsUpdateJob::DOWNLOADING_MANIFEST).c_str());
        return true;
    }
    log("AssetsManager: finishing the interrupted install of version %s in [%s]", next->getVersion().c_str(),
        storagePath.c_str());
    return apply(storagePath, *next, error);
}

bool PackCommit::apply(const std::string& storagePath, const Manifest& next, std::string& error) {
    // A resumed install cannot tell which folders the interrupted one moved files or folders into: every folder on
    // the way to the version's files counts.
    std::set<std::string> touched;
    const fs::path root = fs::path(storagePath).parent_path();
    for (const auto& [id, asset] : next.getAssets()) {
        for (fs::path folder = (root / id).parent_path(); folder.native().size() >= root.native().size();
             folder = folder.parent_path()) {
            // Once a folder is in, so are the ones above it.
            if (!touched.insert(folder.string()).second || folder == root) break;
        }
    }
    if (!moveStagedFolder(storagePath, storagePath + STAGED_FOLDER + "/", "", "", touched, error)) return false;
    for (const auto& [id, asset] : next.getAssets()) {
        if (!asset.compressed) continue;
        const std::string tree = unpackedFolderOf(storagePath, id);
        const std::string folder = archiveFolderOf(id);
        if (!folder.empty() && moveFolderWhole(storagePath, tree, folder.substr(0, folder.size() - 1), touched)) {
            continue;
        }
        if (!moveStagedFolder(storagePath, tree, folder, "", touched, error)) return false;
    }
    removeDroppedFiles(storagePath, next);
    // The moves must be on the disk before the journal goes, since the journal is what finishes them after a
    // power cut.
    for (const auto& folder : touched) syncFolder(folder);
    // The record of staged files goes before the journal, so a leftover record never outlives its files.
    ::unlink((storagePath + AssetsUpdateJob::DOWNLOADING_MANIFEST).c_str());
    // Flushed when it was written: renamed, the journal is the stored manifest and the install is over. The rename
    // is not flushed: a power cut that takes it leaves the journal, and the next manager finishes again. Nor can
    // the removal below reach the disk without it, since the journal leaves its folder only by the rename.
    if (::rename((storagePath + JOURNAL).c_str(), (storagePath + AssetsUpdateJob::LOCAL_MANIFEST).c_str()) != 0) {
        error = "cannot rename [" + storagePath + JOURNAL + "] to [" + storagePath + AssetsUpdateJob::LOCAL_MANIFEST +
                "]: " + std::strerror(errno);
        return false;
    }
    std::error_code ignored;
    fs::remove_all(storagePath + AssetsUpdateJob::DOWNLOADING_FOLDER, ignored);
    return true;
}

Manifest PackCommit::stamped(const std::string& storagePath, const Manifest& next) {
    Manifest stored = next;
    const std::string staged = storagePath + STAGED_FOLDER + "/";
    for (const auto& [id, asset] : next.getAssets()) {
        if (asset.compressed) continue;
        // A move keeps the time, so a staged file's stamp is the one it has in place; the rest are in place already.
        std::string stamp = InstalledFile::stampOf(staged + id);
        std::string error;
        auto path =
            stamp.empty() ? ConfinedPath::resolve(storagePath, id, ConfinedPath::Mode::CHECK, error) : std::nullopt;
        if (path) stamp = InstalledFile::stampOf(*path);
        stored.setInstalledStamp(id, stamp);
    }
    return stored;
}

bool PackCommit::moveStagedFolder(const std::string& storagePath, const std::string& stagedRoot,
                                  const std::string& prefix, const std::string& relative,
                                  std::set<std::string>& touched, std::string& error) {
    const std::string staged = stagedRoot + relative;
    std::vector<fs::directory_entry> entries;
    std::error_code walkError;
    for (auto entry = fs::directory_iterator(staged, walkError); !walkError && entry != fs::end(entry);
         entry.increment(walkError)) {
        entries.push_back(*entry);
    }
    // A folder that is not there means everything was moved before an interruption.
    if (walkError && walkError != std::errc::no_such_file_or_directory) {
        error = "cannot read [" + staged + "]: " + walkError.message();
        return false;
    }
    for (const fs::directory_entry& entry : entries) {
        const std::string path = relative + entry.path().filename().string();
        // Refused before any decision; only staging left by an older build could hold them.
        if (entry.is_symlink() || AssetsUpdateJob::isReservedName(prefix + path)) continue;
        if (entry.is_directory()) {
            if (!moveFolderWhole(storagePath, entry.path().string(), prefix + path, touched) &&
                !moveStagedFolder(storagePath, stagedRoot, prefix, path + "/", touched, error)) {
                return false;
            }
            continue;
        }
        if (!entry.is_regular_file()) continue;
        // The install is decided and must go in whole: what stands in the way goes (the check found nothing there,
        // so only a change since then, or staging of an older build, meets this).
        auto target = ConfinedPath::resolve(storagePath, prefix + path, ConfinedPath::Mode::MAKE_ROOM, error);
        if (!target) {
            error = "cannot put [" + prefix + path + "] in place: " + error;
            return false;
        }
        if (::rename(entry.path().c_str(), target->c_str()) != 0) {
            error = "cannot move [" + entry.path().string() + "] to [" + *target + "]: " + std::strerror(errno);
            return false;
        }
        touched.insert(fs::path(*target).parent_path().string());
    }
    return true;
}

bool PackCommit::moveFolderWhole(const std::string& storagePath, const std::string& staged, const std::string& relative,
                                 std::set<std::string>& touched) {
    std::string error;
    auto target = ConfinedPath::resolve(storagePath, relative, ConfinedPath::Mode::CHECK, error);
    struct stat info {};
    if (!target || ::lstat(target->c_str(), &info) == 0 || errno != ENOENT) return false;
    if (::rename(staged.c_str(), target->c_str()) != 0) return false;
    // Its entries are new to the disk as much as the folder's own entry.
    touched.insert(fs::path(*target).parent_path().string());
    touched.insert(*target);
    std::error_code walkError;
    for (auto entry = fs::recursive_directory_iterator(*target, walkError); !walkError && entry != fs::end(entry);
         entry.increment(walkError)) {
        if (entry->is_directory() && !entry->is_symlink()) touched.insert(entry->path().string());
    }
    return true;
}

std::set<std::string> PackCommit::droppedFiles(const std::string& storagePath, const Manifest& next) {
    std::set<std::string> dropped;
    auto previous = readManifest(storagePath + AssetsUpdateJob::LOCAL_MANIFEST);
    if (!previous) return dropped;
    for (const auto& [id, asset] : previous->getAssets()) {
        if (asset.compressed || next.getAssets().count(id) != 0 || AssetsUpdateJob::isReservedName(id)) continue;
        dropped.insert(id);
    }
    return dropped;
}

void PackCommit::removeDroppedFiles(const std::string& storagePath, const Manifest& next) {
    for (const std::string& id : droppedFiles(storagePath, next)) {
        std::string error;
        if (auto path = ConfinedPath::resolve(storagePath, id, ConfinedPath::Mode::CHECK, error))
            ::unlink(path->c_str());
    }
}

}  // namespace engine
