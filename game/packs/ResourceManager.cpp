#include "packs/ResourceManager.h"

#include "engine/assets/AssetsManager.h"
#include "engine/assets/EventAssetsManager.h"
#include "engine/assets/EventListenerAssetsManager.h"
#include "engine/director/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/files/FileUtils.h"
#include "engine/files/Value.h"
#include "progress/Session.h"

const std::string ResourceManager::EVENT_PROGRESS = "resource_manager_pack_progress";
const std::string ResourceManager::EVENT_FINISHED = "resource_manager_pack_finished";
const std::string ResourceManager::EVENT_ERROR = "resource_manager_pack_error";

namespace {

using Code = engine::EventAssetsManager::EventCode;

constexpr int MAX_RETRIES = 2;
// Shared by every update of the process and not given back by a success, so a fresh process has two retries.
int failedUpdates = 0;

engine::EventDispatcher* dispatcher() {
    return engine::Director::getInstance()->getEventDispatcher();
}

}  // namespace

ResourceManager::~ResourceManager() {
    killAM();
}

void ResourceManager::updateAssets(std::string manifestPath) {
    std::string storagePath =
        engine::FileUtils::getInstance()->getWritablePath() + "packs/" + Session::getInstance()->currentPack + "/";
    _errorSent = false;
    killAM();
    _am = engine::AssetsManager::create(manifestPath, storagePath);
    _am->retain();
    // This pack's own version from the start: the offline rule must never read the pack dropped before it.
    const engine::Manifest& local = _am->getLocalManifest();
    _currentPackVersion = local.isLoaded() ? local.getVersion() : "";
    if (!local.isLoaded()) {
        dispatcher()->dispatchCustomEvent(EVENT_ERROR);
        return;
    }
    _amListener = engine::EventListenerAssetsManager::create(
        _am, [this](engine::EventAssetsManager* event) { onAssetsManagerEvent(event); });
    dispatcher()->addEventListenerWithFixedPriority(_amListener, 1);
    _am->update();
}

void ResourceManager::onAssetsManagerEvent(engine::EventAssetsManager* event) {
    switch (event->getEventCode()) {
        case Code::ERROR_NO_LOCAL_MANIFEST:
            killAM();
            dispatcher()->dispatchCustomEvent(EVENT_ERROR);
            break;
        case Code::ERROR_DOWNLOAD_MANIFEST:
        case Code::ERROR_PARSE_MANIFEST:
            dispatchErrorEvent();
            break;
        case Code::ALREADY_UP_TO_DATE:
        case Code::UPDATE_FINISHED:
            killAM();
            dispatcher()->dispatchCustomEvent(EVENT_FINISHED);
            break;
        case Code::UPDATE_PROGRESSION: {
            const std::string& id = event->getAssetId();
            // The version and manifest files report progress too. Skipping them keeps their
            // percentages out of the figure shown for the pack.
            if (id == engine::AssetsManager::VERSION_ID || id == engine::AssetsManager::MANIFEST_ID) break;
            // Lives on the stack and is passed by address, so listeners have to read it during the
            // dispatch.
            engine::Value percent(event->getPercent());
            dispatcher()->dispatchCustomEvent(EVENT_PROGRESS, &percent);
            break;
        }
        case Code::UPDATE_FAILED:
            retryOrFail();
            break;
        default:
            break;
    }
}

void ResourceManager::retryOrFail() {
    // The first two failures ask for the missing files again; the third resets the count to 0 and
    // reports the error.
    if (++failedUpdates <= MAX_RETRIES) {
        _am->downloadFailedAssets();
        return;
    }
    failedUpdates = 0;
    dispatchErrorEvent();
}

void ResourceManager::dispatchErrorEvent() {
    if (_errorSent) return;
    _errorSent = true;
    // Comes before the event because the pack loader's error listener reads the recorded version
    // to choose between opening the pack and showing its message.
    killAM();
    dispatcher()->dispatchCustomEvent(EVENT_ERROR);
}

void ResourceManager::killAM() {
    // A listener left registered would stay for the process, one more for every update.
    killAMListener();
    if (!_am) return;
    if (_am->getLocalManifest().isLoaded()) _currentPackVersion = _am->getLocalManifest().getVersion();
    // The manager holds itself until the frame ends, so this is safe inside its own event; otherwise it goes
    // now, cancelling its transfers (an install already decided finishes first).
    _am->release();
    _am = nullptr;
}

void ResourceManager::killAMListener() {
    if (!_amListener) return;
    dispatcher()->removeEventListener(_amListener);
    _amListener = nullptr;
}
