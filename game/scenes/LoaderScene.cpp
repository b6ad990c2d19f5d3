/*
 * Runs one loading visit after another on a single kept scene. show() starts a visit through
 * init(), and onEnter() waits before createLoading() puts up the bar and begins loading. When the
 * bar reports its end, onLoadingFinished() runs the profile refresh, whose answer leads through a
 * short pause to callNextScene() and on to the home screen or the store. The visit number and the
 * flags finished and nextSceneStarted hold the state of the current visit, so init() has to renew
 * them before the scene is shown.
 */
#include "scenes/LoaderScene.h"

#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/FadeOut.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Log.h"
#include "engine/base/RandomEngine.h"
#include "engine/director/Director.h"
#include "engine/director/TransitionFade.h"
#include "engine/director/TransitionScene.h"
#include "engine/sprites/Sprite.h"
#include "kit/ResolutionSuffix.h"
#include "progress/UserProfileRefresh.h"
#include "ui/KeptScreen.h"
#include "ui/LoaderLayer.h"
#include "ui/Navigation.h"
#include "ui/ScreenBackground.h"
#include "ui/ScreenSprites.h"

LoaderScene* LoaderScene::instance = nullptr;

namespace {
constexpr float WAIT_BEFORE_LOADING = 1.1f;
constexpr float BAR_FADE = 0.3f;
constexpr float WAIT_BEFORE_NEXT_SCENE = 0.5f;
constexpr float NEXT_SCENE_FADE = 0.5f;
}  // namespace

LoaderScene* LoaderScene::getInstance() {
    return keptScreen(instance);
}

void LoaderScene::show(int forward, float fade) {
    LoaderScene* loader = getInstance();
    // A scene cannot replace itself: a visit showing, fading in or fading out towards its next screen goes on.
    if (loader == nullptr || loader->isOnScreen() || !loader->init(forward)) return;
    engine::Director* director = engine::Director::getInstance();
    if (fade > 0) {
        director->replaceScene(engine::TransitionFade::create(fade, loader));
    } else {
        director->replaceScene(loader);
    }
}

// Looks at the running scene and the next one, and inside a transition also at the scenes it
// joins, because during a fade the director holds the transition and not the loader itself.
bool LoaderScene::isOnScreen() const {
    engine::Director* director = engine::Director::getInstance();
    for (engine::Scene* scene : {director->getRunningScene(), director->getNextScene()}) {
        if (scene == this) return true;
        auto* transition = dynamic_cast<engine::TransitionScene*>(scene);
        if (transition && (transition->getInScene() == this || transition->getOutScene() == this)) return true;
    }
    return false;
}

LoaderScene::~LoaderScene() {
    // Clears the shared pointer only if it still refers to this object, so getInstance() is not
    // left with a dangling one.
    if (instance == this) instance = nullptr;
}

// Holds the setup that does not belong to a single visit. The illustration is drawn here, so it
// stays the same over later visits, while init(int) renews the rest.
bool LoaderScene::construct() {
    if (!Scene::init() || !NodeExt::init()) return false;
    setName("LoaderScene");
    illustration = engine::RandomEngine::intInRange(1, 3);
    addBackground();
    return true;
}

void LoaderScene::addBackground() {
    engine::Size design = engine::Director::getInstance()->getWinSize();
    engine::Sprite* logo = createScreenSprite("my assets/images/logo" + kit::getResolutionSuffix() + ".png");
    logo->setPosition(design.width * 0.5f, design.height * 0.5f);
    addLoaderBackdrop(this, illustration, logo);
}

bool LoaderScene::init(int forwardTo) {
    if (!Scene::init()) return false;
    finished = false;
    forward = forwardTo;
    // Makes answers still pending for the previous visit fail the comparison in
    // onLoadingFinished().
    ++visit;
    nextSceneStarted = false;

    LoaderLayer::dropEarlierScreens();
    load(RESOURCES_FILE);
    return true;
}

void LoaderScene::onEnter() {
    Scene::onEnter();
    runAction(engine::Sequence::create(
        {engine::DelayTime::create(WAIT_BEFORE_LOADING), engine::CallFunc::create([this] { createLoading(); })}));
}

bool LoaderScene::loadXmlEntity(const std::string& name, const pugi::xml_node& element) {
    if (name != "resources") return NodeExt::loadXmlEntity(name, element);
    readResourceGroups(element, resourceGroups, localizedResourcePath);
    return true;
}

void LoaderScene::createLoading() {
    // A visit brings its own bar; the bar of an earlier visit goes.
    removeChildByTag(LOADER_LAYER_TAG);
    LoaderLayer* layer = LoaderLayer::create({}, [this] { onLoadingFinished(); });
    layer->addImageGroup(resourceGroups);
    addChild(layer, 999, LOADER_LAYER_TAG);
    // Started last: onLoadingFinished() looks the bar up by its tag, so the layer has to be a
    // child by then.
    layer->loadCurrentTexture();
}

void LoaderScene::onLoadingFinished() {
    if (!finished) {
        if (engine::Node* bar = getChildByTag(LOADER_LAYER_TAG)) bar->runAction(engine::FadeOut::create(BAR_FADE));
        finished = true;
    }
    // Already migrated, this selects "main" and answers at once; otherwise it waits for the host.
    int thisVisit = visit;
    // The number is captured by value: an answer asked for in visit 3 that arrives during visit 4
    // compares 3 with 4 and is dropped.
    UserProfileRefresh::run([this, thisVisit] {
        if (thisVisit == visit) scheduleNextScene();
    });
}

void LoaderScene::scheduleNextScene() {
    runAction(engine::Sequence::create(
        {engine::DelayTime::create(WAIT_BEFORE_NEXT_SCENE), engine::CallFunc::create([this] { callNextScene(); })}));
}

void LoaderScene::callNextScene() {
    // The host may answer its profile requests more than once; the next screen opens once per visit.
    if (nextSceneStarted) return;
    nextSceneStarted = true;
    // Any forward value other than FORWARD_STORE leads home.
    const bool opened =
        forward == FORWARD_STORE ? navigation().showStore(NEXT_SCENE_FADE) : navigation().showHome(NEXT_SCENE_FADE);
    if (!opened) engine::log("LoaderScene: the next screen could not be built");
}
