#include "packs/screens/LoaderPackScene.h"

#include <algorithm>
#include <cstdio>
#include <limits>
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
#include "kit/Audio.h"
#include "kit/ImageManager.h"
#include "kit/ResolutionSuffix.h"
#include "kit/SceneLoader.h"
#include "packs/ResourceManager.h"
#include "progress/PackConfig.h"
#include "progress/Session.h"
#include "shell/Language.h"
#include "ui/KeptScreen.h"
#include "ui/KeyReleases.h"
#include "ui/LoaderLayer.h"
#include "ui/Navigation.h"
#include "ui/ScreenBackground.h"
#include "ui/ScreenSprites.h"

LoaderPackScene* LoaderPackScene::instance = nullptr;

namespace {
const char* const LOADER_LAYER_NAME = "loaderLayer";
const char* const MENU_NAME = "menu";
const char* const BUTTONS_SHEET = "my assets/common/btns";
const char* const BUTTONS_ATLAS = "btns-images";
// The one backdrop the file's yellow button stands out on.
constexpr int BLUE_BACKDROP = 1;
// How much longer than the slowest pace seen so far an installed pack's download may go quiet.
constexpr float SILENCE_SLACK = 3;
// The fill image draws its first 130 of 150 points; inside the track's 126-point slot it leaves 2 on each side.
constexpr float BAR_FILL_DRAWN_WIDTH = 130;
constexpr float BAR_FILL_HEIGHT = 15;
constexpr float BAR_FILL_SCALE = 122.0f / 130;
constexpr float BAR_FILL_LEFT = 4;
// The connection message and its button, centred as one block.
constexpr float MESSAGE_ABOVE_CENTRE = 22;
constexpr float BUTTON_BELOW_CENTRE = 18;
// The back button while the pack is checked or downloaded: the store's place and size.
const engine::Vec2 CORNER_BUTTON_INSET{22, 18};
constexpr float CORNER_BUTTON_SCALE = 0.8f;

std::string localized(const std::string& key) {
    return Language::getInstance()->string(key);
}

std::string packFolder() {
    return "packs/" + Session::getInstance()->currentPack + "/";
}

// "" or "0.0.0": the shipped manifest of a pack with nothing on the device yet.
bool hasVersionOnDevice() {
    const std::string version = ResourceManager::getInstance()->getCurrentPackVersion();
    return !version.empty() && version != "0.0.0";
}
}  // namespace

LoaderPackScene* LoaderPackScene::getInstance() {
    return keptScreen(instance);
}

LoaderPackScene::~LoaderPackScene() {
    removeAllListeners();
    if (instance == this) instance = nullptr;
}

bool LoaderPackScene::construct() {
    if (!Scene::init() || !NodeExt::init()) return false;
    setName("LoaderScene");
    illustration = engine::RandomEngine::intInRange(1, 3);
    addBackground();
    addStatusLabel();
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
    addBarFill();
}

void LoaderPackScene::addBarFill() {
    engine::Node* bar = getChildByName(BAR_NAME);
    engine::Sprite* fill = createScreenSprite("my assets/images/progressBar2" + kit::getResolutionSuffix() + ".png");
    // The fill's drawn part sits inside the track with 2 points to spare on each side.
    fill->setAnchorPoint({0, 0.5f});
    fill->setPosition(BAR_FILL_LEFT, bar->getContentSize().height / 2);
    fill->setScale(BAR_FILL_SCALE);
    fill->setName(BAR_FILL_NAME);
    bar->addChild(fill);
}

void LoaderPackScene::addStatusLabel() {
    statusLabel = engine::Label::createWithBMFont(kit::withResolutionSuffix("my assets/fonts/bebasneue.fnt"),
                                                  localized("#verifying#"), engine::TextHAlignment::LEFT);
    statusLabel->setAnchorPoint({0.5f, 0.5f});
    statusLabel->setScale(0.75f);
    addChild(statusLabel);
}

bool LoaderPackScene::init() {
    if (!Scene::init()) return false;
    endVisit();
    loadingShown = false;
    leaving = false;
    progressEntryPending = false;
    showProgressParts(true);
    setStatus(localized("#verifying#"));
    LoaderLayer::dropEarlierScreens();
    showBackButton();
    return true;
}

void LoaderPackScene::onEnter() {
    Scene::onEnter();
    // Made anew for every visit: the kept scene may outlive the director, and so the dispatcher, of an earlier one.
    engine::Director::getInstance()->getEventDispatcher()->removeEventListenersForTarget(this);
    listenToKeyReleases(this, [this](engine::EventKeyboard::KeyCode key, engine::Event*) {
        if (key == engine::EventKeyboard::KeyCode::KEY_BACK) goHome();
    });
    scheduleUpdate();
    runAction(engine::Sequence::create(
        {engine::DelayTime::create(WAIT_BEFORE_CHECK), engine::CallFunc::create([this] { checkPackUpdate(); })}));
}

