/*
 * Takes a visit from the pack check to the levels scene as a chain of delayed steps. Entering the
 * scene starts the check, whose events lead either to the connection message or to reading the
 * pack's resource list and configuration. The sheets are then loaded by a child layer, and its
 * completion callback opens the levels. The object outlives its visits, so init resets the flags
 * and the visible parts, while the event listeners are dropped as soon as an outcome is known.
 * Progress text waits in a string that update moves to the label.
 */
#include "packs/LoaderPackScene.h"

#include <cstdio>
#include <utility>

#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Log.h"
#include "engine/base/RandomEngine.h"
#include "engine/director/Director.h"
#include "engine/events/EventCustom.h"
#include "engine/events/EventDispatcher.h"
#include "engine/files/FileUtils.h"
#include "engine/files/Value.h"
#include "engine/label/Label.h"
#include "engine/menu/Menu.h"
#include "engine/menu/MenuItem.h"
#include "engine/sprites/Sprite.h"
#include "engine/textures/TextureCache.h"
#include "kit/Audio.h"
#include "kit/ImageManager.h"
#include "kit/ResolutionSuffix.h"
#include "kit/SceneLoader.h"
#include "packs/ResourceManager.h"
#include "progress/Session.h"
#include "scenes/KeptScreen.h"
#include "scenes/KeyReleases.h"
#include "scenes/LevelsScene.h"
#include "scenes/LoaderLayer.h"
#include "scenes/LoaderScene.h"
#include "scenes/ScreenBackground.h"
#include "scenes/ScreenSprites.h"
#include "shell/Language.h"
#include "shell/PackConfig.h"

LoaderPackScene* LoaderPackScene::instance = nullptr;

namespace {
const char* const LOADER_LAYER_NAME = "loaderLayer";
const char* const BUTTONS_SHEET = "my assets/common/btns";
const char* const BUTTONS_ATLAS = "btns-images";
// The one backdrop the file's yellow button stands out on.
constexpr int BLUE_BACKDROP = 1;

std::string localized(const std::string& key) {
    return Language::getInstance()->string(key);
}

std::string packFolder() {
    return "packs/" + Session::getInstance()->currentPack + "/";
}
}  // namespace

LoaderPackScene* LoaderPackScene::getInstance() {
    return keptScreen(instance);
}

// The dispatcher's callbacks hold a bare pointer to this scene, so they must go before it does.
LoaderPackScene::~LoaderPackScene() {
    removeAllListeners();
    if (instance == this) instance = nullptr;
}

// Makes the parts that stay from visit to visit: backdrop, label and key listener. It has to run
// before the first init, because showProgressParts uses the label without a null check.
bool LoaderPackScene::construct() {
    if (!Scene::init() || !NodeExt::init()) return false;
    setName("LoaderScene");
    illustration = engine::RandomEngine::intInRange(1, 3);
    addBackground();
    addStatusLabel();
    // Only the connection message answers the back key: a download under way is not abandoned by it.
    listenToKeyReleases(this, [this](engine::EventKeyboard::KeyCode key, engine::Event*) {
        if (key == engine::EventKeyboard::KeyCode::KEY_BACK && errorShown) goHome();
    });
    return true;
}

void LoaderPackScene::addBackground() {
    engine::Size design = engine::Director::getInstance()->getWinSize();
    engine::Sprite* barBack =
        createScreenSprite("my assets/images/progressBarBg" + kit::getResolutionSuffix() + ".png");
    barBack->setPosition(design.width * 0.5f, design.height * 0.5f + 20);
    barBack->setScale(1.3f);
    barBack->setName(BAR_NAME);
    addLoaderBackdrop(this, illustration, barBack);
}

void LoaderPackScene::addStatusLabel() {
    engine::Size design = engine::Director::getInstance()->getWinSize();
    statusLabel = engine::Label::createWithBMFont(kit::withResolutionSuffix("my assets/fonts/bebasneue.fnt"),
                                                  localized("#verifying#"), engine::TextHAlignment::LEFT);
    statusLabel->setAnchorPoint({0.5f, 0.5f});
    statusLabel->setPosition(design.width * 0.5f, design.height * 0.5f - 10);
    statusLabel->setScale(0.75f);
    addChild(statusLabel);
}

bool LoaderPackScene::init() {
    if (!Scene::init()) return false;
    loadingShown = false;
    errorShown = false;
    progressEntryPending = false;
    showProgressParts(true);
    setStatus(localized("#verifying#"));
    // The atlases reserved by createLoading on the previous visit are given up here, before the
    // texture cache is emptied, so two packs' sheets need not be held together.
    kit::ImageManager::getInstance()->unloadAllReserved();
    engine::TextureCache::getInstance().removeAllTextures();
    return true;
}

void LoaderPackScene::onEnter() {
    Scene::onEnter();
    // Without the per-frame update, the percentages stored by onProgress would not reach the
    // label.
    scheduleUpdate();
    runAction(engine::Sequence::create(
        {engine::DelayTime::create(WAIT_BEFORE_CHECK), engine::CallFunc::create([this] { checkPackUpdate(); })}));
}

