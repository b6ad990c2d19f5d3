#include "engine/assets/AssetsManager.h"

#include <unistd.h>

#include <deque>
#include <mutex>

#include "engine/assets/EventAssetsManager.h"
#include "engine/assets/PackCommit.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/base/MainThreadQueue.h"
#include "engine/director/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/files/FileIo.h"
#include "engine/files/FileUtils.h"

namespace engine {

using Code = EventAssetsManager::EventCode;

const std::string AssetsManager::VERSION_ID = "@version";
const std::string AssetsManager::MANIFEST_ID = "@manifest";

// Reports travel from the worker to the main thread here; one delivery task is queued at a time.
struct AssetsManager::Mailbox {
    // Guards reports and deliveryQueued, which both threads touch.
    std::mutex mutex;
    std::deque<Report> reports;
    bool deliveryQueued = false;
    // Main thread only; cleared when the manager goes, so a delivery still queued does nothing.
    AssetsManager* owner = nullptr;
};

namespace {

// A file that cannot be read gives nullopt silently, as on a first run; one that reads but does
// not parse is logged and then treated the same.
std::optional<Manifest> readStoredManifest(const std::string& path) {
    int readError = 0;
    auto bytes = readWholeFile(path, readError);
    if (!bytes) return std::nullopt;
    std::string error;
    auto manifest = Manifest::parse(*bytes, error);
    if (!manifest) log("AssetsManager: ignoring [%s]: %s", path.c_str(), error.c_str());
    return manifest;
}

// Main thread only, like the managers that read it.
AssetsManager::Limits limits;

// Codes after which the job posts nothing more. ERROR_UPDATING and ERROR_DECOMPRESS are left out
// because the run goes on after them.
bool endsUpdate(Code code) {
    return code == Code::ERROR_NO_LOCAL_MANIFEST || code == Code::ERROR_DOWNLOAD_MANIFEST ||
           code == Code::ERROR_PARSE_MANIFEST || code == Code::ALREADY_UP_TO_DATE || code == Code::UPDATE_FINISHED ||
           code == Code::UPDATE_FAILED;
}

}  // namespace

void AssetsManager::postReport(const std::shared_ptr<Mailbox>& mailbox, Report report) {
    bool queueDelivery = false;
    {
        std::lock_guard<std::mutex> lock(mailbox->mutex);
        mailbox->reports.push_back(std::move(report));
        // Three reports posted before the main thread gets to them queue one task: the first finds
        // the flag false, the other two find it true and only add to the mailbox.
        queueDelivery = !mailbox->deliveryQueued;
        mailbox->deliveryQueued = true;
    }
    if (queueDelivery) {
        MainThreadQueue::getInstance().post([mailbox]() {
            if (mailbox->owner) mailbox->owner->deliverReports();
        });
    }
}

AssetsManager* AssetsManager::create(const std::string& manifestPath, const std::string& storagePath) {
    auto* manager = new AssetsManager(manifestPath, storagePath);
    manager->autorelease();
    return manager;
}

AssetsManager::AssetsManager(const std::string& manifestPath, const std::string& storagePath)
    : _storagePath(storagePath),
      _mailbox(std::make_shared<Mailbox>()),
      _cancelled(std::make_unique<std::atomic<bool>>(false)) {
    if (_storagePath.empty() || _storagePath.back() != '/') _storagePath += '/';
    _eventName = "engine_assets_manager_" + std::to_string(getObjectId());
    _mailbox->owner = this;
    loadLocalManifest(manifestPath);
}

AssetsManager::~AssetsManager() {
    _mailbox->owner = nullptr;
    // Set before the join, which would otherwise wait for the downloads to run their course. The
    // job keeps a reference to this flag, so the flag has to outlive the thread.
    _cancelled->store(true);
    // Assets staged before the cancel are on record in the storage folder for the next run.
    if (_worker.joinable()) _worker.join();
    std::lock_guard<std::mutex> lock(_mailbox->mutex);
    _mailbox->reports.clear();
}

void AssetsManager::setLimits(const Limits& chosen) {
    limits = chosen;
}

void AssetsManager::loadLocalManifest(const std::string& manifestPath) {
    std::string error;
    if (!PackCommit::resume(_storagePath, error)) {
        // Neither version is whole until the install ends: the pack has nothing to open, and no update may start
        // over the journal. The next manager tries again.
        log("AssetsManager: cannot finish the install in [%s]: %s", _storagePath.c_str(), error.c_str());
        return;
    }
    std::optional<Manifest> shipped;
    if (auto bytes = FileUtils::getInstance()->readFile(manifestPath)) {
        std::string error;
        shipped = Manifest::parse(*bytes, error);
        if (!shipped) log("AssetsManager: cannot read manifest [%s]: %s", manifestPath.c_str(), error.c_str());
    }
    auto stored = readStoredManifest(_storagePath + AssetsUpdateJob::LOCAL_MANIFEST);
    if (stored && (!shipped || Manifest::compareVersions(stored->getVersion(), shipped->getVersion()) >= 0)) {
        _localManifest = *stored;
    } else if (shipped) {
        _localManifest = *shipped;
    } else {
        log("AssetsManager: no local manifest [%s]", manifestPath.c_str());
    }
}

void AssetsManager::update() {
    if (_updating) {
        log("AssetsManager: an update is already running for [%s]", _storagePath.c_str());
        return;
    }
    if (!_localManifest.isLoaded()) {
        // Takes the same way as a worker's report, so the listener hears of it from the queued
        // delivery. No job starts and _updating stays false.
        postReport(
            _mailbox,
            Report{Code::ERROR_NO_LOCAL_MANIFEST, "", 0, 0, "no local manifest could be read", std::nullopt, {}});
        return;
    }
    startJob([](AssetsUpdateJob& job) { job.checkAndUpdate(); });
}

void AssetsManager::downloadFailedAssets() {
    if (_updating) {
        log("AssetsManager: an update is already running for [%s]", _storagePath.c_str());
        return;
    }
    if (!_remoteManifest.isLoaded()) {
        log("AssetsManager: no failed update to retry for [%s]", _storagePath.c_str());
        return;
    }
    // Copies for the worker, because applyReport may change both members on the main thread while
    // the job runs.
    Manifest remote = _remoteManifest;
    std::vector<std::string> failed = _failedAssets;
    startJob([remote, failed](AssetsUpdateJob& job) { job.downloadAssets(remote, failed); });
}

void AssetsManager::startJob(std::function<void(AssetsUpdateJob&)> work) {
    // The previous run has sent its last report; its thread is at most returning.
    if (_worker.joinable()) _worker.join();
    _updating = true;
    std::shared_ptr<Mailbox> mailbox = _mailbox;
    auto job = std::make_shared<AssetsUpdateJob>(_localManifest, _storagePath, limits, *_cancelled,
                                                 [mailbox](Report report) { postReport(mailbox, std::move(report)); });
    _worker = std::thread([job, work = std::move(work)]() { work(*job); });
}

void AssetsManager::deliverReports() {
    // Held through the dispatch, so a listener may release the manager; it goes with the frame's pool.
    retain();
    for (;;) {
        Report report;
        {
            std::lock_guard<std::mutex> lock(_mailbox->mutex);
            if (_mailbox->reports.empty()) {
                _mailbox->deliveryQueued = false;
                break;
            }
            report = std::move(_mailbox->reports.front());
            _mailbox->reports.pop_front();
        }
        applyReport(report);
        // Once only this hold and the frame's pool are left, nobody is listening for the manager any more: a
        // manager made this frame still has its creation pooled.
        if (getReferenceCount() <= 1 + AutoreleasePool::getInstance().countOf(this)) continue;
        if (!report.message.empty()) log("AssetsManager: %s", report.message.c_str());
        EventAssetsManager event(_eventName, this, report.code, report.assetId, report.percent, report.percentByFile,
                                 report.message);
        Director::getInstance()->getEventDispatcher()->dispatchEvent(&event);
    }
    autorelease();
}

// Runs before the event is dispatched, so a listener sees the new state and can call update() or
// downloadFailedAssets() from inside a closing event: _updating is already false.
void AssetsManager::applyReport(Report& report) {
    switch (report.code) {
        case Code::NEW_VERSION_FOUND:
            _remoteManifest = *report.manifest;
            _failedAssets.clear();
            break;
        case Code::UPDATE_FAILED:
            // Empty when the commit failed rather than a download; a retry then fetches nothing
            // and goes straight to the commit again.
            _failedAssets = report.failed;
            break;
        case Code::UPDATE_FINISHED:
            _localManifest = std::move(*report.manifest);
            break;
        default:
            break;
    }
    if (endsUpdate(report.code)) _updating = false;
}

}  // namespace engine
