/*
 * Runs the home screen: builds it from a layout file chosen by language, fills in its figures and
 * turns button presses into sound changes, popups or a move to another screen. Stored values go
 * into the shared Session first, then the macros are set and the layout is loaded, and the labels
 * are written from the Session afterwards. Button handlers are handed out by name and share two
 * flags, one for an open popup and one for a departure under way, which keep presses from
 * overlapping. A separate countdown reads the wall clock until the challenge opens, then stops
 * itself and stores the new state.
 */
#include "scenes/HomeScene.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>

#include "bridge/Callbacks.h"
#include "engine/app/Application.h"
#include "engine/base/Create.h"
#include "engine/base/Log.h"
#include "engine/base/WallClock.h"
#include "engine/director/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerCustom.h"
#include "engine/menu/Menu.h"
#include "engine/menu/MenuItem.h"
#include "engine/sprites/Sprite.h"
#include "engine/storage/UserDefault.h"
#include "kit/Audio.h"
#include "kit/Macros.h"
#include "kit/ResolutionSuffix.h"
#include "kit/ScrollMenu.h"
#include "progress/PackConfig.h"
#include "progress/Session.h"
#include "shell/GameLanguage.h"
#include "shell/Language.h"
#include "ui/KeyReleases.h"
#include "ui/Navigation.h"
#include "ui/PointingHand.h"
#include "ui/ScreenBackground.h"
#include "ui/ScreenSprites.h"

const std::array<const char*, 17> HomeScene::PACK_IDS = {
    "main",    "theme02", "theme03", "theme04", "theme05", "theme06", "theme07", "theme08", "theme09",
    "theme10", "theme11", "theme12", "theme13", "theme14", "theme15", "theme16", "theme17",
};

namespace {
constexpr float SCENE_FADE = 1.0f;
// About a quarter of full opacity, on the 0 to 255 scale of the type.
constexpr uint8_t DIMMED = 60;
// The button holds one label for its normal look and one for its selected look, so both are
// written; otherwise the figure would differ while the button is pressed.
const char* const CREDIT_LABELS[] = {"header/headerMenu/btnCredits/normal/userCredits",
                                     "header/headerMenu/btnCredits/selected/userCredits"};
const char* const SCORE_LABELS[] = {"header/userScore", "header/headerMenu/btnRanking/normal/userScore",
                                    "header/headerMenu/btnRanking/selected/userScore"};
const char* const CHALLENGE_LABEL = "footer/footerMenu/lexiLink/label";

// Hours are neither padded nor wrapped into days: 3725 gives "1:02:05" and 90000 gives "25:00:00".
// The largest int32_t gives twelve characters, well within the buffer.
std::string countdownText(int seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%d:%02d:%02d", seconds / 3600, seconds % 3600 / 60, seconds % 60);
    return text;
}

void dim(engine::Node* node) {
    if (node) node->setOpacity(DIMMED);
}
}  // namespace

HomeScene* HomeScene::create() {
    auto* scene = new HomeScene();
    return engine::autoreleaseIfInitialised(scene, scene->init());
}

std::string HomeScene::screenFile() {
    return "homes/" + Language::getInstance()->getLanguageCode() + "/screen.xml";
}

// The order matters. Stored values must be in the Session before displayInfo() shows them, the
// macros are set before load() so their values are in place while the layout is read, and the
// label and button changes that follow need the loaded nodes.
bool HomeScene::init() {
    if (!Scene::init() || !NodeExt::init()) return false;
    setName("HomeScene");
    listenToKeys();
    readStoredValues();
    setMacros();
    nodes = std::make_unique<ScreenNodes>(*this, screenFile());
    load(nodes->getScreenFile());
    displayInfo();
    playMusicOrStayMuted();
    Callbacks::hideBanner();
    startChallengeCountdown();
    return true;
}

void HomeScene::listenToKeys() {
    listenToKeyReleases(this, [this](engine::EventKeyboard::KeyCode key, engine::Event*) { onKeyReleased(key); });
}

// On a first start, with nothing stored, the promo counts as available, there is no wait and the
// credits are the Session's default.
void HomeScene::readStoredValues() {
    Session* session = Session::getInstance();
    engine::UserDefault* store = engine::UserDefault::getInstance();
    session->promoIsAvailable = store->getBoolForKey(session->promoIsAvailableKey, true);
    session->promoWillBeAvailable = store->getIntegerForKey(session->promoWillBeAvailableKey, 0);
    session->credits = store->getIntegerForKey(session->creditsKey, session->defaultCredits);
}

