/*
 * Runs the resource manager against a pack in temporary folders and keeps its events for tests to
 * inspect. The constructor copies the shipped assets, starts the engine and then registers one
 * listener per event kind, each appending to the shared `events` list. A test calls ship() before
 * update(), which steps frames until a finish or an error is appended. The file queries read the
 * writable folder afresh on each call, so they show what is on disk at that moment.
 */
#include "PackDevice.h"

#include <chrono>
#include <thread>

#include "FileBytes.h"
#include "engine/assets/Manifest.h"
#include "engine/director/Director.h"
#include "engine/events/EventCustom.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerCustom.h"
#include "engine/files/Value.h"
#include "packs/ResourceManager.h"
#include "progress/Session.h"

namespace fs = std::filesystem;

namespace packtest {

namespace {

bool isManagersOwn(const std::string& relative) {
    // These are compared with the path relative to the pack folder, so a "local.manifest" in a
    // subfolder still counts as a pack file. rfind with position 0 is a prefix test, which takes
    // in everything inside a ".downloading" folder.
    return relative == "local.manifest" || relative == ".downloading.manifest" ||
           relative.rfind(".downloading", 0) == 0;
}

}  // namespace

PackDevice::Files filesUnder(const fs::path& folder) {
    PackDevice::Files files;
    // A pack that was never installed has no folder; it gives an empty map instead of an exception
    // from the iterator.
    if (!fs::is_directory(folder)) return files;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        if (!entry.is_regular_file()) continue;
        // generic_string() uses forward slashes on every platform, so the keys compare equal to
        // manifest ids such as "values/enUS.txt".
        files[fs::relative(entry.path(), folder).generic_string()] = testsupport::fileBytes(entry.path());
    }
    return files;
}

PackDevice::PackDevice(const std::string& pack, const std::vector<std::string>& shipped) : _pack(pack) {
    // Before anything reads them: the language service keeps what it found at its first use.
    for (const std::string& folder : shipped) {
        fs::create_directories(_folders.assets() / folder);
        fs::copy(fs::path(BRIVO_SOURCE_ROOT) / "assets" / folder, _folders.assets() / folder,
                 fs::copy_options::recursive);
    }
    _engine.start();
    Session::getInstance()->currentPack = pack;
    auto* dispatcher = engine::Director::getInstance()->getEventDispatcher();
    auto record = [this](Kind kind) {
        return [this, kind](engine::EventCustom* event) {
            // The version is read while the event is being delivered, because a later update may
            // change it.
            Event seen{kind, 0, ResourceManager::getInstance()->getCurrentPackVersion()};
            // The user data is read as a Value for progress events only; the other two kinds keep
            // percent at 0.
            if (kind == Kind::PROGRESS) seen.percent = static_cast<engine::Value*>(event->getUserData())->asFloat();
            events.push_back(seen);
        };
    };
    _listeners.push_back(dispatcher->addCustomEventListener(ResourceManager::EVENT_PROGRESS, record(Kind::PROGRESS)));
    _listeners.push_back(dispatcher->addCustomEventListener(ResourceManager::EVENT_FINISHED, record(Kind::FINISHED)));
    _listeners.push_back(dispatcher->addCustomEventListener(ResourceManager::EVENT_ERROR, record(Kind::ERROR_EVENT)));
    // The pack loader removes every listener of these events; held here so the removal below stays valid.
    for (auto* listener : _listeners) listener->retain();
}

// The listeners capture `this`, so they have to be off the dispatcher before `events` is
// destroyed.
PackDevice::~PackDevice() {
    // The manager must go while the director that delivers its events still exists.
    ResourceManager::getInstance()->killAMListener();
    ResourceManager::getInstance()->killAM();
    auto* dispatcher = engine::Director::getInstance()->getEventDispatcher();
    for (auto* listener : _listeners) {
        dispatcher->removeEventListener(listener);
        // Balances the retain() in the constructor.
        listener->release();
    }
    _engine.frames(1);
}

void PackDevice::ship(const std::string& baseUrl, const std::string& version) const {
    engine::Manifest manifest;
    manifest.setVersion(version);
    // `baseUrl` must end in '/', since "packs/" is appended to it directly.
    manifest.setPackageUrl(baseUrl + "packs/" + _pack + "/");
    manifest.setRemoteManifestUrl(baseUrl + "packs/" + _pack + ".manifest");
    manifest.setRemoteVersionUrl(baseUrl + "packs/" + _pack + ".version");
    _folders.writeAsset(manifestPath(), manifest.toJson());
}

bool PackDevice::update() {
    // Counted before the call because updateAssets can send an error before it returns; counting
    // afterwards would miss that event and wait out the whole time limit.
    std::size_t before = events.size();
    ResourceManager::getInstance()->updateAssets(manifestPath());
    return stepUntil([&] {
        for (std::size_t i = before; i < events.size(); ++i) {
            // An error ends the update as well as a finish, so true does not mean success; callers
            // check count() for that.
            if (events[i].kind != Kind::PROGRESS) return true;
        }
        return false;
    });
}

int PackDevice::count(Kind kind) const {
    int total = 0;
    for (const auto& event : events) total += event.kind == kind ? 1 : 0;
    return total;
}

PackDevice::Files PackDevice::packFiles() const {
    Files files;
    for (auto& [path, bytes] : filesUnder(storage())) {
        if (!isManagersOwn(path)) files[path] = bytes;
    }
    return files;
}

std::vector<std::string> PackDevice::strayFiles() const {
    std::vector<std::string> stray;
    // The closing slash keeps a sibling apart: with pack "theme02", a file in "packs/theme020/" is
    // still stray.
    const std::string inPack = "packs/" + _pack + "/";
    for (const auto& [path, bytes] : filesUnder(_folders.writable())) {
        // The user defaults live beside the packs; everything else belongs in the pack folder.
        if (path.rfind(inPack, 0) != 0 && path.rfind("UserDefault", 0) != 0) stray.push_back(path);
    }
    return stray;
}

void PackDevice::frame() {
    _engine.frames(1);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

}  // namespace packtest