void LoaderPackScene::onExitTransitionDidStart() {
    Scene::onExitTransitionDidStart();
    endVisit();
}

void LoaderPackScene::endVisit() {
    stopAllActions();
    stopWatchingUpdate();
    // Cancelled: a visit that is over must not finish its update under the next one, nor change the pack's files
    // while another screen reads them. An install already decided completes first, so the pack stays whole.
    ResourceManager::getInstance()->killAM();
    pendingProgress.clear();
    // A pack without a resource list must not load the sheets of the pack shown before.
    resourceGroups.clear();
    removeChildByName(LOADER_LAYER_NAME);
    removeChildByName(MENU_NAME);
}

void LoaderPackScene::update(float dt) {
    showPendingProgress();
    watchForSilence(dt);
}

void LoaderPackScene::showPendingProgress() {
    if (pendingProgress.empty()) return;
    statusLabel->setString(pendingProgress);
    setBarFill(pendingPercent);
    pendingProgress.clear();
}

void LoaderPackScene::checkPackUpdate() {
    // Downloaded files under the writable path hide the shipped ones of the same name.
    engine::FileUtils::getInstance()->setSearchPaths({engine::FileUtils::getInstance()->getWritablePath()});
    addListeners();
    ResourceManager::getInstance()->updateAssets("manifests/" + Session::getInstance()->currentPack + ".manifest");
    // Only now is the recorded version this pack's.
    versionOnDevice = hasVersionOnDevice();
}

void LoaderPackScene::watchForSilence(float dt) {
    if (!watchingUpdate) return;
    silentFor += dt;
    if (silentFor <= allowedSilence()) return;
    engine::log("LoaderPackScene: the update of [%s] sent nothing for %.1f s; giving it up", packFolder().c_str(),
                silentFor);
    stopWatchingUpdate();
    ResourceManager::getInstance()->killAM();
    onUpdateFailed();
}

float LoaderPackScene::allowedSilence() const {
    if (!progressSeen) return versionOnDevice ? SILENCE_INSTALLED : CHECK_DEADLINE_FIRST_INSTALL;
    // A first install has nothing else to open: its download runs under the asset manager's own limits.
    if (!versionOnDevice) return std::numeric_limits<float>::infinity();
    // Downloads report each whole percent, far apart on a slow link: room for that pace, not for a stop.
    return std::max(SILENCE_INSTALLED, SILENCE_SLACK * longestGap);
}

void LoaderPackScene::addListeners() {
    removeAllListeners();
    watchingUpdate = true;
    progressSeen = false;
    silentFor = 0;
    longestGap = 0;
    engine::EventDispatcher* dispatcher = engine::Director::getInstance()->getEventDispatcher();
    dispatcher->addCustomEventListener(ResourceManager::EVENT_PROGRESS, [this](engine::EventCustom* event) {
        if (auto* percent = static_cast<engine::Value*>(event->getUserData())) onProgress(percent->asFloat());
    });
    dispatcher->addCustomEventListener(ResourceManager::EVENT_FINISHED, [this](engine::EventCustom*) {
        progressEntryPending = true;
        onPackUpdateFinished();
    });
    dispatcher->addCustomEventListener(ResourceManager::EVENT_ERROR,
                                       [this](engine::EventCustom*) { onUpdateFailed(); });
}

void LoaderPackScene::stopWatchingUpdate() {
    watchingUpdate = false;
    removeAllListeners();
}

void LoaderPackScene::onUpdateFailed() {
    if (hasVersionOnDevice()) {
        // The pack has content on the device and opens without the update; no progress entry on this path.
        onPackUpdateFinished();
    } else {
        onError();
    }
}

void LoaderPackScene::onProgress(float percent) {
    if (progressSeen) longestGap = std::max(longestGap, silentFor);
    progressSeen = true;
    silentFor = 0;
    char figure[32];
    std::snprintf(figure, sizeof figure, "%.2f", percent);
    pendingProgress = localized("#downloading#") + ": " + figure + "%";
    pendingPercent = percent;
}

void LoaderPackScene::setStatus(const std::string& text) {
    pendingProgress.clear();
    if (statusLabel != nullptr) statusLabel->setString(text);
}

void LoaderPackScene::setBarFill(float percent) {
    engine::Node* bar = getChildByName(BAR_NAME);
    auto* fill = bar ? dynamic_cast<engine::Sprite*>(bar->getChildByName(BAR_FILL_NAME)) : nullptr;
    if (fill == nullptr) return;
    const float share = std::clamp(percent, 0.0f, 100.0f) / 100;
    fill->setTextureRect({0, 0, share * BAR_FILL_DRAWN_WIDTH, BAR_FILL_HEIGHT});
}