// Goes through setAsMuted() even though the sound is already off, because that call also swaps the
// two sound buttons.
void HomeScene::playMusicOrStayMuted() {
    if (kit::Audio::isMuted()) {
        setAsMuted();
    } else {
        kit::Audio::playBG("theme");
    }
}

// Handles three cases: the challenge is already open, its opening time lies ahead, or that time
// passed while no home screen was counting. The last one opens it at once, without a countdown.
void HomeScene::startChallengeCountdown() {
    // Zero never equals a running wait, so the first countDown() is sure to write the label.
    challengeSeconds = 0;
    Session* session = Session::getInstance();
    if (session->promoIsAvailable) {
        runEvent("onPromoIsAvailable");
        return;
    }
    if (secondsUntilPromo() >= 1) {
        // The wait goes on while the game is away: every tick, and the return to the foreground, read the clock.
        countDown();
        scheduleUpdate();
        auto* comeBack = engine::EventListenerCustom::create(engine::Application::EVENT_COME_TO_FOREGROUND,
                                                             [this](engine::EventCustom*) {
                                                                 // Does nothing once the countdown has reached zero,
                                                                 // so a later return to the foreground doesn't open
                                                                 // the challenge a second time.
                                                                 if (challengeSeconds >= 1) countDown();
                                                             });
        engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(comeBack, this);
        return;
    }
    session->setPromoIsAvailable(true);
    runEvent("onPromoIsAvailable");
}

std::time_t HomeScene::secondsUntilPromo() {
    // With a stored time of 1000 and a clock at 940 this gives 60. The stored value is widened
    // first, so the subtraction is done in time_t.
    return static_cast<std::time_t>(Session::getInstance()->promoWillBeAvailable) - engine::WallClock::now();
}

// Clears both flags on each entry; a leaving flag kept from an earlier departure would block the
// pack, store and popup buttons.
void HomeScene::onEnter() {
    Scene::onEnter();
    popupOpen = false;
    leaving = false;
}

void HomeScene::onKeyReleased(engine::EventKeyboard::KeyCode key) {
    // The host loop ends the process once the director has ended.
    if (key == engine::EventKeyboard::KeyCode::KEY_BACK) engine::Director::getInstance()->end();
}

void HomeScene::setMacros() {
    Session* session = Session::getInstance();
    for (const char* pack : PACK_IDS) {
        std::pair<int, int> counters = session->getIconsTotalForPack(pack);
        // A negative first counter marks a pack without an entry, which gets the download text. So
        // (12, 50) becomes "12 / 50" and (-1, 0) the download text, while "main" shows its
        // counters whatever they are.
        bool hasEntry = std::string(pack) == "main" || counters.first >= 0;
        std::string value = hasEntry ? std::to_string(counters.first) + " / " + std::to_string(counters.second)
                                     : Language::getInstance()->string("#download#");
        kit::Macros::set(std::string("info-") + pack, value);
    }
}

void HomeScene::displayInfo() {
    Session* session = Session::getInstance();
    for (const char* path : CREDIT_LABELS) nodes->setLabelText(path, std::to_string(session->credits));
    for (const char* path : SCORE_LABELS) nodes->setLabelText(path, std::to_string(session->score));
    if (session->isFirstRun) enterFirstRunMode();
}

// Dims and disables the menus so that a new player is led to a single pack. Menus absent from the
// layout are skipped.
void HomeScene::enterFirstRunMode() {
    for (const char* name : {"musicals", "artists"}) {
        if (auto* menu = nodes->find<kit::ScrollMenu>(name)) {
            menu->setEnabled(false);
            dim(menu);
        }
    }
    for (const char* name : {"footer/footerMenu", "header/headerMenu"}) {
        if (auto* menu = nodes->find<engine::Menu>(name)) {
            menu->setEnabled(false);
            dim(menu);
        }
    }
    // Only the default pack can be pressed.
    engine::MenuItem* defaultPack = nullptr;
    if (auto* popular = nodes->find<kit::ScrollMenu>("popular")) {
        // Only the scrolling is switched off; the menu itself stays enabled so that its first item
        // can still be pressed.
        popular->setScrollEnabled(false);
        if (popular->getItemCount() > 0) defaultPack = popular->getItemByIndex(0);
        for (std::size_t i = 1; i < popular->getItemCount(); ++i) {
            engine::MenuItem* item = popular->getItemByIndex(i);
            dim(item);
            item->setEnabled(false);
        }
    }
    // defaultPack is still null here if the "popular" menu is missing or has no items.
    PointingHand::pointAt(PointingHand::add(this), defaultPack);
}

