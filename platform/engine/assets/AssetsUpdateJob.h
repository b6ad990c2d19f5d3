#pragma once

#include <atomic>
#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/assets/EventAssetsManager.h"
#include "engine/assets/Manifest.h"
#include "engine/assets/TempFile.h"

namespace engine {

// One run of an asset manager's work on its worker thread: the remote version and manifest check and the
// download of changed assets into the storage folder. Touches only files and the network; everything it
// learns goes out as reports, which the manager turns into events on the main thread.
class AssetsUpdateJob {
public:
    struct Report {
        EventAssetsManager::EventCode code = EventAssetsManager::EventCode::UPDATE_PROGRESSION;
        std::string assetId;
        float percent = 0;
        float percentByFile = 0;
        std::string message;
        // With NEW_VERSION_FOUND: the manifest being applied; with UPDATE_FINISHED: the one now stored, with the
        // files' install stamps.
        std::optional<Manifest> manifest;
        // With UPDATE_FAILED: the assets to try again.
        std::vector<std::string> failed;
    };
    using Post = std::function<void(Report)>;

    // What an update allows itself. The defaults are the game's; tests shorten them.
    struct Limits {
        // Overall deadlines of the requests, however the bytes trickle in: the version file, the manifest, and an
        // asset (`assetDeadline` plus its declared size at `minimumBytesPerSecond`).
        std::chrono::milliseconds versionFileDeadline{10000};
        std::chrono::milliseconds manifestDeadline{20000};
        std::chrono::milliseconds assetDeadline{10000};
        uint64_t minimumBytesPerSecond = 8 * 1024;
        // Free bytes of the disk an update leaves to the rest of the game (its saved progress): an update that
        // would pass it does not start, and the staged files of one that failed are dropped rather than kept.
        uint64_t spaceReserve = 16 << 20;
    };

    // Files of the manager itself, kept in the storage folder; no asset may take their names.
    static const char* const LOCAL_MANIFEST;
    static const char* const DOWNLOADING_MANIFEST;
    static const char* const DOWNLOADING_FOLDER;

    AssetsUpdateJob(Manifest local, std::string storagePath, Limits limits, const std::atomic<bool>& cancelled,
                    Post post);

    // Names the asset manager keeps for itself in the storage folder, and paths through them.
    static bool isReservedName(const std::string& id);

    // Fetches the remote version (when the local manifest names a version file) and manifest; when the remote
    // one is newer, downloads what changed.
    void checkAndUpdate();
    // Downloads the named assets of `remote` into the staging folder, then commits the version when none failed.
    void downloadAssets(const Manifest& remote, const std::vector<std::string>& ids);

private:
    struct Download;

    // Reports progress for the marker once the whole document is in.
    std::optional<std::string> fetchDocument(const std::string& url, const std::string& markerId,
                                             std::chrono::milliseconds deadline, std::string& error);
    // The record of assets staged by earlier runs for this same version; staging for another version is dropped.
    void loadStagedRecord(const Manifest& remote);
    // Assets of `remote` to download: new or changed ones, and unchanged ones whose file is missing or altered.
    std::vector<std::string> changedAssets(const Manifest& remote) const;
    bool isInPlace(const std::string& id, const Manifest::Asset& asset, const std::string& stamp) const;
    bool createStagingFolders(std::string& error);
    // Room on the disk for `bytes` more beside the reserve; without it the staged files go too.
    bool hasRoomFor(uint64_t bytes, std::string& error);
    // Fetches, checks and stages; failures are added to `failed`.
    void install(const Manifest& remote, std::vector<Download>& downloads, std::vector<std::string>& failed);
    // Ends a run that installs nothing: the staged files stay on record for the next run while the disk has room.
    void endWithoutInstalling(std::vector<std::string> failed, const std::string& message);
    // Reports UPDATE_FAILED with the assets to try again, unless cancelled.
    void fail(std::vector<std::string> failed, const std::string& message);
    // Installs the staged version, or ends the run as failed.
    void commit(const Manifest& remote);
    // Stages a plain asset under its path, unpacks an archive into a folder of its own (PackCommit::unpackedFolderOf).
    bool stageAsset(const Download& download, TempFile& file, std::string& error,
                    EventAssetsManager::EventCode& errorCode);
    void recordStaged(const Download& download);
    // Forgets a staged asset and removes its files, so the next run fetches it again.
    void unstage(const std::string& id, const Manifest::Asset& asset);
    void writeStagedRecord();
    void dropStaging();
    std::chrono::milliseconds deadlineFor(uint64_t bytes) const;
    void report(EventAssetsManager::EventCode code, const std::string& assetId = "", float percent = 0,
                float percentByFile = 0, const std::string& message = "");

    Manifest _local;
    Limits _limits;
    // Assets staged for the version being installed, also by interrupted runs; kept in DOWNLOADING_MANIFEST.
    Manifest _staged;
    bool _stagedLoaded = false;
    std::chrono::steady_clock::time_point _recordWritten;
    std::string _storagePath;
    const std::atomic<bool>& _cancelled;
    Post _post;
};

}  // namespace engine
