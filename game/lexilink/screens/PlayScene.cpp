/*
 * Builds the play screen around the level held by PlayController and turns the back button, back
 * key and shuffle button into calls on it. init loads the scene file and resets the controller,
 * which makes the board and wheel; the first onEnter attaches them. The controller's blocked flag
 * is shared state: leaving and shuffling do nothing while it is set, and leaving sets it.
 */
#include "lexilink/screens/PlayScene.h"

#include <algorithm>

#include "bridge/Callbacks.h"
#include "engine/director/Director.h"
#include "engine/label/Label.h"
#include "kit/Audio.h"
#include "kit/EffectsHooks.h"
#include "lexilink/screens/CanvasLayer.h"
#include "lexilink/screens/ChallengeAssets.h"
#include "lexilink/screens/ChallengeExit.h"
#include "lexilink/screens/LettersLayer.h"
#include "lexilink/screens/PlayController.h"
#include "ui/KeyReleases.h"

namespace lexiLink {

namespace {
constexpr const char* TUTORIAL_LINE = "tutorialText";
constexpr const char* BACK_BUTTON = "lightHolderBack/menu/back";
// The highest the board reaches: it is centred at 240 and never taller than 126 points.
constexpr float BOARD_TOP = 303;
// Room kept between the tutorial line and what it must not touch.
constexpr float LINE_GAP = 4;
}  // namespace

PlayScene::PlayScene() : _nodes(*this, ChallengeAssets::PLAY_SCENE) {}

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
    // Has to run before showTutorial, which reads the blocked flag: reset clears it, then sets it
    // again if the stored answers already complete the level.
    PlayController::getInstance()->reset(track);
    showTutorial();
    return true;
}

void PlayScene::showTutorial() {
    PlayController* controller = PlayController::getInstance();
    // A level found whole in an earlier visit completes as it is built: no tutorial, whatever level comes next.
    if (!controller->isTutorialMode() || controller->areUserActionsBlocked()) return;
    runEvent("initAsTutorial");
    if (engine::Node* line = _nodes.find(TUTORIAL_LINE)) placeTutorialLine(line);
}

// A bounding box is in the parent's space, so the parent's transform is applied to make boxes of
// nodes under different parents comparable.
engine::Rect PlayScene::screenBox(const engine::Node* node) {
    const engine::Node* parent = node->getParent();
    return parent ? parent->getNodeToWorldTransform().apply(node->getBoundingBox()) : node->getBoundingBox();
}

void PlayScene::placeTutorialLine(engine::Node* line) {
    engine::Node* back = _nodes.find(BACK_BUTTON);
    if (back == nullptr || !screenBox(line).intersectsRect(screenBox(back))) return;
    // A narrow screen: the line goes under the back button where the board leaves room, else it shrinks to
    // stay clear of the button on both sides, centred all the same.
    const engine::Rect button = screenBox(back);
    const float height = screenBox(line).size.height;
    const float under = button.getMinY() - LINE_GAP - height / 2;
    if (under - height / 2 >= BOARD_TOP + LINE_GAP) {
        // Converted because a position is set in the parent's space; only y is used, so the line
        // stays centred.
        line->setPositionY(line->getParent()->convertToNodeSpace({0, under}).y);
        return;
    }
    auto* label = dynamic_cast<engine::Label*>(line);
    if (label == nullptr) return;
    const engine::Rect visible(engine::Director::getInstance()->getVisibleOrigin(),
                               engine::Director::getInstance()->getVisibleSize());
    // The button's reach from the left edge is taken off both sides to keep the line centred: a
    // 320 wide view with the button ending at 50 leaves 320 - 2 * 54 = 212.
    const float room = visible.size.width - 2 * (button.getMaxX() - visible.getMinX() + LINE_GAP);
    // The width is divided by the label's scale, as it applies before scaling: 212 at scale 0.5
    // gives 424. A negative room counts as zero.
    label->setFitWidth(std::max(room, 0.0f) / label->getScaleX());
}

void PlayScene::registerBackKey() {
    listenToKeyReleases(
        this, [this](engine::EventKeyboard::KeyCode key, engine::Event* event) { onKeyReleased(key, event); });
}

void PlayScene::onKeyReleased(engine::EventKeyboard::KeyCode key, engine::Event*) {
    if (key == engine::EventKeyboard::KeyCode::KEY_BACK) leave();
}

void PlayScene::onEnter() {
    Scene::onEnter();
    // A scene can be entered more than once, and the board and wheel must not be added again when
    // they already have a parent.
    if (!firstEnter) return;
    firstEnter = false;
    applyLightEffects();
    addBoardAndWheel();
    // Comes last so that the board and wheel are in place before a victory held back during init
    // appears.
    PlayController::getInstance()->showWaitingVictory(this);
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
    // Set before the exit starts, so a second press of the key or button returns above instead of
    // leaving twice. A completed level sets the same flag, which turns leaving off too.
    controller->blockUserActions();
    ChallengeExit::toHome();
}

kit::MenuCallback PlayScene::get_callback_by_description(const std::string& text) {
    if (text == "cb_back") {
        return [this](engine::Ref*) {
            // The sound comes before the check in leave, so a blocked press is heard but goes
            // nowhere; the back key reaches leave without a sound.
            kit::Audio::playFx(ChallengeAssets::KEY_PRESS_SOUND);
            leave();
        };
    }
    if (text == "cb_shuffle") {
        return [](engine::Ref*) {
            kit::Audio::playFx(ChallengeAssets::KEY_PRESS_SOUND);
            PlayController* controller = PlayController::getInstance();
            if (!controller->areUserActionsBlocked()) controller->shuffle();
        };
    }
    return nullptr;
}

}  // namespace lexiLink