// The frame time is ignored because the wait is worked out from the clock, not added up from
// frames.
void HomeScene::update(float) {
    countDown();
}

void HomeScene::countDown() {
    // The upper bound lets the value fit the int32_t field, and the lower one turns an opening
    // time already past into 0. With 60 last shown, another 60 returns early, 59 writes "0:00:59"
    // and 0 opens the challenge.
    std::time_t remaining = std::clamp<std::time_t>(secondsUntilPromo(), 0, INT32_MAX);
    // The label is written when the shown second changes, not every frame.
    if (remaining == challengeSeconds && remaining >= 1) return;
    challengeSeconds = static_cast<int32_t>(remaining);
    std::string text;
    if (challengeSeconds <= 0) {
        // Without this the next frame would find 0 again and repeat the opening.
        unscheduleUpdate();
        promoBecameAvailable();
        text = Language::getInstance()->string("#play#");
        runEvent("onPromoIsAvailable");
    } else {
        text = countdownText(challengeSeconds);
    }
    nodes->setLabelText(CHALLENGE_LABEL, text);
}

void HomeScene::promoBecameAvailable() {
    Session* session = Session::getInstance();
    // Both or neither: a crash in between would leave a promo that is available and still counting down.
    engine::UserDefault::getInstance()->writeGroup([session] {
        session->setPromoIsAvailable(true);
        session->setPromoWillBeAvailable(0);
    });
}

void HomeScene::setAsMuted() {
    nodes->setVisible("header/headerMenu/mute", false);
    nodes->setVisible("header/headerMenu/unmute", true);
    kit::Audio::mute();
}

void HomeScene::setAsUnmuted() {
    nodes->setVisible("header/headerMenu/mute", true);
    nodes->setVisible("header/headerMenu/unmute", false);
    kit::Audio::unMute();
    // The music has to be started here, since a screen entered muted never started it.
    kit::Audio::playBG("theme");
}

void HomeScene::showPopup(const std::string& name) {
    if (popupOpen || leaving) return;
    popupOpen = true;
    nodes->setVisible(name, true);
}

// Clears the flag whatever the name, so callers must pass the popup that is actually open.
void HomeScene::hidePopup(const std::string& name) {
    if (leaving) return;
    popupOpen = false;
    nodes->setVisible(name, false);
}

void HomeScene::callLoadPackScene() {
    // The flag is set only if the loader was really shown; on a refusal the screen stays usable.
    if (leaving || !navigation().showPackLoader(SCENE_FADE)) return;
    leaving = true;
}

// Doesn't check the flags itself; the caller must have done so.
void HomeScene::openChallenge() {
    leaving = true;
    navigation().showChallengeLoader(SCENE_FADE);
}

bool HomeScene::loadXmlEntity(const std::string& name, const pugi::xml_node& element) {
    if (name != "params") return NodeExt::loadXmlEntity(name, element);
    applyScreenParams(this, element);
    return true;
}

// The popup check is made at press time, not when the handler is created. The handler captures
// this scene, so it must not outlive it. A departure under way is not checked here but left to the
// action.
kit::MenuCallback HomeScene::unlessPopupOpen(std::function<void(engine::Ref*)> action) {
    return [this, action](engine::Ref* sender) {
        if (popupOpen) return;
        kit::Audio::playFx("keyPress");
        action(sender);
    };
}