void LoaderPackScene::onPackUpdateFinished() {
    stopWatchingUpdate();
    runAction(
        engine::Sequence::create({engine::DelayTime::create(WAIT_BEFORE_LOADING), engine::CallFunc::create([this] {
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
    if (name != "resources") return NodeExt::loadXmlEntity(name, element);
    readResourceGroups(element, resourceGroups,
                       [](const std::string& path) { return Language::getInstance()->string(path); });
    return true;
}

void LoaderPackScene::createLoading() {
    LoaderLayer* layer = LoaderLayer::create({}, [this] { onLoadingFinished(); });
    layer->setName(LOADER_LAYER_NAME);
    setStatus(localized("#loading#"));
    layer->addImageGroup(resourceGroups);
    addChild(layer, 999);
    layer->loadCurrentTexture();
}

void LoaderPackScene::onLoadingFinished() {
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
    if (!navigation().showLevels(0)) {
        engine::log("LoaderPackScene: the levels of [%s] could not be built", packFolder().c_str());
    }
}

void LoaderPackScene::onError() {
    stopWatchingUpdate();
    showProgressParts(false);
    setStatus(localized("#can't connect to server#") + "\r\n" + localized("#check your internet#"));
    placeBackButton(true);
}

void LoaderPackScene::showProgressParts(bool shown) {
    engine::Size design = engine::Director::getInstance()->getWinSize();
    if (engine::Node* bar = getChildByName(BAR_NAME)) bar->setVisible(shown);
    if (engine::Node* art = getChildByName(LOADER_ILLUSTRATION_NAME)) art->setVisible(shown);
    setBarFill(0);
    // The progress texts are one line under the bar; the connection message's two lines read as one centred
    // block over the way back.
    statusLabel->setHorizontalAlignment(shown ? engine::TextHAlignment::LEFT : engine::TextHAlignment::CENTER);
    statusLabel->setPosition(design.width * 0.5f, design.height * 0.5f + (shown ? -10 : MESSAGE_ABOVE_CENTRE));
}

void LoaderPackScene::showBackButton() {
    kit::ImageManager::getInstance()->loadAtlas(kit::withResolutionSuffix(std::string(BUTTONS_SHEET) + ".plist"),
                                                BUTTONS_ATLAS);
    auto* menu = engine::Menu::create();
    menu->setName(MENU_NAME);
    addChild(menu);
    kit::SceneLoader loader(this);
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
    placeBackButton(false);
}

void LoaderPackScene::placeBackButton(bool withMessage) {
    engine::Node* menu = getChildByName(MENU_NAME);
    if (menu == nullptr || menu->getChildren().empty()) return;
    // The button, not the menu, is scaled: a menu scales about the middle of the screen.
    engine::Node* back = menu->getChildren().front();
    engine::Director* director = engine::Director::getInstance();
    if (withMessage) {
        // Under the connection message, the one thing left to do.
        engine::Size design = director->getWinSize();
        menu->setPosition(design.width * 0.5f, design.height * 0.5f - BUTTON_BELOW_CENTRE);
        back->setScale(1.0f);
    } else {
        // In the top left corner of what the screen shows, as on the other screens: leaving is always there.
        engine::Vec2 origin = director->getVisibleOrigin();
        engine::Size visible = director->getVisibleSize();
        menu->setPosition(origin.x + CORNER_BUTTON_INSET.x, origin.y + visible.height - CORNER_BUTTON_INSET.y);
        back->setScale(CORNER_BUTTON_SCALE);
    }
}

void LoaderPackScene::matchButtonToBackdrop(engine::MenuItem* back) {
    // The file's yellow button would vanish on the yellow backdrop and blur on the orange one.
    if (illustration == BLUE_BACKDROP) return;
    const std::pair<const char*, const char*> faces[] = {{"normal", "normal"}, {"selected", "pressed"}};
    for (const auto& [child, state] : faces) {
        auto* face = dynamic_cast<engine::Sprite*>(back->getChildByName(child));
        engine::SpriteFrame* frame = kit::ImageManager::getInstance()->getSpriteFrame(
            std::string(BUTTONS_ATLAS) + "::btn-square-blue-" + state + ".png");
        if (face && frame) face->setSpriteFrame(frame);
    }
}

void LoaderPackScene::goHome() {
    if (leaving) return;
    leaving = true;
    endVisit();
    navigation().showHomeThroughLoader(0);
}

void LoaderPackScene::removeAllListeners() {
    engine::EventDispatcher* dispatcher = engine::Director::getInstance()->getEventDispatcher();
    dispatcher->removeCustomEventListeners(ResourceManager::EVENT_PROGRESS);
    dispatcher->removeCustomEventListeners(ResourceManager::EVENT_FINISHED);
    dispatcher->removeCustomEventListeners(ResourceManager::EVENT_ERROR);
}
