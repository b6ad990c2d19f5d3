#include "engine/assets/AssetsUpdateJob.h"

#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <limits>

#include "engine/assets/AssetsManager.h"
#include "engine/assets/ConfinedPath.h"
#include "engine/assets/HttpDownloader.h"
#include "engine/assets/InstalledFile.h"
#include "engine/assets/PackCommit.h"
#include "engine/assets/ZipUnpacker.h"
#include "engine/files/FileIo.h"
#include "engine/files/FileUtils.h"
#include "engine/text/PercentEscapes.h"

namespace engine {

using Code = EventAssetsManager::EventCode;

const char* const AssetsUpdateJob::LOCAL_MANIFEST = "local.manifest";
const char* const AssetsUpdateJob::DOWNLOADING_MANIFEST = ".downloading.manifest";
const char* const AssetsUpdateJob::DOWNLOADING_FOLDER = ".downloading";

namespace {

constexpr uint64_t MAX_MANIFEST_BYTES = 8 * 1024 * 1024;
constexpr int PARALLEL_DOWNLOADS = 4;

// Asset paths go into URLs byte for byte, except that anything outside the unreserved set is escaped.
std::string escapePath(const std::string& path) {
    std::string escaped;
    for (char c : path) {
        const auto byte = static_cast<unsigned char>(c);
        if (std::isalnum(byte) || c == '-' || c == '.' || c == '_' || c == '~' || c == '/') {
            escaped += c;
        } else {
            escaped += percentEscaped(std::string(1, c));
        }
    }
    return escaped;
}

namespace fs = std::filesystem;

// Free bytes for an unprivileged writer on the disk of `path`; as good as unbounded when it cannot be told.
uint64_t freeBytes(const std::string& path) {
    struct statvfs disk {};
    if (::statvfs(path.c_str(), &disk) != 0) return std::numeric_limits<uint64_t>::max();
    return static_cast<uint64_t>(disk.f_bavail) * disk.f_frsize;
}

float percentOf(uint64_t part, uint64_t whole) {
    return whole == 0 ? 100.0f : static_cast<float>(static_cast<double>(part) * 100.0 / static_cast<double>(whole));
}

}  // namespace

struct AssetsUpdateJob::Download {
    std::string id;
    Manifest::Asset asset;
    // Where it waits, under the staging folder, until the version is committed.
    std::string staged;
    uint64_t received = 0;
};

AssetsUpdateJob::AssetsUpdateJob(Manifest local, std::string storagePath, Limits limits,
                                 const std::atomic<bool>& cancelled, Post post)
    : _local(std::move(local)),
      _limits(limits),
      _storagePath(std::move(storagePath)),
      _cancelled(cancelled),
      _post(std::move(post)) {}

bool AssetsUpdateJob::isReservedName(const std::string& id) {
    // Also as a folder: "local.manifest/x" would make the stored manifest's place a folder no install can replace.
    const std::string first = id.substr(0, id.find('/'));
    return first == LOCAL_MANIFEST || first == DOWNLOADING_MANIFEST || first == DOWNLOADING_FOLDER;
}

void AssetsUpdateJob::report(Code code, const std::string& assetId, float percent, float percentByFile,
                             const std::string& message) {
    Report report{code, assetId, percent, percentByFile, message, std::nullopt, {}};
    _post(std::move(report));
}

std::chrono::milliseconds AssetsUpdateJob::deadlineFor(uint64_t bytes) const {
    const uint64_t rate = std::max<uint64_t>(_limits.minimumBytesPerSecond, 1);
    const uint64_t milliseconds = bytes / rate * 1000 + bytes % rate * 1000 / rate;
    return _limits.assetDeadline + std::chrono::milliseconds(std::min<uint64_t>(milliseconds, 1ull << 40));
}

std::optional<std::string> AssetsUpdateJob::fetchDocument(const std::string& url, const std::string& markerId,
                                                          std::chrono::milliseconds deadline, std::string& error) {
    HttpDownloader http(_cancelled);
    auto body = http.fetch(url, MAX_MANIFEST_BYTES, deadline, error);
    if (!body) {
        error = "cannot download [" + url + "]: " + error;
        return std::nullopt;
    }
    report(Code::UPDATE_PROGRESSION, markerId, 0, 100);
    return body;
}

void AssetsUpdateJob::checkAndUpdate() {
    std::string error;
    const std::string& versionUrl = _local.getRemoteVersionUrl();
    if (!versionUrl.empty()) {
        auto body = fetchDocument(versionUrl, AssetsManager::VERSION_ID, _limits.versionFileDeadline, error);
        if (_cancelled) return;
        // The version file only spares fetching the manifest; when it cannot be had the manifest decides.
        auto version = body ? Manifest::parse(*body, error) : std::nullopt;
        if (version && Manifest::compareVersions(version->getVersion(), _local.getVersion()) <= 0) {
            report(Code::ALREADY_UP_TO_DATE);
            return;
        }
    }
    const std::string& manifestUrl = _local.getRemoteManifestUrl();
    if (manifestUrl.empty()) {
        report(Code::ERROR_DOWNLOAD_MANIFEST, AssetsManager::MANIFEST_ID, 0, 0,
               "the local manifest names no remote manifest");
        return;
    }
    auto body = fetchDocument(manifestUrl, AssetsManager::MANIFEST_ID, _limits.manifestDeadline, error);
    if (_cancelled) return;
    if (!body) {
        report(Code::ERROR_DOWNLOAD_MANIFEST, AssetsManager::MANIFEST_ID, 0, 0, error);
        return;
    }
    auto remote = Manifest::parse(*body, error);
    if (!remote) {
        report(Code::ERROR_PARSE_MANIFEST, AssetsManager::MANIFEST_ID, 0, 0,
               "cannot read [" + manifestUrl + "]: " + error);
        return;
    }
    if (Manifest::compareVersions(remote->getVersion(), _local.getVersion()) <= 0) {
        report(Code::ALREADY_UP_TO_DATE);
        return;
    }
    Report found{Code::NEW_VERSION_FOUND, "", 0, 0, "", *remote, {}};
    _post(std::move(found));
    loadStagedRecord(*remote);
    downloadAssets(*remote, changedAssets(*remote));
}

void AssetsUpdateJob::loadStagedRecord(const Manifest& remote) {
    _stagedLoaded = true;
    int readError = 0;
    auto bytes = readWholeFile(_storagePath + DOWNLOADING_MANIFEST, readError);
    std::string error;
    auto record = bytes ? Manifest::parse(*bytes, error) : std::nullopt;
    if (record && record->getVersion() == remote.getVersion()) {
        _staged = *record;
        return;
    }
    // Files staged for another version must never be committed with this one.
    dropStaging();
    _staged.setVersion(remote.getVersion());
}

void AssetsUpdateJob::dropStaging() {
    std::error_code ignored;
    fs::remove_all(_storagePath + DOWNLOADING_FOLDER, ignored);
    ::unlink((_storagePath + DOWNLOADING_MANIFEST).c_str());
    const std::string version = _staged.getVersion();
    _staged = Manifest();
    _staged.setVersion(version);
}

std::vector<std::string> AssetsUpdateJob::changedAssets(const Manifest& remote) const {
    std::vector<std::string> changed;
    for (const auto& [id, asset] : remote.getAssets()) {
        auto local = _local.getAssets().find(id);
        // An unchanged file is kept when it is still whole on the device (an unpacked archive is not checked).
        if (local != _local.getAssets().end() && local->second == asset &&
            (asset.compressed || isInPlace(id, local->second, _local.getInstalledStamp(id)))) {
            continue;
        }
        auto staged = _staged.getAssets().find(id);
        if (staged != _staged.getAssets().end() && staged->second == asset) continue;
        changed.push_back(id);
    }
    return changed;
}

bool AssetsUpdateJob::isInPlace(const std::string& id, const Manifest::Asset& asset, const std::string& stamp) const {
    std::string error;
    auto path = ConfinedPath::resolve(_storagePath, id, ConfinedPath::Mode::CHECK, error);
    return path && InstalledFile::isIntact(*path, asset, stamp);
}

void AssetsUpdateJob::downloadAssets(const Manifest& remote, const std::vector<std::string>& ids) {
    if (!_stagedLoaded) loadStagedRecord(remote);
    std::vector<std::string> failed;
    std::string error;
    if (!createStagingFolders(error)) {
        report(Code::ERROR_UPDATING, "", 0, 0, error);
        fail(ids, error);
        return;
    }
    std::vector<Download> downloads;
    const std::string stagedRoot = _storagePath + PackCommit::STAGED_FOLDER + "/";
    uint64_t bytes = 0;
    for (const auto& id : ids) {
        auto found = remote.getAssets().find(id);
        if (found == remote.getAssets().end()) continue;
        const Manifest::Asset& asset = found->second;
        std::string error;
        // Checked against the pack folder now, so a path that could not be committed fails as a download. An
        // archive is staged in a folder of its own, not under its path.
        bool allowed = !isReservedName(id) &&
                       ConfinedPath::resolve(_storagePath, id, ConfinedPath::Mode::CHECK, error).has_value();
        auto staged = !allowed ? std::nullopt
                      : asset.compressed
                          ? std::optional<std::string>(PackCommit::unpackedFolderOf(_storagePath, id))
                          : ConfinedPath::resolve(stagedRoot, id, ConfinedPath::Mode::CREATE_FOLDERS, error);
        if (!staged) {
            if (error.empty()) error = "the name is the asset manager's own";
            report(Code::ERROR_UPDATING, id, 0, 0, "refused path [" + id + "]: " + error);
            failed.push_back(id);
            continue;
        }
        downloads.push_back(Download{id, asset, *staged, 0});
        bytes += asset.size;
    }
    if (!hasRoomFor(bytes, error)) {
        report(Code::ERROR_UPDATING, "", 0, 0, error);
        for (const Download& download : downloads) failed.push_back(download.id);
        fail(failed, error);
        return;
    }
    install(remote, downloads, failed);
    if (_cancelled || !failed.empty()) {
        endWithoutInstalling(failed, std::to_string(failed.size()) + " assets failed");
        return;
    }
    commit(remote);
}

bool AssetsUpdateJob::createStagingFolders(std::string& error) {
    for (const char* folder : {PackCommit::STAGED_FOLDER, PackCommit::UNPACKED_FOLDER}) {
        std::error_code failure;
        fs::create_directories(_storagePath + folder, failure);
        if (failure) {
            error = "cannot create folder [" + _storagePath + folder + "]: " + failure.message();
            return false;
        }
    }
    return true;
}

bool AssetsUpdateJob::hasRoomFor(uint64_t bytes, std::string& error) {
    const uint64_t free = freeBytes(_storagePath);
    if (free >= bytes && free - bytes >= _limits.spaceReserve) return true;
    error = "not enough room in [" + _storagePath + "] for version " + _staged.getVersion() + ": it needs " +
            std::to_string(bytes) + " bytes more, " + std::to_string(free) + " are free and " +
            std::to_string(_limits.spaceReserve) + " stay for the game";
    // What is staged only takes room the game needs; a later run starts again.
    dropStaging();
    return false;
}

void AssetsUpdateJob::endWithoutInstalling(std::vector<std::string> failed, const std::string& message) {
    // The next run knows every asset staged so far, unless they take room the rest of the game needs.
    if (freeBytes(_storagePath) < _limits.spaceReserve) {
        dropStaging();
    } else {
        writeStagedRecord();
    }
    fail(std::move(failed), message);
}

void AssetsUpdateJob::fail(std::vector<std::string> failed, const std::string& message) {
    if (_cancelled) return;
    Report report{Code::UPDATE_FAILED, "", 0, 0, message, std::nullopt, std::move(failed)};
    _post(std::move(report));
}

void AssetsUpdateJob::commit(const Manifest& remote) {
    // Past this point the version goes in whole, even if the manager is dropped meanwhile. The record is not
    // brought up to date first: the commit ends it, and after a kill before the decision the next run only fetches
    // again what was staged since the record was last written.
    PackCommit::Failure failure;
    auto installed = PackCommit::commit(_storagePath, remote, failure);
    if (installed) {
        Report finished{Code::UPDATE_FINISHED, "", 100, 100, "", std::move(installed), {}};
        _post(std::move(finished));
        return;
    }
    const std::string message = "cannot install version " + remote.getVersion() + ": " + failure.message;
    std::vector<std::string> failed;
    auto refused = remote.getAssets().find(failure.assetId);
    if (refused != remote.getAssets().end()) {
        // The version cannot go in as it was served: the asset goes from staging, so that a retry fetches it again.
        report(refused->second.compressed ? Code::ERROR_DECOMPRESS : Code::ERROR_UPDATING, refused->first, 100, 0,
               message);
        unstage(refused->first, refused->second);
        failed.push_back(refused->first);
        endWithoutInstalling(failed, "1 assets failed");
        return;
    }
    endWithoutInstalling(failed, message);
}

void AssetsUpdateJob::install(const Manifest& remote, std::vector<Download>& downloads,
                              std::vector<std::string>& failed) {
    std::vector<HttpDownloader::Request> requests;
    uint64_t total = 0;
    for (const auto& download : downloads) {
        requests.push_back({remote.getPackageUrl() + escapePath(download.id), _storagePath + DOWNLOADING_FOLDER,
                            download.asset.size, deadlineFor(download.asset.size)});
        total += download.asset.size;
    }
    uint64_t received = 0;
    std::size_t completed = 0;
    int reportedPercent = -1;
    auto overall = [&]() { return total == 0 ? percentOf(completed, downloads.size()) : percentOf(received, total); };
    auto progress = [&](std::size_t index, uint64_t bytes) {
        Download& download = downloads[index];
        received += bytes - download.received;
        download.received = bytes;
        int whole = static_cast<int>(overall());
        // One report per whole percent keeps the main thread's queue short on big downloads.
        if (whole > reportedPercent) {
            reportedPercent = whole;
            report(Code::UPDATE_PROGRESSION, download.id, overall(), percentOf(bytes, download.asset.size));
        }
    };
    auto completion = [&](std::size_t index, HttpDownloader::Result result) {
        Download& download = downloads[index];
        ++completed;
        std::string error = result.error;
        Code errorCode = Code::ERROR_UPDATING;
        if (result.ok && result.sha256 != download.asset.sha256) error = "its SHA-256 differs from the manifest's";
        bool placed = error.empty() && stageAsset(download, *result.file, error, errorCode);
        // A finished asset counts in full either way, so the overall figure only grows.
        received += download.asset.size - std::min(download.received, download.asset.size);
        download.received = download.asset.size;
        if (placed) {
            recordStaged(download);
            report(Code::UPDATE_PROGRESSION, download.id, overall(), 100);
            report(Code::ASSET_UPDATED, download.id, overall(), 100);
            return;
        }
        failed.push_back(download.id);
        if (!_cancelled) report(errorCode, download.id, overall(), 0, "cannot update [" + download.id + "]: " + error);
    };
    HttpDownloader(_cancelled).download(requests, PARALLEL_DOWNLOADS, progress, completion);
}

bool AssetsUpdateJob::stageAsset(const Download& download, TempFile& file, std::string& error, Code& errorCode) {
    // Not flushed one by one: the commit flushes every staged file at once before it decides.
    if (!download.asset.compressed) return file.commit(download.staged, error, false);
    errorCode = Code::ERROR_DECOMPRESS;
    // A copy unpacked by an earlier run goes first, so only the entries of this archive are staged for it.
    std::error_code failure;
    fs::remove_all(download.staged, failure);
    if (failure) {
        error = "cannot remove the earlier unpacked copy [" + download.staged + "]: " + failure.message();
        return false;
    }
    fs::create_directories(download.staged, failure);
    if (failure) {
        error = "cannot create folder [" + download.staged + "]: " + failure.message();
        return false;
    }
    if (ZipUnpacker::unpack(file.path(), download.staged, _storagePath + DOWNLOADING_FOLDER,
                            ZipUnpacker::boundsFor(download.asset.size), error)) {
        return true;
    }
    fs::remove_all(download.staged, failure);
    return false;
}

void AssetsUpdateJob::recordStaged(const Download& download) {
    _staged.setAsset(download.id, download.asset);
    // Written now and then, not for every asset: a record that lags only costs the download of a few assets again.
    auto now = std::chrono::steady_clock::now();
    if (now - _recordWritten < std::chrono::milliseconds(250)) return;
    _recordWritten = now;
    writeStagedRecord();
}

void AssetsUpdateJob::unstage(const std::string& id, const Manifest::Asset& asset) {
    _staged.removeAsset(id);
    std::error_code ignored;
    if (asset.compressed) {
        fs::remove_all(PackCommit::unpackedFolderOf(_storagePath, id), ignored);
    } else {
        fs::remove(_storagePath + PackCommit::STAGED_FOLDER + "/" + id, ignored);
    }
}

void AssetsUpdateJob::writeStagedRecord() {
    // Not flushed: lost or unreadable after a power cut at worst, and then the staged files are fetched again.
    TempFile record;
    std::string error;
    const std::string json = _staged.toJson();
    if (!record.open(_storagePath + DOWNLOADING_FOLDER, error) || !record.write(json.data(), json.size(), error) ||
        !record.commit(_storagePath + DOWNLOADING_MANIFEST, error, false)) {
        report(Code::ERROR_UPDATING, "", 0, 0, "cannot record the downloaded assets: " + error);
    }
}

}  // namespace engine