// Returns an empty callback for an unknown name. Buttons inside a popup don't use
// unlessPopupOpen(), because the popup is open whenever they are pressed and the press would be
// ignored.
kit::MenuCallback HomeScene::get_callback_by_description(const std::string& name) {
    if (name == "cb_mute") return unlessPopupOpen([this](engine::Ref*) { setAsMuted(); });
    if (name == "cb_unmute") return unlessPopupOpen([this](engine::Ref*) { setAsUnmuted(); });
    if (name == "cb_restart") return unlessPopupOpen([this](engine::Ref*) { showPopup("popupRestart"); });
    if (name == "cb_language") return unlessPopupOpen([this](engine::Ref*) { showPopup("popupLanguage"); });
    if (name == "cb_store") {
        return [this](engine::Ref*) {
            if (popupOpen) return;
            kit::Audio::stopBG();
            kit::Audio::playFx("keyPress");
            if (leaving) return;
            leaving = true;
            navigation().showStore(SCENE_FADE);
        };
    }
    if (name == "cb_popupRestart-no") {
        return [this](engine::Ref*) {
            kit::Audio::playFx("keyPress");
            hidePopup("popupRestart");
        };
    }
    if (name == "cb_popupRestart-yes") return [this](engine::Ref* sender) { restartProgress(sender); };
    if (name == "cb_popup_language-no") {
        return [this](engine::Ref*) {
            kit::Audio::playFx("keyPress");
            hidePopup("popupLanguage");
        };
    }
    if (name == "cb_change_language") return [this](engine::Ref* sender) { changeLanguage(sender); };
    if (name == "cb_select_pack") return [this](engine::Ref* sender) { selectPack(sender); };
    if (name == "cb_download-close") {
        return [this](engine::Ref*) {
            if (leaving) return;
            kit::Audio::playFx("keyPress");
            hidePopup("popupDownload");
        };
    }
    if (name == "cb_download-continue") {
        return [this](engine::Ref*) {
            kit::Audio::playFx("keyPress");
            callLoadPackScene();
        };
    }
    if (name == "cb_error-close") {
        return [this](engine::Ref*) {
            kit::Audio::playFx("keyPress");
            hidePopup("popupError");
        };
    }
    if (name == "cb_lexi_link") {
        return [this](engine::Ref*) {
            // Availability is read at each press, so the button starts to work as soon as the
            // countdown ends, with no new handler.
            if (leaving || popupOpen || !Session::getInstance()->promoIsAvailable) return;
            openChallenge();
        };
    }
    if (name == "cb_zembra") return [](engine::Ref*) {};
    return {};
}

void HomeScene::restartProgress(engine::Ref* sender) {
    if (leaving) return;
    // Set before the reset so that a second press can't run it again.
    leaving = true;
    kit::Audio::stopBG();
    kit::Audio::playFx("keyPress");
    pause();
    if (auto* item = dynamic_cast<engine::MenuItem*>(sender)) item->setEnabled(false);
    // Must come before the navigation, because the next home screen reads its values while it is
    // being built.
    Session::getInstance()->hardReset();
    navigation().showHomeThroughLoader(0);
}

void HomeScene::changeLanguage(engine::Ref* sender) {
    if (leaving) return;
    auto* item = dynamic_cast<engine::Node*>(sender);
    std::string locale = item ? item->getName() : "";
    // Screen files name every language item with at least its two-letter language code.
    if (locale.size() < 2) {
        engine::log("%s: language item \"%s\" needs a name of at least two letters", nodes->getScreenFile().c_str(),
                    locale.c_str());
        return;
    }
    leaving = true;
    kit::Audio::stopBG();
    kit::Audio::playFx("keyPress");
    // "ptBR" is split into "pt" and "BR", while "en" gives "en" and an empty second part.
    GameLanguage::setLanguage(locale.substr(0, 2), locale.substr(2, 2));
    navigation().showHomeThroughLoader(0);
}

// Leads to the download popup, the end screen or the pack loader, depending on the pack's
// counters. The chosen pack stays current while the popup is shown, so its continue button goes on
// with that pack.
void HomeScene::selectPack(engine::Ref* sender) {
    if (popupOpen || leaving) return;
    kit::Audio::playFx("keyPress");
    auto* item = dynamic_cast<engine::Node*>(sender);
    if (item == nullptr) return;
    std::string pack = item->getName();
    Session* session = Session::getInstance();
    session->currentPack = pack;
    // Loaded right after currentPack is set, since the levelsCount compared below has to belong to
    // the chosen pack.
    PackConfig::getInstance()->loadWithCurrentPack();

    std::pair<int, int> counters = session->getIconsTotalForPack(pack);
    // A pack without an entry counts as 0 of 0 and so takes the download branch, unless it is
    // "main".
    int answered = counters.first < 0 ? 0 : counters.first;
    int total = counters.first < 0 ? 0 : counters.second;
    if (total <= 0 && pack != "main") {
        auto* picture = dynamic_cast<engine::Sprite*>(item->getChildByName("normal"));
        auto* icon = nodes->find<engine::Sprite>("popupDownload/ico");
        if (picture && icon) icon->setSpriteFrame(picture->getSpriteFrame());
        showPopup("popupDownload");
        return;
    }
    // With 50 answered and 50 levels the pack is finished. Requiring a total of at least 1 keeps
    // an empty "main", at 0 of 0, from passing as finished.
    if (total >= 1 && answered == PackConfig::getInstance()->levelsCount) {
        leaving = true;
        navigation().showEnd(SCENE_FADE);
        return;
    }
    callLoadPackScene();
}
