#pragma once

#include <chrono>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "GameFolders.h"
#include "HeadlessEngine.h"

namespace engine {
class EventListenerCustom;
}

namespace packtest {

// A device for one pack: the engine stepped headless, a fresh asset root with the pack's shipped manifest and a
// writable folder, `currentPack` set, and a record of the resource manager's three events.
class PackDevice {
public:
    enum class Kind { PROGRESS, FINISHED, ERROR_EVENT };
    struct Event {
        Kind kind;
        float percent = 0;
        // ResourceManager::getCurrentPackVersion() when the event arrived.
        std::string version;
    };
    using Files = std::map<std::string, std::string>;

    // `shipped` names folders of the game's assets to copy into the asset root first (texts, fonts, buttons).
    explicit PackDevice(const std::string& pack, const std::vector<std::string>& shipped = {});
    ~PackDevice();

    // Ships "manifests/PACK.manifest" at `version` with no files, naming `baseUrl` + "packs/PACK".
    void ship(const std::string& baseUrl, const std::string& version = "0.0.0") const;
    // Starts an update and steps until it ends (bounded); false when neither event came.
    bool update();
    // Steps frames, giving the workers time, until `done` holds or about 20 s have passed.
    template <class Predicate>
    bool stepUntil(Predicate done);
    bool ended() const { return count(Kind::FINISHED) + count(Kind::ERROR_EVENT) > 0; }
    int count(Kind kind) const;

    std::string manifestPath() const { return "manifests/" + _pack + ".manifest"; }
    std::filesystem::path storage() const { return _folders.writable() / "packs" / _pack; }
    // The pack's files on the device by relative path, without the asset manager's own.
    Files packFiles() const;
    // Every file under the writable folder that is not in the pack folder.
    std::vector<std::string> strayFiles() const;
    const testsupport::GameFolders& folders() const { return _folders; }
    testsupport::HeadlessEngine& engine() { return _engine; }

    std::vector<Event> events;

private:
    void frame();

    std::string _pack;
    testsupport::GameFolders _folders;
    testsupport::HeadlessEngine _engine;
    std::vector<engine::EventListenerCustom*> _listeners;
};

// Every regular file under `folder` by its relative path.
PackDevice::Files filesUnder(const std::filesystem::path& folder);

template <class Predicate>
bool PackDevice::stepUntil(Predicate done) {
    // Only a guard against a hang: under a 32-bit ARM emulator beside seven other tests on a busy machine, 40 s of
    // game time took more than two minutes.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(600);
    while (std::chrono::steady_clock::now() < deadline) {
        if (done()) return true;
        frame();
    }
    return done();
}

}  // namespace packtest
