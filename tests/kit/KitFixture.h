/*
 * Gives the kit tests a running engine without a window or sound device, together with a screen
 * that records what the kit asks of it. The fixture points the file system at the kit's assets and
 * at a temporary folder, then installs an audio backend whose records can be read back. A test
 * usually calls startScreen, loads a scene file into the screen and compares the recorded lists,
 * the log or played(). The destructor resets the shared engine services so that the next test sets
 * them up anew.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HeadlessEngine.h"
#include "LogCapture.h"
#include "TempDir.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/HeadlessAudioBackend.h"
#include "engine/files/FileUtils.h"
#include "engine/nodes/Scene.h"
#include "engine/storage/UserDefault.h"
#include "kit/EffectsHooks.h"
#include "kit/NodeExt.h"

namespace kittest {

// A screen as the game writes one: a scene that is also a kit node, recording what the kit asks of it.
class ProbeScreen : public engine::Scene, public kit::NodeExt {
public:
    // Both bases have an init of their own, so each is called by its qualified name. After
    // autorelease the caller owns no reference and has to retain the screen or hand it to the
    // engine to keep it.
    static ProbeScreen* create() {
        auto* screen = new ProbeScreen();
        screen->Scene::init();
        screen->NodeExt::init();
        screen->autorelease();
        return screen;
    }

    // Returning true claims the element for the screen, and false leaves it to the loader. The tag
    // is recorded before that choice, so offered also lists the unclaimed ones.
    bool loadXmlEntity(const std::string& tag, const pugi::xml_node& element) override {
        offered.push_back(tag);
        if (tag == "params") {
            for (pugi::xml_node param : element.children()) {
                params.emplace_back(param.attribute("name").value(), param.attribute("value").value());
            }
            return true;
        }
        if (tag == "resources") {
            resourceGroups.push_back(element.first_child().attribute("name").value());
            return true;
        }
        return tag == claimedTag;
    }

    kit::MenuCallback get_callback_by_description(const std::string& text) override {
        askedCallbacks.push_back(text);
        if (text == "unknown") return nullptr;
        // The callback captures this, so it must not be called after the screen is gone.
        return [this, text](engine::Ref*) { pressed.push_back(text); };
    }

    std::vector<std::string> offered;
    std::vector<std::pair<std::string, std::string>> params;
    std::vector<std::string> resourceGroups;
    std::vector<std::string> askedCallbacks;
    std::vector<std::string> pressed;
    std::string claimedTag;
};

// The headless engine on the kit's fixtures, a writable folder of its own and a recording audio backend.
class KitFixture : public ::testing::Test {
protected:
    KitFixture() {
        engine::FileUtils::getInstance()->setAssetRootPath(BRIVO_FIXTURES);
        engine::FileUtils::getInstance()->setWritablePath(writable.path().string());
        auto owned = std::make_unique<engine::HeadlessAudioBackend>();
        // Taken before the move, because ownership passes to AudioEngine on the next line.
        audio = owned.get();
        engine::AudioEngine::setBackend(std::move(owned));
    }
    ~KitFixture() override {
        // Hooks may hold the finished test's locals.
        kit::setEffectsHooks({}, {});
        kit::setEffectsNodeMakers({}, {});
        // This body runs before the members are destroyed, so the temporary folder and the
        // headless engine still exist while these services shut down.
        engine::AudioEngine::end();
        engine::UserDefault::destroyInstance();
        engine::FileUtils::destroyInstance();
    }

    ProbeScreen* startScreen() {
        ProbeScreen* screen = ProbeScreen::create();
        headless.start(screen);
        return screen;
    }

    // The file names played so far, relative to the asset root.
    std::vector<std::string> played() const {
        std::vector<std::string> names;
        std::string root = std::string(BRIVO_FIXTURES) + "/";
        for (const auto& record : audio->records()) {
            // The backend records other calls as well; only starts of playback count here.
            if (record.call != engine::HeadlessAudioBackend::Call::PLAY) continue;
            names.push_back(record.path.rfind(root, 0) == 0 ? record.path.substr(root.size()) : record.path);
        }
        return names;
    }

    testsupport::TempDir writable;
    testsupport::HeadlessEngine headless;
    testsupport::LogCapture log;
    engine::HeadlessAudioBackend* audio = nullptr;
};

}  // namespace kittest
