#pragma once

#include <string>

#include "kit/Singlton.h"

namespace engine {
class AssetsManager;
class EventAssetsManager;
class EventListenerAssetsManager;
}  // namespace engine

// Keeps the current quiz pack up to date against its manifest and turns the asset manager's many events into
// three of the game's own: progress, finished and error. Records the version of the pack's local manifest, by
// which the pack loader decides whether a pack that could not be updated still opens. Main thread only.
class ResourceManager : public kit::Singlton<ResourceManager> {
public:
    // Custom events on the director's dispatcher. EVENT_PROGRESS carries an engine::Value holding the overall
    // percentage as a float; the others carry nothing.
    static const std::string EVENT_PROGRESS;
    static const std::string EVENT_FINISHED;
    static const std::string EVENT_ERROR;

    // Starts checking and updating the current pack from the local manifest at `manifestPath`. Every outcome
    // arrives as one of the three events, possibly before this returns: register listeners first.
    void updateAssets(std::string manifestPath);
    // The version of the current pack's local manifest, read when its update starts and again when it ends (the
    // new version once installed); "" before any update and for a pack whose local manifest cannot be read.
    std::string getCurrentPackVersion() const { return _currentPackVersion; }
    // Dispatches EVENT_ERROR once per update, dropping the manager first.
    void dispatchErrorEvent();
    // Drops the asset manager and its listener, recording its local manifest's version. Outside the manager's own
    // events this cancels an update under way, and nothing more is sent for it.
    void killAM();
    void killAMListener();

    ~ResourceManager() override;

private:
    friend class kit::Singlton<ResourceManager>;
    ResourceManager() = default;

    void onAssetsManagerEvent(engine::EventAssetsManager* event);
    // Asks again for the failed assets while the process-wide retries last; reports the error after that.
    void retryOrFail();

    // Holds one reference of its own while kept.
    engine::AssetsManager* _am = nullptr;
    // Owned by the director's event dispatcher while registered.
    engine::EventListenerAssetsManager* _amListener = nullptr;
    std::string _currentPackVersion;
    bool _errorSent = false;
};
