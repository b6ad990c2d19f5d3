/*
 * Sets up the play screen in two stages. `init` loads the scene file and has the play controller
 * build the level; the first `onEnter` then starts the light effects and adds the controller's
 * wheel and board as children. The back key and the back button both end in `leave`, and the
 * controller's block flag decides whether they and the shuffle button do anything.
 */
#include "lexilink/PlayScene.h"

#include "bridge/Callbacks.h"
#include "engine/director/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerKeyboard.h"
#include "kit/EffectsHooks.h"
#include "lexilink/CanvasLayer.h"
#include "lexilink/ChallengeAssets.h"
#include "lexilink/ChallengeExit.h"
#include "lexilink/LettersLayer.h"
#include "lexilink/PlayController.h"

namespace lexiLink {

kit::IntrusivePtr<PlayScene> PlayScene::create(Session::CURRENT track) {
    auto scene = kit::IntrusivePtr<PlayScene>::adopt(new PlayScene());
    if (!scene->init(track)) return {};
    return scene;
}

bool PlayScene::init(Session::CURRENT newTrack) {
    if (!Scene::init() || !NodeExt::init()) return false;
    Callbacks::changeBgColor1(engine::Color3B::BLACK);
    Callbacks::changeBgColor2(engine::Color3B::BLACK);
    track = newTrack;
    registerBackKey();
    load(ChallengeAssets::PLAY_SCENE);
    PlayController* controller = PlayController::getInstance();
    // Builds the wheel and board for this track, replacing those of the level before; they wait in
    // the controller until `onEnter` adds them.
    controller->reset(track);
    if (controller->isTutorialMode()) runEvent("initAsTutorial");
    return true;
}

void PlayScene::registerBackKey() {
    auto* listener = engine::EventListenerKeyboard::create();
    listener->onKeyReleased = [this](engine::EventKeyboard::KeyCode key, engine::Event* event) {
        onKeyReleased(key, event);
    };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
}

void PlayScene::onKeyReleased(engine::EventKeyboard::KeyCode key, engine::Event*) {
    if (key == engine::EventKeyboard::KeyCode::KEY_BACK) leave();
}

void PlayScene::onEnter() {
    Scene::onEnter();
    // A scene can be entered more than once, for instance after another scene covered it. The flag
    // keeps the effects and the two layers from being added again.
    if (!firstEnter) return;
    firstEnter = false;
    applyLightEffects();
    addBoardAndWheel();
}

void PlayScene::applyLightEffects() {
    for (const char* name : {"lightHolderShuffle", "lightHolderBack"}) {
        if (engine::Node* holder = getChildByName(name)) kit::applyLoadedEffects(holder);
    }
}

void PlayScene::addBoardAndWheel() {
    PlayController* controller = PlayController::getInstance();
    if (LettersLayer* wheel = controller->getLettersLayer()) addChild(wheel);
    if (CanvasLayer* board = controller->getCanvasLayer()) addChild(board);
}

void PlayScene::leave() {
    PlayController* controller = PlayController::getInstance();
    if (controller->areUserActionsBlocked()) return;
    // Set before the exit starts, so a second press of the key or button during the change returns
    // at the check above.
    controller->blockUserActions();
    ChallengeExit::toHome();
}

kit::MenuCallback PlayScene::get_callback_by_description(const std::string& text) {
    if (text == "cb_back") return [this](engine::Ref*) { leave(); };
    if (text == "cb_shuffle") {
        return [](engine::Ref*) {
            // The flag is read at the press, not when the button is made, because it changes
            // during play. The controller's `shuffle` does not check it itself.
            PlayController* controller = PlayController::getInstance();
            if (!controller->areUserActionsBlocked()) controller->shuffle();
        };
    }
    return nullptr;
}

}  // namespace lexiLink
