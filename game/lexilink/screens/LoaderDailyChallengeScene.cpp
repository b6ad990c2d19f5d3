/*
 * Shows a plain screen with a bar and title while the challenge's resources load, then fades to
 * the daily play scene. construct lays out the lasting background, while init prepares a visit by
 * clearing what the last one left and reading the resource list. From onEnter the work passes
 * through createLoading, onLoadingFinished and callNextScene, with delays run as actions of the
 * scene. init has to come before onEnter, because createLoading hands on the groups that init had
 * read.
 */
#include "lexilink/screens/LoaderDailyChallengeScene.h"

#include <utility>

#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Sequence.h"
#include "engine/director/Director.h"
#include "engine/director/TransitionFade.h"
#include "engine/label/Label.h"
#include "engine/sprites/Sprite.h"
#include "kit/Conversions.h"
#include "kit/ResolutionSuffix.h"
#include "lexilink/screens/ChallengeAssets.h"
#include "lexilink/screens/PlayScene.h"
#include "ui/KeptScreen.h"
#include "ui/LoaderLayer.h"
#include "ui/ResourceList.h"
#include "ui/ScreenBackground.h"
#include "ui/ScreenSprites.h"

namespace lexiLink {

LoaderDailyChallengeScene* LoaderDailyChallengeScene::instance = nullptr;

namespace {
constexpr int LOADING_TAG = 291;
constexpr int LOADING_Z = 999;
constexpr float LOADING_DELAY = 1.1f;
constexpr float NEXT_SCENE_DELAY = 0.5f;
constexpr float PLAY_FADE_SECONDS = 0.5f;
constexpr const char* BACKGROUND_COLOR = "02e1ed";
constexpr float TITLE_SCALE = 1.6f;
constexpr float TITLE_ABOVE_BAR = 42;

// The wait belongs to the node's own actions, so stopAllActions in init also cancels a call that
// is still pending from an earlier visit.
void after(engine::Node* node, float seconds, std::function<void()> call) {
    node->runAction(
        engine::Sequence::create(engine::DelayTime::create(seconds), engine::CallFunc::create(std::move(call))));
}
}  // namespace

LoaderDailyChallengeScene* LoaderDailyChallengeScene::getInstance() {
    return keptScreen(instance);
}

bool LoaderDailyChallengeScene::construct() {
    setName("LoaderScene");
    addBackground();
    return true;
}

LoaderDailyChallengeScene::~LoaderDailyChallengeScene() {
    // Clears the pointer only when it refers to this object, so getInstance cannot hand out a
    // destroyed screen.
    if (instance == this) instance = nullptr;
}

void LoaderDailyChallengeScene::addBackground() {
    const engine::Size design = engine::Director::getInstance()->getWinSize();
    addScreenFill(this, kit::strToColor3B(BACKGROUND_COLOR));

    engine::Sprite* barBackground =
        createScreenSprite("my assets/images/progressBarBg" + kit::getResolutionSuffix() + ".png");
    barBackground->setPosition(design.width / 2, design.height / 2);
    barBackground->setScale(1.3f);
    addChild(barBackground);

    engine::Label* title =
        engine::Label::createWithBMFont(kit::withResolutionSuffix("my assets/fonts/bebasneue.fnt"), TITLE_TEXT);
    title->setName(TITLE_NAME);
    title->setPosition(design.width / 2, design.height / 2 + TITLE_ABOVE_BAR);
    title->setScale(TITLE_SCALE);
    addChild(title);
}

bool LoaderDailyChallengeScene::init() {
    if (!Scene::init() || !NodeExt::init()) return false;
    // A visit left before it opened the play scene (the host's home request) hands nothing on to this one: its
    // bar, taken off, stops loading.
    stopAllActions();
    removeChildByTag(LOADING_TAG);
    // onLoadingFinished returns at once while this is true, so without the reset a second visit
    // would never reach the play scene.
    finished = false;
    LoaderLayer::dropEarlierScreens();
    load(ChallengeAssets::RESOURCES);
    return true;
}

bool LoaderDailyChallengeScene::loadXmlEntity(const std::string& tag, const pugi::xml_node& element) {
    if (tag != "resources") return NodeExt::loadXmlEntity(tag, element);
    readResourceGroups(element, _resources, localizedResourcePath);
    return true;
}

void LoaderDailyChallengeScene::onEnter() {
    Scene::onEnter();
    after(this, LOADING_DELAY, [this] { createLoading(); });
}

void LoaderDailyChallengeScene::createLoading() {
    LoaderLayer* loading = LoaderLayer::create({}, [this] { onLoadingFinished(); });
    loading->addImageGroup(_resources);
    // Added before loading starts, so if the finish callback comes from within loadCurrentTexture,
    // removeChildByTag already finds the bar under its tag.
    addChild(loading, LOADING_Z, LOADING_TAG);
    loading->loadCurrentTexture();
}

void LoaderDailyChallengeScene::onLoadingFinished() {
    // One scene change per visit: a repeated callback would otherwise queue callNextScene again.
    if (finished) return;
    removeChildByTag(LOADING_TAG);
    finished = true;
    after(this, NEXT_SCENE_DELAY, [this] { callNextScene(); });
}

void LoaderDailyChallengeScene::callNextScene() {
    // A visit being left, fading out towards the host's home request, opens nothing.
    if (engine::Director::getInstance()->getRunningScene() != this) return;
    // Creating the scene also resets PlayController to the current daily level, so the running
    // scene check has to come first. An empty result leaves this screen showing.
    kit::IntrusivePtr<PlayScene> play = PlayScene::create(Session::CURRENT_DAILY);
    if (!play) return;
    engine::Director::getInstance()->replaceScene(engine::TransitionFade::create(PLAY_FADE_SECONDS, play.get()));
}

}  // namespace lexiLink
