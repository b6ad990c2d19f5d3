/*
 * Carries out the navigation requests of the screens as scene changes. Home, store, levels, end
 * and the pack and challenge loaders go through replaceWith, while the two routes through the
 * first loader and the play route leave the change to LoaderScene and PlayScene.
 */
#include "app/GameNavigation.h"

#include "engine/director/Director.h"
#include "engine/director/TransitionFade.h"
#include "lexilink/screens/LoaderDailyChallengeScene.h"
#include "packs/screens/LoaderPackScene.h"
#include "quiz/screens/PlayScene.h"
#include "scenes/HomeScene.h"
#include "scenes/LevelsScene.h"
#include "scenes/LoaderScene.h"
#include "scenes/StoreScene.h"
#include "scenes/TheEndScene.h"

namespace {

// Returns false for a null scene and leaves the running one in place. A fade of 0 or less swaps at
// once; 0.5 wraps the scene in a half-second transition.
bool replaceWith(engine::Scene* next, float fade) {
    if (next == nullptr) return false;
    engine::Director* director = engine::Director::getInstance();
    if (fade > 0) {
        director->replaceScene(engine::TransitionFade::create(fade, next));
    } else {
        director->replaceScene(next);
    }
    return true;
}

}  // namespace

void GameNavigation::install() {
    // Built on the first call and kept until exit, so the installed pointer stays valid when a new
    // GameApp installs it again.
    static GameNavigation navigation;
    Navigation::install(&navigation);
}

void GameNavigation::showHomeThroughLoader(float fade) {
    LoaderScene::show(LoaderScene::FORWARD_HOME, fade);
}

void GameNavigation::showStoreThroughLoader(float fade) {
    LoaderScene::show(LoaderScene::FORWARD_STORE, fade);
}

bool GameNavigation::showHome(float fade) {
    return replaceWith(HomeScene::createScene(), fade);
}

bool GameNavigation::showStore(float fade) {
    return replaceWith(StoreScene::createScene(), fade);
}

bool GameNavigation::showLevels(float fade) {
    return replaceWith(LevelsScene::createScene(), fade);
}

bool GameNavigation::showEnd(float fade) {
    return replaceWith(TheEndScene::createScene(), fade);
}

bool GameNavigation::showPackLoader(float fade) {
    LoaderPackScene* loader = LoaderPackScene::getInstance();
    // The order matters: null check, then init, then the swap, so a loader that fails to
    // initialise is never shown.
    return loader != nullptr && loader->init() && replaceWith(loader, fade);
}

bool GameNavigation::showChallengeLoader(float fade) {
    lexiLink::LoaderDailyChallengeScene* loader = lexiLink::LoaderDailyChallengeScene::getInstance();
    return loader->init() && replaceWith(loader, fade);
}

bool GameNavigation::showPlay(int level) {
    // The game never turns auto-play on; only a desktop run asks for it.
    return PlayScene::openLevel(level, PlayScene::_autoPlayMode);
}
