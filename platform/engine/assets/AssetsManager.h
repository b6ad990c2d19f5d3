#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/assets/AssetsUpdateJob.h"
#include "engine/assets/Manifest.h"
#include "engine/base/Ref.h"

namespace engine {

// Keeps a pack folder up to date against a remote manifest: checks the remote version, downloads the changed
// assets over HTTP(S) in parallel, checks each one's SHA-256, moves it into the storage folder only when whole
// and records the new manifest there. Results arrive as EventAssetsManager events on the main thread, through
// the director's event dispatcher, to listeners made with EventListenerAssetsManager.
//
// Releasing the manager from inside one of its own events is safe: it lives until the end of the frame and
// sends nothing more once only that frame's hold is left. Destroying it while downloads run cancels and joins
// them. Main thread only.
class AssetsManager : public Ref {
public:
    // Asset ids of the progress events for the remote version file and the remote manifest.
    static const std::string VERSION_ID;
    static const std::string MANIFEST_ID;

    // `manifestPath` names the shipped manifest (looked up through FileUtils); `storagePath` is the folder the
    // pack's files go to. A manifest that an earlier update left in the storage folder wins over the shipped
    // one unless the shipped one is newer. An install that a killed process left half done is finished first;
    // while it cannot be finished, the pack has no local manifest.
    static AssetsManager* create(const std::string& manifestPath, const std::string& storagePath);

    using Limits = AssetsUpdateJob::Limits;
    // Deadlines and the disk's reserve for the updates started afterwards; the defaults are the game's.
    static void setLimits(const Limits& limits);
    ~AssetsManager() override;

    // Not loaded when neither the shipped nor a stored manifest could be read.
    const Manifest& getLocalManifest() const { return _localManifest; }
    // Ends with '/'.
    const std::string& getStoragePath() const { return _storagePath; }
    // Name of the custom events this manager dispatches; unique to it.
    const std::string& getEventName() const { return _eventName; }
    bool isUpdating() const { return _updating; }

    // Starts checking and updating in the background; ignored while an update runs.
    void update();
    // Starts another attempt at the assets that failed in the last update; ignored while an update runs.
    void downloadFailedAssets();

private:
    struct Mailbox;
    using Report = AssetsUpdateJob::Report;

    AssetsManager(const std::string& manifestPath, const std::string& storagePath);

    // Any thread.
    static void postReport(const std::shared_ptr<Mailbox>& mailbox, Report report);
    void loadLocalManifest(const std::string& manifestPath);
    void startJob(std::function<void(AssetsUpdateJob&)> work);
    // Main thread: turns queued reports into events until none is left or nobody holds the manager any more.
    void deliverReports();
    // Bookkeeping of one report before its event goes out: kept manifests and failed assets.
    void applyReport(Report& report);

    std::string _storagePath;
    std::string _eventName;
    Manifest _localManifest;
    Manifest _remoteManifest;
    std::vector<std::string> _failedAssets;
    bool _updating = false;

    std::shared_ptr<Mailbox> _mailbox;
    std::unique_ptr<std::atomic<bool>> _cancelled;
    std::thread _worker;
};

}  // namespace engine
