#include "engine/assets/CommitCheck.h"

#include <sys/stat.h>

#include <filesystem>
#include <map>
#include <set>

#include "engine/assets/AssetsUpdateJob.h"
#include "engine/assets/ConfinedPath.h"
#include "engine/assets/PackCommit.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

// Which asset writes each file of the version, and which folders those files need.
class Owners {
public:
    // "" when `owner` may write the file `path`, otherwise why not.
    std::string claim(const std::string& path, const std::string& owner) {
        if (auto file = _files.find(path); file != _files.end()) {
            return "[" + path + "] is taken by the asset [" + file->second + "]";
        }
        if (auto folder = _folders.find(path); folder != _folders.end()) {
            return "[" + path + "] is a folder that the asset [" + folder->second + "] needs";
        }
        for (auto slash = path.find('/'); slash != std::string::npos; slash = path.find('/', slash + 1)) {
            const std::string folder = path.substr(0, slash);
            if (auto file = _files.find(folder); file != _files.end()) {
                return "[" + path + "] lies under [" + folder + "], a file of the asset [" + file->second + "]";
            }
        }
        _files.emplace(path, owner);
        for (auto slash = path.find('/'); slash != std::string::npos; slash = path.find('/', slash + 1)) {
            _folders.emplace(path.substr(0, slash), owner);
        }
        return "";
    }

private:
    std::map<std::string, std::string> _files;
    std::map<std::string, std::string> _folders;
};

// "" when the file `path`, written by `owner`, may go in; `staged` files are also checked against the installed tree.
std::string checkFile(const std::string& storagePath, Owners& owners, const std::string& path, const std::string& owner,
                      bool staged) {
    if (AssetsUpdateJob::isReservedName(path)) return "[" + path + "] is a name the asset manager keeps for itself";
    std::string reason = owners.claim(path, owner);
    if (!reason.empty() || !staged) return reason;
    if (!ConfinedPath::resolve(storagePath, path, ConfinedPath::Mode::CHECK, reason)) {
        return "[" + path + "] cannot replace what is installed: " + reason;
    }
    return "";
}

bool isStagedFile(const std::string& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

// "" when every file the archive `id` unpacked may go in.
std::string checkArchive(const std::string& storagePath, Owners& owners, const std::set<std::string>& dropped,
                         const std::string& id) {
    const fs::path unpacked = PackCommit::unpackedFolderOf(storagePath, id);
    std::error_code walkError;
    for (auto entry = fs::recursive_directory_iterator(unpacked, walkError); !walkError && entry != fs::end(entry);
         entry.increment(walkError)) {
        if (entry->is_directory() && !entry->is_symlink()) continue;
        const std::string path =
            PackCommit::archiveFolderOf(id) + fs::relative(entry->path(), unpacked).generic_string();
        if (!entry->is_regular_file() || entry->is_symlink()) return "[" + path + "] is not a plain file";
        std::string reason = checkFile(storagePath, owners, path, id, true);
        if (!reason.empty()) return reason;
        if (dropped.count(path) != 0) return "[" + path + "] is a file of the version in place that this one drops";
    }
    // A tree that is not there was moved in by an install that stopped; the journal finishes it, not this check.
    if (walkError && walkError != std::errc::no_such_file_or_directory) {
        return "cannot read [" + unpacked.string() + "]: " + walkError.message();
    }
    return "";
}

}  // namespace

std::optional<CommitCheck::Refusal> CommitCheck::find(const std::string& storagePath, const Manifest& next) {
    Owners owners;
    const std::string staged = storagePath + PackCommit::STAGED_FOLDER + "/";
    // Plain files first, so an archive entry that takes a plain file's path is what gets refused.
    for (const auto& [id, asset] : next.getAssets()) {
        if (asset.compressed) continue;
        std::string reason = checkFile(storagePath, owners, id, id, isStagedFile(staged + id));
        if (!reason.empty()) return Refusal{id, reason};
    }
    const std::set<std::string> dropped = PackCommit::droppedFiles(storagePath, next);
    for (const auto& [id, asset] : next.getAssets()) {
        if (!asset.compressed) continue;
        std::string reason = checkArchive(storagePath, owners, dropped, id);
        if (!reason.empty()) return Refusal{id, reason};
    }
    return std::nullopt;
}

}  // namespace engine
