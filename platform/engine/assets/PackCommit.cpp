#include "engine/assets/PackCommit.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <set>
#include <vector>

#include "engine/assets/AssetsUpdateJob.h"
#include "engine/assets/ConfinedPath.h"
#include "engine/assets/InstalledFile.h"
#include "engine/base/Log.h"
#include "engine/files/FileIo.h"
#include "engine/files/FileUtils.h"

namespace engine {

namespace fs = std::filesystem;

const char* const PackCommit::STAGED_FOLDER = ".downloading/files";
const char* const PackCommit::JOURNAL = ".downloading/commit.manifest";

namespace {

std::optional<Manifest> readManifest(const std::string& path) {
    int readError = 0;
    auto bytes = readWholeFile(path, readError);
    if (!bytes) return std::nullopt;
    std::string error;
    return Manifest::parse(*bytes, error);
}

}  // namespace

bool PackCommit::commit(const std::string& storagePath, const Manifest& next, std::string& error) {
    // The staged files are not flushed: a kill cannot lose them, and after a power cut an install that kept a
    // damaged file is caught by the next update, which checks every file in place (InstalledFile).
    if (!FileUtils::getInstance()->writeFileAtomically(storagePath + JOURNAL, next.toJson())) {
        error = "cannot write [" + storagePath + JOURNAL + "]";
        return false;
    }
    return apply(storagePath, next, error);
}

bool PackCommit::resume(const std::string& storagePath, std::string& error) {
    removeTornManifestWrites(storagePath);
    if (::access((storagePath + JOURNAL).c_str(), F_OK) != 0) return true;
    auto next = readManifest(storagePath + JOURNAL);
    if (!next) {
        // Written atomically, so an unreadable journal was never the decision: drop the staged files.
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
    std::set<std::string> touched;
    if (!moveStagedFiles(storagePath, touched, error)) return false;
    removeDroppedFiles(storagePath, next);
    if (!FileUtils::getInstance()->writeFileAtomically(storagePath + AssetsUpdateJob::LOCAL_MANIFEST,
                                                       stamped(storagePath, next).toJson())) {
        error = "cannot write the new manifest in [" + storagePath + "]";
        return false;
    }
    // The moves are flushed only now, with the manifest's flush often taking them along: they only need to be
    // on the disk before the journal goes, which is what finishes them after a power cut.
    for (const auto& folder : touched) syncFolder(folder);
    // The record of staged files goes before the journal, so a leftover record never outlives its files.
    ::unlink((storagePath + AssetsUpdateJob::DOWNLOADING_MANIFEST).c_str());
    ::unlink((storagePath + JOURNAL).c_str());
    std::error_code ignored;
    fs::remove_all(storagePath + AssetsUpdateJob::DOWNLOADING_FOLDER, ignored);
    syncFolder(storagePath);
    return true;
}

void PackCommit::removeTornManifestWrites(const std::string& storagePath) {
    // A process killed while it wrote the stored manifest leaves that write's temp file beside it.
    const std::string prefix = std::string(AssetsUpdateJob::LOCAL_MANIFEST) + ".tmp-";
    std::error_code ignored;
    for (const auto& entry : fs::directory_iterator(storagePath, ignored)) {
        if (entry.path().filename().string().rfind(prefix, 0) == 0) fs::remove(entry.path(), ignored);
    }
}

Manifest PackCommit::stamped(const std::string& storagePath, const Manifest& next) {
    Manifest stored = next;
    for (const auto& [id, asset] : next.getAssets()) {
        if (asset.compressed) continue;
        std::string error;
        auto path = ConfinedPath::resolve(storagePath, id, false, error);
        if (path) stored.setInstalledStamp(id, InstalledFile::stampOf(*path));
    }
    return stored;
}

bool PackCommit::moveStagedFiles(const std::string& storagePath, std::set<std::string>& touched, std::string& error) {
    const std::string staged = storagePath + STAGED_FOLDER;
    std::vector<fs::path> files;
    std::error_code walkError;
    for (auto entry = fs::recursive_directory_iterator(staged, walkError); !walkError && entry != fs::end(entry);
         entry.increment(walkError)) {
        if (entry->is_regular_file() && !entry->is_symlink()) files.push_back(entry->path());
    }
    // A folder that is not there means everything was moved before an interruption.
    if (walkError && walkError != std::errc::no_such_file_or_directory) {
        error = "cannot read [" + staged + "]: " + walkError.message();
        return false;
    }
    for (const fs::path& file : files) {
        // Lexical: the walk built each path from the staging folder, so no lookup on the disk is needed.
        const std::string relative = file.lexically_relative(staged).generic_string();
        auto target = ConfinedPath::resolve(storagePath, relative, true, error);
        if (!target) {
            error = "refused path [" + relative + "]: " + error;
            return false;
        }
        if (::rename(file.c_str(), target->c_str()) != 0) {
            error = "cannot move [" + relative + "] into place: " + std::strerror(errno);
            return false;
        }
        touched.insert(fs::path(*target).parent_path().string());
    }
    return true;
}

void PackCommit::removeDroppedFiles(const std::string& storagePath, const Manifest& next) {
    auto previous = readManifest(storagePath + AssetsUpdateJob::LOCAL_MANIFEST);
    if (!previous) return;
    for (const auto& [id, asset] : previous->getAssets()) {
        if (asset.compressed || next.getAssets().count(id) != 0 || AssetsUpdateJob::isReservedName(id)) continue;
        std::string error;
        if (auto path = ConfinedPath::resolve(storagePath, id, false, error)) ::unlink(path->c_str());
    }
}

}  // namespace engine
