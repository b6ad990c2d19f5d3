/*
 * Builds the level-complete popup from its scene file, puts it on top of the given scene and
 * starts the sound and music. The home button and the device back key both end in `leave()`, where
 * one flag lets a single exit through. The download button stays on the popup and opens an address
 * read from the config at each press.
 */
#include "lexilink/screens/VictoryPopup.h"

#include <pugixml.hpp>

#include "content/XmlFile.h"
#include "engine/base/Create.h"
#include "engine/base/Log.h"
#include "engine/nodes/Scene.h"
#include "engine/system/UrlOpener.h"
#include "kit/Audio.h"
#include "lexilink/screens/ChallengeAssets.h"
#include "lexilink/screens/ChallengeExit.h"
#include "ui/KeyReleases.h"
#include "ui/ScreenNodes.h"

namespace lexiLink {

namespace {
// Above the board, the wheel and the scene file's own nodes.
constexpr int POPUP_Z = 100;
constexpr const char* DOWNLOAD_PATH = "menu/downloadAndroid";
}  // namespace

VictoryPopup::VictoryPopup() : _nodes(*this, ChallengeAssets::VICTORY_POPUP) {}

VictoryPopup* VictoryPopup::create(engine::Scene* scene) {
    auto* popup = new VictoryPopup();
    return engine::autoreleaseIfInitialised(popup, popup->init(scene));
}

bool VictoryPopup::init(engine::Scene* scene) {
    if (!Node::init() || !NodeExt::init()) return false;
    leaving = false;
    load(ChallengeAssets::VICTORY_POPUP);
    // With a null scene the popup is still built, but has no parent.
    if (scene != nullptr) scene->addChild(this, POPUP_Z);
    registerBackKey();
    runEvent("onInit");
    kit::Audio::playFx(ChallengeAssets::CONGRATS_SOUND);
    kit::Audio::playBG(ChallengeAssets::THEME_MUSIC);
    // Comes after `load()`, which brings in the node this makes visible.
    showDownloadLink();
    return true;
}

void VictoryPopup::registerBackKey() {
    listenToKeyReleases(this, [this](engine::EventKeyboard::KeyCode key, engine::Event*) {
        if (key == engine::EventKeyboard::KeyCode::KEY_BACK) leave();
    });
}

void VictoryPopup::showDownloadLink() {
    _nodes.setVisible(DOWNLOAD_PATH, true);
}

kit::MenuCallback VictoryPopup::get_callback_by_description(const std::string& text) {
    if (text == "cb_back") {
        return [this](engine::Ref*) {
            kit::Audio::playFx(ChallengeAssets::KEY_PRESS_SOUND);
            leave();
        };
    }
    if (text == "cb_download") {
        return [](engine::Ref*) {
            kit::Audio::playFx(ChallengeAssets::KEY_PRESS_SOUND);
            openSisterGameStore();
        };
    }
    return nullptr;
}

void VictoryPopup::leave() {
    // A back key press after the home button stops here, so `toHome()` runs once.
    if (leaving) return;
    leaving = true;
    ChallengeExit::toHome();
}

void VictoryPopup::openSisterGameStore() {
    pugi::xml_document config;
    XmlFile::load(ChallengeAssets::CONFIG, config);
    // In pugixml a missing element or attribute reads as "", so the one check below covers a
    // missing `config`, `sisterGame` or `storeUrl`.
    const std::string url = config.child("config").child("sisterGame").attribute("storeUrl").value();
    if (url.empty()) {
        engine::log("%s: no sisterGame storeUrl", ChallengeAssets::CONFIG);
        return;
    }
    engine::UrlOpener::openUrl(url);
}

}  // namespace lexiLink
