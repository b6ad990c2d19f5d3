#include "engine/assets/AssetsUpdateJob.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <filesystem>

#include "engine/assets/AssetsManager.h"
#include "engine/assets/ConfinedPath.h"
#include "engine/assets/HttpDownloader.h"
#include "engine/assets/ZipUnpacker.h"

namespace engine {

using Code = EventAssetsManager::EventCode;

const char* const AssetsUpdateJob::LOCAL_MANIFEST = "local.manifest";
const char* const AssetsUpdateJob::DOWNLOADING_MANIFEST = ".downloading.manifest";
const char* const AssetsUpdateJob::DOWNLOADING_FOLDER = ".downloading";

namespace {

constexpr uint64_t MAX_MANIFEST_BYTES = 8 * 1024 * 1024;
constexpr int PARALLEL_DOWNLOADS = 4;

bool isReservedName(const std::string& id) {
    std::string folder = std::string(AssetsUpdateJob::DOWNLOADING_FOLDER) + "/";
    return id == AssetsUpdateJob::LOCAL_MANIFEST || id == AssetsUpdateJob::DOWNLOADING_MANIFEST ||
           id == AssetsUpdateJob::DOWNLOADING_FOLDER || id.compare(0, folder.size(), folder) == 0;
}

// Asset paths go into URLs byte for byte, except that anything outside the unreserved set is escaped.
std::string escapePath(const std::string& path) {
    static const char digits[] = "0123456789ABCDEF";
    std::string escaped;
    for (unsigned char c : path) {
        if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~' || c == '/') {
            escaped += static_cast<char>(c);
        } else {
            escaped += '%';
            escaped += digits[c >> 4];
            escaped += digits[c & 0xf];
        }
    }
    return escaped;
}

std::string folderOf(const std::string& path) {
    auto slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

float percentOf(uint64_t part, uint64_t whole) {
    return whole == 0 ? 100.0f : static_cast<float>(static_cast<double>(part) * 100.0 / static_cast<double>(whole));
}

}  // namespace

struct AssetsUpdateJob::Download {
    std::string id;
    Manifest::Asset asset;
    std::string target;
    uint64_t received = 0;
};

AssetsUpdateJob::AssetsUpdateJob(Manifest local, Manifest finished, std::string storagePath,
                                 const std::atomic<bool>& cancelled, Post post)
    : _local(std::move(local)),
      _finished(std::move(finished)),
      _storagePath(std::move(storagePath)),
      _cancelled(cancelled),
      _post(std::move(post)) {}

void AssetsUpdateJob::report(Code code, const std::string& assetId, float percent, float percentByFile,
                             const std::string& message) {
    Report report{code, assetId, percent, percentByFile, message, std::nullopt, std::nullopt, {}};
    _post(std::move(report));
}

std::optional<std::string> AssetsUpdateJob::fetchDocument(const std::string& url, const std::string& markerId,
                                                          std::string& error) {
    HttpDownloader http(_cancelled);
    auto body = http.fetch(url, MAX_MANIFEST_BYTES, error);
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
        auto body = fetchDocument(versionUrl, AssetsManager::VERSION_ID, error);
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
    auto body = fetchDocument(manifestUrl, AssetsManager::MANIFEST_ID, error);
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
    Report found{Code::NEW_VERSION_FOUND, "", 0, 0, "", *remote, std::nullopt, {}};
    _post(std::move(found));
    downloadAssets(*remote, changedAssets(*remote));
}

std::vector<std::string> AssetsUpdateJob::changedAssets(const Manifest& remote) const {
    std::vector<std::string> changed;
    for (const auto& [id, asset] : remote.getAssets()) {
        auto local = _local.getAssets().find(id);
        if (local != _local.getAssets().end() && local->second == asset) continue;
        auto done = _finished.getAssets().find(id);
        if (done != _finished.getAssets().end() && done->second == asset) continue;
        changed.push_back(id);
    }
    return changed;
}

void AssetsUpdateJob::downloadAssets(const Manifest& remote, const std::vector<std::string>& ids) {
    std::vector<std::string> failed;
    std::vector<Download> downloads;
    std::string folder = _storagePath + DOWNLOADING_FOLDER;
    std::error_code ignored;
    std::filesystem::create_directories(folder, ignored);
    for (const auto& id : ids) {
        auto found = remote.getAssets().find(id);
        if (found == remote.getAssets().end()) continue;
        std::string error;
        auto target = isReservedName(id) ? std::nullopt : ConfinedPath::resolve(_storagePath, id, true, error);
        if (!target) {
            if (error.empty()) error = "the name is the asset manager's own";
            report(Code::ERROR_UPDATING, id, 0, 0, "refused path [" + id + "]: " + error);
            failed.push_back(id);
            continue;
        }
        downloads.push_back(Download{id, found->second, *target, 0});
    }
    install(remote, downloads, failed);
    if (_cancelled) return;
    if (!failed.empty()) {
        Report report{Code::UPDATE_FAILED, "",           0,     0, std::to_string(failed.size()) + " assets failed",
                      std::nullopt,        std::nullopt, failed};
        _post(std::move(report));
        return;
    }
    removeDroppedAssets(remote);
    std::filesystem::remove_all(folder, ignored);
    report(Code::UPDATE_FINISHED, "", 100, 100);
}

void AssetsUpdateJob::install(const Manifest& remote, std::vector<Download>& downloads,
                              std::vector<std::string>& failed) {
    std::vector<HttpDownloader::Request> requests;
    uint64_t total = 0;
    for (const auto& download : downloads) {
        requests.push_back(
            {remote.getPackageUrl() + escapePath(download.id), _storagePath + DOWNLOADING_FOLDER, download.asset.size});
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
        bool placed = error.empty() && placeAsset(download, *result.file, error, errorCode);
        // A finished asset counts in full either way, so the overall figure only grows.
        received += download.asset.size - std::min(download.received, download.asset.size);
        download.received = download.asset.size;
        if (placed) {
            report(Code::UPDATE_PROGRESSION, download.id, overall(), 100);
            Report updated{Code::ASSET_UPDATED, download.id, overall(), 100, "", std::nullopt, download.asset, {}};
            _post(std::move(updated));
            return;
        }
        failed.push_back(download.id);
        if (!_cancelled) report(errorCode, download.id, overall(), 0, "cannot update [" + download.id + "]: " + error);
    };
    HttpDownloader(_cancelled).download(requests, PARALLEL_DOWNLOADS, progress, completion);
}

bool AssetsUpdateJob::placeAsset(const Download& download, TempFile& file, std::string& error, Code& errorCode) {
    if (!download.asset.compressed) return file.commit(download.target, error);
    errorCode = Code::ERROR_DECOMPRESS;
    std::string destination = _storagePath + folderOf(download.id);
    return ZipUnpacker::unpack(file.path(), destination, _storagePath + DOWNLOADING_FOLDER, error);
}

void AssetsUpdateJob::removeDroppedAssets(const Manifest& remote) const {
    for (const auto& [id, asset] : _local.getAssets()) {
        if (asset.compressed || remote.getAssets().count(id) != 0 || isReservedName(id)) continue;
        std::string error;
        auto path = ConfinedPath::resolve(_storagePath, id, false, error);
        if (path) ::unlink(path->c_str());
    }
}

}  // namespace engine