void LoaderPackScene::update(float) {
    if (pendingProgress.empty()) return;
    statusLabel->setString(pendingProgress);
    pendingProgress.clear();
}

void LoaderPackScene::checkPackUpdate() {
    // Downloaded files under the writable path hide the shipped ones of the same name.
    engine::FileUtils::getInstance()->setSearchPaths({engine::FileUtils::getInstance()->getWritablePath()});
    // Must precede updateAssets: when the local manifest cannot be loaded, that call dispatches
    // EVENT_ERROR before it returns, and the event would find no listener.
    addListeners();
    ResourceManager::getInstance()->updateAssets("manifests/" + Session::getInstance()->currentPack + ".manifest");
}

void LoaderPackScene::addListeners() {
    // A visit left before its update ended must not leave its listeners behind for the next.
    removeAllListeners();
    engine::EventDispatcher* dispatcher = engine::Director::getInstance()->getEventDispatcher();
    dispatcher->addCustomEventListener(ResourceManager::EVENT_PROGRESS, [this](engine::EventCustom* event) {
        // The value belongs to the sender and lasts only for the dispatch, so the figure is read
        // out at once and the pointer is not kept.
        if (auto* percent = static_cast<engine::Value*>(event->getUserData())) onProgress(percent->asFloat());
    });
    dispatcher->addCustomEventListener(ResourceManager::EVENT_FINISHED, [this](engine::EventCustom*) {
        // Set on this path only. A pack opened from the device after a failed update goes through
        // the same loading but gets no new progress entry.
        progressEntryPending = true;
        onPackUpdateFinished();
    });
    dispatcher->addCustomEventListener(ResourceManager::EVENT_ERROR, [this](engine::EventCustom*) {
        const std::string version = ResourceManager::getInstance()->getCurrentPackVersion();
        // A failed update is fatal only without a usable local version: "1.0.2" goes on to load
        // what the device has, while an empty version or "0.0.0" brings up the connection message.
        if (version.empty() || version == "0.0.0") {
            onError();
        } else {
            onPackUpdateFinished();
        }
    });
}

// Only stores the text; the label is left to update. With 42.5 the stored text ends in "42.50%",
// and a later figure in the same frame replaces it.
void LoaderPackScene::onProgress(float percent) {
    char figure[32];
    std::snprintf(figure, sizeof figure, "%.2f", percent);
    pendingProgress = localized("#downloading#") + ": " + figure + "%";
}

void LoaderPackScene::setStatus(const std::string& text) {
    // A percentage still waiting would be written over the new text by the next update, so it is
    // discarded first.
    pendingProgress.clear();
    if (statusLabel != nullptr) statusLabel->setString(text);
}

void LoaderPackScene::onPackUpdateFinished() {
    // The outcome is settled, so no later event may start a second load during the delay.
    removeAllListeners();
    runAction(
        engine::Sequence::create({engine::DelayTime::create(WAIT_BEFORE_LOADING), engine::CallFunc::create([this] {
                                      // Loading the list reaches loadXmlEntity, which fills
                                      // resourceGroups. It must therefore come before
                                      // createLoading, which looks up the "images" group there.
                                      load(packFolder() + "resources.xml");
                                      PackConfig::getInstance()->loadWithCurrentPack();
                                      // After the reload: before it, a pack just downloaded for the first time
                                      // would get the previous pack's question count as its total.
                                      if (progressEntryPending) Session::getInstance()->initializeNewPackWithCurrent();
                                      progressEntryPending = false;
                                      createLoading();
                                  })}));
}

bool LoaderPackScene::loadXmlEntity(const std::string& name, const pugi::xml_node& element) {
    // Only the resource list is handled here; other elements keep the base class's treatment. Each
    // path is passed through the language strings as the groups are read.
    if (name != "resources") return NodeExt::loadXmlEntity(name, element);
    readResourceGroups(element, resourceGroups,
                       [](const std::string& path) { return Language::getInstance()->string(path); });
    return true;
}

void LoaderPackScene::createLoading() {
    // A bar left by an earlier visit goes before this visit's.
    if (engine::Node* old = getChildByName(LOADER_LAYER_NAME)) old->removeFromParent();
    LoaderLayer* layer = LoaderLayer::create({}, [this] { onLoadingFinished(); });
    layer->setName(LOADER_LAYER_NAME);
    setStatus(localized("#loading#"));
    auto images = resourceGroups.find("images");
    // A list without an "images" group is no error: the layer then starts with no sheets added
    // here.
    if (images != resourceGroups.end()) {
        layer->addPlists(images->second);
        kit::ImageManager* manager = kit::ImageManager::getInstance();
        for (const auto& sheet : images->second) {
            // An atlas already loaded under this name is dropped first, since the update may have
            // replaced its files. The reservation is what lets the next visit's init unload it
            // again.
            manager->unloadAtlas(sheet.second);
            manager->reserveAtlasForUnload(sheet.second);
        }
    }
    addChild(layer, 999);
    // Started last, because onLoadingFinished finds the layer by name among the children, so it
    // must already be attached when loading ends.
    layer->loadCurrentTexture();
}

