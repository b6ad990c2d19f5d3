/*
 * Brings the game from the host's start hook to its first scene. startGameApp creates the object,
 * whose constructor installs the navigation; launch then sets up the view, chooses the image tier,
 * installs the text and effect hooks, sets the language and runs the first loader, which comes
 * last so that all of this is in place. The device identifier is shared through DebugIDs and has
 * to be set before launch to influence the tier.
 */
#include "app/GameApp.h"

#include <cstdlib>
#include <ctime>
#include <memory>

#include "app/GameNavigation.h"
#include "effects/SceneEffects.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/files/FileUtils.h"
#include "engine/storage/UserDefault.h"
#include "engine/view/GLView.h"
#include "kit/Audio.h"
#include "kit/ResolutionSuffix.h"
#include "kit/TextResolver.h"
#include "scenes/LoaderScene.h"
#include "shell/DebugIDs.h"
#include "shell/GameLanguage.h"
#include "shell/Language.h"
#include "shell/ResolutionTier.h"

GameApp::GameApp() {
    GameNavigation::install();
}

void GameApp::initGLContextAttrs() {
    engine::GLContextAttrs attrs;
    attrs.redBits = 8;
    attrs.greenBits = 8;
    attrs.blueBits = 8;
    attrs.alphaBits = 8;
    attrs.depthBits = 24;
    attrs.stencilBits = 8;
    attrs.multisamplingCount = 0;
    engine::GLView::setGLContextAttrs(attrs);
}

bool GameApp::applicationDidFinishLaunching() {
    std::srand(static_cast<unsigned>(std::time(nullptr)));

    auto* director = engine::Director::getInstance();
    if (director->getOpenGLView() == nullptr) {
        director->setOpenGLView(engine::GLView::create("My Game"));
    }
    director->setAnimationInterval(1.0f / 60);

    engine::GLView* view = director->getOpenGLView();
    engine::Size frame = view->getFrameSize();
    engine::Size design = ResolutionTier::designSizeForFrame(frame);
    view->setDesignResolutionSize(design.width, design.height, engine::ResolutionPolicy::NO_BORDER);

    // A test device gets the highest tier whatever its frame width; other devices get the tier for
    // their width. Suffix and content scale below come from this same tier and have to stay
    // paired.
    ResolutionTier tier = isTestDevice() ? ResolutionTier::highest() : ResolutionTier::forFrameWidth(frame.width);
    kit::setResolutionSuffix(tier.suffix);
    director->setContentScaleFactor(tier.contentScale);

    // The stored value outlives a run, so a true left from the previous one is cleared here;
    // Callbacks stores true again once the host reports a video.
    engine::UserDefault::getInstance()->setBoolForKey("hasRewardedVideo", false);
    // From the start, not only from the pack loader on: the home screen reads a downloaded pack's configuration.
    engine::FileUtils* files = engine::FileUtils::getInstance();
    files->addSearchPath(files->getWritablePath(), true);

    Language* language = Language::getInstance();
    // The lambda copies the pointer, not the local variable, so it can still be called after
    // launch returns.
    kit::setTextResolver([language](const std::string& text) { return language->string(text); });
    SceneEffects::install();
    GameLanguage::setLanguage(language->getLanguageCode(), language->getCountryCode());

    LoaderScene* loader = LoaderScene::getInstance();
    if (loader && loader->init(LoaderScene::FORWARD_HOME)) director->runWithScene(loader);
    return true;
}

void GameApp::applicationDidEnterBackground() {
    engine::Director::getInstance()->stopAnimation();
    kit::Audio::pauseAll();
}

void GameApp::applicationWillEnterForeground() {
    engine::Director::getInstance()->startAnimation();
    kit::Audio::resumeAll();
}

void GameApp::setDeviceID(std::string id) {
    DebugIDs::getInstance()->deviceId = std::move(id);
}

bool GameApp::isTestDevice() {
    const DebugIDs* ids = DebugIDs::getInstance();
    // An identifier that was never set is empty and never counts as a test device, even if the
    // list held an empty entry.
    return !ids->deviceId.empty() && ids->testDeviceIds.count(ids->deviceId) > 0;
}

GameApp* startGameApp() {
    static std::unique_ptr<GameApp> application;
    // Destroys the earlier object before the new one is built; assigning alone would let both
    // exist for a moment.
    application.reset();
    application = std::make_unique<GameApp>();
    engine::log("main: application object created");
    return application.get();
}
