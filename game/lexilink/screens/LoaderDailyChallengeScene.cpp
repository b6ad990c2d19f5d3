#include "lexilink/screens/LoaderDailyChallengeScene.h"

#include <utility>

#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Sequence.h"
#include "engine/director/Director.h"
#include "engine/director/TransitionFade.h"
#include "engine/draw/DrawNode.h"
#include "engine/label/Label.h"
#include "engine/sprites/Sprite.h"
#include "engine/textures/TextureCache.h"
#include "kit/Conversions.h"
#include "kit/ImageManager.h"
#include "kit/Macros.h"
#include "kit/ProcessInstances.h"
#include "kit/ResolutionSuffix.h"
#include "lexilink/screens/ChallengeAssets.h"
#include "lexilink/screens/PlayScene.h"
#include "shell/Language.h"
#include "ui/LoaderLayer.h"
#include "ui/ResourceList.h"
#include "ui/ScreenSprites.h"

namespace lexiLink {

namespace {
LoaderDailyChallengeScene* instance = nullptr;

constexpr int LOADING_TAG = 291;
constexpr int LOADING_Z = 999;
constexpr float LOADING_DELAY = 1.1f;
constexpr float NEXT_SCENE_DELAY = 0.5f;
constexpr float PLAY_FADE_SECONDS = 0.5f;
constexpr const char* BACKGROUND_COLOR = "02e1ed";
constexpr float TITLE_SCALE = 1.6f;
constexpr float TITLE_ABOVE_BAR = 42;

void after(engine::Node* node, float seconds, std::function<void()> call) {
    node->runAction(
        engine::Sequence::create(engine::DelayTime::create(seconds), engine::CallFunc::create(std::move(call))));
}
}  // namespace

LoaderDailyChallengeScene* LoaderDailyChallengeScene::getInstance() {
    // The first reference is the process's: the scenes that show the loader never release it.
    if (instance == nullptr) {
        instance = new LoaderDailyChallengeScene();
        kit::addProcessInstance([] {
            if (LoaderDailyChallengeScene* kept = std::exchange(instance, nullptr)) kept->release();
        });
    }
    return instance;
}

LoaderDailyChallengeScene::LoaderDailyChallengeScene() {
    setName("LoaderScene");
    addBackground();
}

LoaderDailyChallengeScene::~LoaderDailyChallengeScene() {
    if (instance == this) instance = nullptr;
}

void LoaderDailyChallengeScene::addBackground() {
    const engine::Size design = engine::Director::getInstance()->getWinSize();
    const engine::Color4F color(kit::strToColor3B(BACKGROUND_COLOR), 1);
    engine::DrawNode* fill = engine::DrawNode::create();
    fill->setPosition(design.width / 2, design.height / 2);
    const engine::Vec2 corners[] = {{-design.width / 2, -design.height / 2},
                                    {design.width / 2, -design.height / 2},
                                    {design.width / 2, design.height / 2},
                                    {-design.width / 2, design.height / 2}};
    fill->drawPolygon(corners, 4, color, 1, color);
    addChild(fill);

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
    finished = false;
    kit::ImageManager::getInstance()->unloadAllReserved();
    engine::TextureCache::getInstance().removeAllTextures();
    load(ChallengeAssets::RESOURCES);
    return true;
}

bool LoaderDailyChallengeScene::loadXmlEntity(const std::string& tag, const pugi::xml_node& element) {
    if (tag != "resources") return NodeExt::loadXmlEntity(tag, element);
    readResourceGroups(element, _resources, [](const std::string& path) {
        return kit::Macros::parse(Language::getInstance()->string(path));
    });
    return true;
}

void LoaderDailyChallengeScene::onEnter() {
    Scene::onEnter();
    after(this, LOADING_DELAY, [this] { createLoading(); });
}

void LoaderDailyChallengeScene::createLoading() {
    LoaderLayer* loading = LoaderLayer::create({}, [this] { onLoadingFinished(); });
    const auto images = _resources.find("images");
    if (images != _resources.end()) {
        loading->addPlists(images->second);
        kit::ImageManager* imageManager = kit::ImageManager::getInstance();
        for (const auto& sheet : images->second) {
            imageManager->unloadAtlas(sheet.second);
            imageManager->reserveAtlasForUnload(sheet.second);
        }
    }
    addChild(loading, LOADING_Z, LOADING_TAG);
    loading->loadCurrentTexture();
}

void LoaderDailyChallengeScene::onLoadingFinished() {
    if (finished) return;
    removeChildByTag(LOADING_TAG);
    finished = true;
    after(this, NEXT_SCENE_DELAY, [this] { callNextScene(); });
}

void LoaderDailyChallengeScene::callNextScene() {
    // A visit being left, fading out towards the host's home request, opens nothing.
    if (engine::Director::getInstance()->getRunningScene() != this) return;
    kit::IntrusivePtr<PlayScene> play = PlayScene::create(Session::CURRENT_DAILY);
    if (!play) return;
    engine::Director::getInstance()->replaceScene(engine::TransitionFade::create(PLAY_FADE_SECONDS, play.get()));
}

}  // namespace lexiLink
