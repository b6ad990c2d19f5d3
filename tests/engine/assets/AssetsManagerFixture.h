/*
 * Drives an asset manager through whole updates against a local HTTP server and records the events
 * it sends. A test usually ships or installs a version, publishes another on the server, calls
 * makeManager and then runUpdate, which steps engine frames until an ending event arrives. Events
 * are copied into one list that the waiting code and the query helpers share. That list is not
 * cleared between managers, so the queries cover the whole test, while runUpdate looks only at
 * events from its own start.
 */
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "GameFolders.h"
#include "HeadlessEngine.h"
#include "HttpTestServer.h"
#include "TempDir.h"
#include "engine/assets/AssetsManager.h"
#include "engine/assets/EventAssetsManager.h"
#include "engine/assets/EventListenerAssetsManager.h"
#include "engine/assets/Sha256.h"
#include "engine/director/Director.h"
#include "engine/events/EventDispatcher.h"

namespace assetstest {

using engine::AssetsManager;
using engine::EventAssetsManager;
using engine::EventListenerAssetsManager;
using engine::Manifest;
using Code = EventAssetsManager::EventCode;
namespace fs = std::filesystem;

struct Received {
    Code code;
    std::string assetId;
    float percent;
    std::string message;
};

inline std::string readText(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// Decompress errors are not among these: such an event reports a cause, and waiting goes on until
// a code such as UPDATE_FAILED closes the update.
inline bool endsUpdate(Code code) {
    return code == Code::ERROR_NO_LOCAL_MANIFEST || code == Code::ERROR_DOWNLOAD_MANIFEST ||
           code == Code::ERROR_PARSE_MANIFEST || code == Code::ALREADY_UP_TO_DATE || code == Code::UPDATE_FINISHED ||
           code == Code::UPDATE_FAILED;
}

// The pack "theme02" served from a local HTTP server and a device with the shipped manifest of it.
class AssetsManagerTest : public ::testing::Test {
public:
    using Files = std::map<std::string, std::string>;

protected:
    void SetUp() override {
        engine.start();
        storage = folders.writable().string() + "/packs/theme02/";
    }

    void TearDown() override {
        // The manager and listener go before the engine member is destroyed, and the limits are
        // reset because they are static and would carry over into the next test.
        drop();
        AssetsManager::setLimits({});
    }

    std::string served(const std::string& id) const { return "packs/theme02/" + id; }

    Manifest manifestOf(const std::string& version, const Files& files, const std::set<std::string>& compressed = {}) {
        Manifest manifest;
        manifest.setVersion(version);
        manifest.setPackageUrl(server.url("packs/theme02/"));
        manifest.setRemoteManifestUrl(server.url("packs/theme02.manifest"));
        manifest.setRemoteVersionUrl(server.url("packs/theme02.version"));
        for (const auto& [id, content] : files) {
            // Hash and size come from the very bytes served, so the manifest matches the files.
            // For an archive they describe the zip itself, not its entries.
            manifest.setAsset(id, {engine::Sha256::ofBytes(content), content.size(), compressed.count(id) != 0});
        }
        return manifest;
    }

    // Puts the files, the manifest and the version file of `version` on the server.
    void publish(const std::string& version, const Files& files, const std::set<std::string>& compressed = {}) {
        for (const auto& [id, content] : files) serverRoot.write(served(id), content);
        serverRoot.write("packs/theme02.manifest", manifestOf(version, files, compressed).toJson());
        serverRoot.write("packs/theme02.version", "{\"version\": \"" + version + "\"}");
    }

    void ship(const std::string& version, const Files& files = {}) {
        folders.writeAsset("manifests/theme02.manifest", manifestOf(version, files).toJson());
    }

    // Version 1.0.0 of `files` installed over a shipped 0.0.0, as a first update does.
    void install(const Files& files) {
        ship("0.0.0");
        publish("1.0.0", files);
        makeManager();
        ASSERT_EQ(runUpdate(), Code::UPDATE_FINISHED);
    }

    // The pack's files by relative path, without the asset manager's own.
    Files packFiles() const {
        Files files;
        // The iterator throws when the folder does not exist, so the pack folder has to be there
        // before this is called.
        for (const auto& entry : fs::recursive_directory_iterator(storage)) {
            const std::string relative = fs::relative(entry.path(), storage).generic_string();
            // Searching backwards from position 0 is a prefix test, so everything under
            // .downloading is skipped.
            if (!entry.is_regular_file() || relative == "local.manifest" || relative.rfind(".downloading", 0) == 0) {
                continue;
            }
            files[relative] = readText(entry.path());
        }
        return files;
    }

    AssetsManager* makeManager(const std::string& manifestPath = "manifests/theme02.manifest") {
        drop();
        manager = AssetsManager::create(manifestPath, storage);
        // This reference keeps the manager alive across frames until drop releases it.
        manager->retain();
        listener = EventListenerAssetsManager::create(manager, [this](EventAssetsManager* event) {
            // The event is recorded before the test's own callback runs, so that callback already
            // finds it in `received`.
            received.push_back({event->getEventCode(), event->getAssetId(), event->getPercent(), event->getMessage()});
            if (onEvent) onEvent(event);
        });
        engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(listener, 1);
        return manager;
    }

    void drop() {
        // The listener is removed before the manager it was created for is released. Both pointers
        // are nulled, so a second call does nothing.
        if (listener) engine::Director::getInstance()->getEventDispatcher()->removeEventListener(listener);
        listener = nullptr;
        if (manager) manager->release();
        manager = nullptr;
    }

    // Steps frames, giving the worker a moment in each, until `done` holds; a bounded number of frames.
    template <class Predicate>
    bool stepUntil(Predicate done) {
        // Each round sleeps 2 ms, so giving up takes at least 8 seconds (4000 x 2 ms). The
        // condition is tested once more after the last frame.
        for (int frame = 0; frame < 4000; ++frame) {
            if (done()) return true;
            engine.frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return done();
    }

    // The code that ended the update, after stepping until one arrives.
    Code runUpdate() {
        // Taken before update() so that events sent during the call itself count too.
        std::size_t before = received.size();
        manager->update();
        return awaitEnd(before);
    }

    Code awaitEnd(std::size_t from) {
        bool ended = stepUntil([&] {
            for (std::size_t i = from; i < received.size(); ++i) {
                if (endsUpdate(received[i].code)) return true;
            }
            return false;
        });
        EXPECT_TRUE(ended) << "no event ended the update";
        for (std::size_t i = from; i < received.size(); ++i) {
            if (endsUpdate(received[i].code)) return received[i].code;
        }
        // Reached only on a timeout. Progression does not end an update, so a test comparing this
        // with an ending code fails as well.
        return Code::UPDATE_PROGRESSION;
    }

    // The messages of the events with `code`, one line each.
    std::string messagesOf(Code code) const {
        std::string messages;
        for (const auto& event : received) {
            if (event.code == code) messages += event.message + "\n";
        }
        return messages;
    }

    std::vector<std::string> idsOf(Code code) const {
        std::vector<std::string> ids;
        for (const auto& event : received) {
            if (event.code == code) ids.push_back(event.assetId);
        }
        return ids;
    }

    // The overall figure of the last progress event of a pack asset, checking that it never went back.
    float lastAssetProgress() const {
        // Stays -1 when there was no such event; ids beginning with '@' do not count as pack
        // assets.
        float last = -1;
        for (const auto& event : received) {
            if (event.code != Code::UPDATE_PROGRESSION || event.assetId[0] == '@') continue;
            EXPECT_GE(event.percent, last) << "overall progress never goes back";
            last = event.percent;
        }
        return last;
    }

    // Temp files of bodies still coming in or dropped, as opposed to whole, verified files waiting to be installed.
    bool hasPartFiles() const {
        fs::path folder = fs::path(storage) / ".downloading";
        if (!fs::exists(folder)) return false;
        for (const auto& entry : fs::recursive_directory_iterator(folder)) {
            if (entry.path().filename().string().rfind("part-", 0) == 0) return true;
        }
        return false;
    }

    bool isStaged(const std::string& id) const { return fs::exists(storage + ".downloading/files/" + id); }

    testsupport::GameFolders folders;
    testsupport::HeadlessEngine engine;
    // The root must be declared before the server, which takes its path on construction;
    // destruction runs in reverse, so the server goes first.
    testsupport::TempDir serverRoot;
    testsupport::HttpTestServer server{serverRoot.path()};
    std::string storage;
    AssetsManager* manager = nullptr;
    EventListenerAssetsManager* listener = nullptr;
    std::vector<Received> received;
    std::function<void(EventAssetsManager*)> onEvent;
};

}  // namespace assetstest