void LoaderPackScene::onLoadingFinished() {
    // The layer is removed and the text changed once per visit; init lowers the flag for the next
    // one.
    if (!loadingShown) {
        if (engine::Node* layer = getChildByName(LOADER_LAYER_NAME)) {
            layer->setPosition(-100, -100);
            layer->removeFromParent();
        }
        setStatus(localized("#opening#"));
        loadingShown = true;
    }
    runAction(engine::Sequence::create(
        {engine::DelayTime::create(WAIT_BEFORE_NEXT_SCENE), engine::CallFunc::create([this] { callNextScene(); })}));
}

void LoaderPackScene::callNextScene() {
    engine::Scene* levels = LevelsScene::createScene();
    if (levels == nullptr) {
        engine::log("LoaderPackScene: the levels of [%s] could not be built", packFolder().c_str());
        return;
    }
    engine::Director::getInstance()->replaceScene(levels);
}

void LoaderPackScene::onError() {
    removeAllListeners();
    // showBackButton and matchButtonToBackdrop take their frames from this atlas by its
    // "btns-images" prefix, so it is loaded before either runs.
    kit::ImageManager::getInstance()->loadAtlas(kit::withResolutionSuffix(std::string(BUTTONS_SHEET) + ".plist"),
                                                BUTTONS_ATLAS);
    showProgressParts(false);
    setStatus(localized("#can't connect to server#") + "\r\n" + localized("#check your internet#"));
    errorShown = true;
    showBackButton();
}

// Looks the parts up by name and skips one that is absent. onError hides them and the next init
// brings them back, as the same nodes serve every visit.
void LoaderPackScene::showProgressParts(bool shown) {
    if (engine::Node* bar = getChildByName(BAR_NAME)) bar->setVisible(shown);
    if (engine::Node* art = getChildByName(LOADER_ILLUSTRATION_NAME)) art->setVisible(shown);
    // The progress texts are one line; the connection message's two lines read as one centred block.
    statusLabel->setHorizontalAlignment(shown ? engine::TextHAlignment::LEFT : engine::TextHAlignment::CENTER);
}

void LoaderPackScene::showBackButton() {
    auto* menu = engine::Menu::create();
    // goHome removes the menu by this name; otherwise a second failed visit would stack another
    // menu on the kept scene.
    menu->setName("menu");
    menu->setPosition(173, 296);
    addChild(menu);
    kit::SceneLoader loader(this);
    // The cast gives null both for a file that yields no node and for one whose root is not a menu
    // item, so one check covers both.
    auto* back = dynamic_cast<engine::MenuItem*>(loader.loadNode(BUTTON_FILE));
    if (back == nullptr) {
        // The way back must work even without its button file: the device back key leads home too.
        engine::log("LoaderPackScene: cannot load the back button [%s]", BUTTON_FILE);
        return;
    }
    back->setCallback([this](engine::Ref*) {
        kit::Audio::playFx("keyPress");
        goHome();
    });
    menu->addChild(back);
    matchButtonToBackdrop(back);
    if (auto* icon = dynamic_cast<engine::Sprite*>(back->getChildByName("icon"))) {
        icon->setSpriteFrame(
            kit::ImageManager::getInstance()->getSpriteFrame(std::string(BUTTONS_ATLAS) + "::btn-back-normal.png"));
    }
}

// Swaps the two faces of the button for blue ones, except on backdrop 1. On backdrop 2, the child
// "normal" gets btn-square-blue-normal.png and the child "selected" gets
// btn-square-blue-pressed.png.
void LoaderPackScene::matchButtonToBackdrop(engine::MenuItem* back) {
    // The file's yellow button would vanish on the yellow backdrop and blur on the orange one.
    if (illustration == BLUE_BACKDROP) return;
    const std::pair<const char*, const char*> faces[] = {{"normal", "normal"}, {"selected", "pressed"}};
    for (const auto& [child, state] : faces) {
        auto* face = dynamic_cast<engine::Sprite*>(back->getChildByName(child));
        engine::SpriteFrame* frame = kit::ImageManager::getInstance()->getSpriteFrame(
            std::string(BUTTONS_ATLAS) + "::btn-square-blue-" + state + ".png");
        // If the child or the frame is missing, that face keeps the picture from the button file.
        if (face && frame) face->setSpriteFrame(frame);
    }
}

void LoaderPackScene::goHome() {
    // Lowered first, so a further release of the back key no longer passes the check in the key
    // listener.
    errorShown = false;
    removeChildByName("menu");
    LoaderScene::show(LoaderScene::FORWARD_HOME);
}

// Removes by event name, not by owner: a listener that other code adds for these three events goes
// too. Calling it with none registered is part of normal use, as addListeners does so on a first
// visit.
void LoaderPackScene::removeAllListeners() {
    engine::EventDispatcher* dispatcher = engine::Director::getInstance()->getEventDispatcher();
    dispatcher->removeCustomEventListeners(ResourceManager::EVENT_PROGRESS);
    dispatcher->removeCustomEventListeners(ResourceManager::EVENT_FINISHED);
    dispatcher->removeCustomEventListeners(ResourceManager::EVENT_ERROR);
}
