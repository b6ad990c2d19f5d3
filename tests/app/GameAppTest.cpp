/*
 * Launches the real application on a headless view and checks what the launch sets up: design
 * size, image tier, frame interval, first scene, language and stored flags. The fixture writes a
 * small language list and a Spanish text file and pretends the device speaks Spanish, and launch()
 * then supplies a view and runs the application. Anything a launch should pick up, such as a test
 * device or a downloaded pack, must therefore be in place before launch() is called. Most checks
 * read singletons afterwards.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "GameFolders.h"
#include "app/AppCallbacks.h"
#include "app/GameApp.h"
#include "bridge/Callbacks.h"
#include "engine/audio/AudioEngine.h"
#include "engine/device/Device.h"
#include "engine/director/Director.h"
#include "engine/storage/UserDefault.h"
#include "engine/view/HeadlessGLView.h"
#include "kit/Audio.h"
#include "kit/Macros.h"
#include "kit/ResolutionSuffix.h"
#include "kit/TextResolver.h"
#include "progress/PackConfig.h"
#include "progress/Session.h"
#include "scenes/LoaderScene.h"
#include "shell/DebugIDs.h"
#include "shell/GameLanguage.h"

namespace {

// Three languages are listed with en/US as the default; a language missing here falls back to that
// default.
const char* const LANGUAGE_LIST =
    "<config><languages defaultLanguageCode=\"en\" defaultCountryCode=\"US\">"
    "<language enUS=\"lang/enUS.plist\"/><language esES=\"lang/esES.plist\"/>"
    "<language ptBR=\"lang/ptBR.plist\"/></languages></config>";

// The members are built before SetUp runs, in the order they are declared: the folders exist
// first, then the application is started, and only then are the assets and the locale written.
// That is early enough because the tests read them after run().
class GameAppTest : public ::testing::Test {
protected:
    void SetUp() override {
        folders.writeAsset("lang/lang.xml", LANGUAGE_LIST);
        folders.writeAsset("lang/esES.plist",
                           "<plist version=\"1.0\"><dict><key>loading</key><string>Cargando</string></dict></plist>");
        engine::Device::setLocaleOverride("es_ES.UTF-8");
    }

    // Launches on a headless view of the given frame, as the platform does once the surface exists.
    void launch(float width, float height) {
        auto* director = engine::Director::getInstance();
        if (director->getOpenGLView() == nullptr) {
            director->setOpenGLView(engine::HeadlessGLView::create("test", {width, height}));
        } else {
            // A test may launch several times; the view from the first launch is kept and only
            // resized.
            director->getOpenGLView()->setFrameSize(width, height);
        }
        // A failed assertion leaves this helper but not the test that called it.
        ASSERT_EQ(app->run(), 0);
    }

    testsupport::GameFolders folders;
    GameApp* app = startGameApp();
};

}  // namespace

TEST_F(GameAppTest, LaunchChoosesDesignSizeTierAndFrameIntervalFromTheFrame) {
    struct Case {
        float width;
        float height;
        float designHeight;
        const char* suffix;
        float contentScale;
    };
    // The design is 480 points wide throughout, and its height depends on the frame's proportions.
    // 2340 / 1080 is about 2.17 and gives 320 / 0.85, about 376.5; 2160 / 1080 is 2 and gives 320
    // / 0.92, about 347.8; the two less elongated shapes keep 320. The tier depends on the width:
    // 480 still gets -midres, one pixel less gets -lowres.
    const Case cases[] = {
        {1080, 2340, 320 / 0.85f, "", 4.26f}, {1080, 2160, 320 / 0.92f, "", 4.26f}, {1080, 1920, 320, "", 4.26f},
        {480, 800, 320, "-midres", 2.13f},    {479, 800, 320, "-lowres", 1.0f},
    };
    for (const Case& c : cases) {
        launch(c.width, c.height);
        auto* director = engine::Director::getInstance();
        engine::GLView* view = director->getOpenGLView();
        EXPECT_EQ(view->getResolutionPolicy(), engine::ResolutionPolicy::NO_BORDER);
        EXPECT_FLOAT_EQ(view->getDesignResolutionSize().width, 480) << c.width << "x" << c.height;
        EXPECT_FLOAT_EQ(view->getDesignResolutionSize().height, c.designHeight) << c.width << "x" << c.height;
        EXPECT_EQ(kit::getResolutionSuffix(), c.suffix) << c.width;
        EXPECT_FLOAT_EQ(director->getContentScaleFactor(), c.contentScale) << c.width;
        // The nearest float to 1/60, compared exactly.
        EXPECT_EQ(director->getAnimationInterval(), 0.016666668f);
    }
}

TEST_F(GameAppTest, AViewIsCreatedWhenThePlatformGaveNone) {
    // Runs the application directly, without launch(), so that no view has been set beforehand.
    ASSERT_EQ(app->run(), 0);
    engine::GLView* view = engine::Director::getInstance()->getOpenGLView();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->getViewName(), "My Game");
}

TEST_F(GameAppTest, ContextAsksForEightBitChannelsDepthAndStencilWithoutMultisampling) {
    app->initGLContextAttrs();
    engine::GLContextAttrs attrs = engine::GLView::getGLContextAttrs();
    // Four channels of eight bits each add up to 32.
    EXPECT_EQ(attrs.redBits + attrs.greenBits + attrs.blueBits + attrs.alphaBits, 32);
    EXPECT_EQ(attrs.depthBits, 24);
    EXPECT_EQ(attrs.stencilBits, 8);
    EXPECT_EQ(attrs.multisamplingCount, 0);
}

TEST_F(GameAppTest, LaunchRunsTheFirstLoaderTowardsHomeAsTheFirstScene) {
    launch(960, 640);
    // One frame is run first so that the scene handed over by the launch has become the running
    // one.
    engine::Director::getInstance()->mainLoop(1.0f / 60);
    auto* loader = dynamic_cast<LoaderScene*>(engine::Director::getInstance()->getRunningScene());
    ASSERT_NE(loader, nullptr);
    EXPECT_EQ(loader->getForward(), LoaderScene::FORWARD_HOME);
}

TEST_F(GameAppTest, ADownloadedPacksConfigurationIsReadFromLaunchOn) {
    // The shipped copy says 50; the downloaded one, written under the writable path, says 60.
    folders.writeAsset("packs/theme02/config.xml", R"(<config><setting name="levelsCount" value="50"/></config>)");
    std::filesystem::create_directories(folders.writable() / "packs/theme02");
    // The two copies differ only in the count, so reading 60 shows that the writable folder is
    // searched ahead of the shipped assets.
    std::ofstream(folders.writable() / "packs/theme02/config.xml")
        << R"(<config><setting name="levelsCount" value="60"/></config>)";
    launch(960, 640);
    // The configuration is loaded for whatever pack the session names, so the pack has to be set
    // first.
    Session::getInstance()->currentPack = "theme02";
    PackConfig::getInstance()->loadWithCurrentPack();
    EXPECT_EQ(PackConfig::getInstance()->levelsCount, 60);
}

TEST_F(GameAppTest, EveryLaunchForgetsAnAnnouncedRewardedVideo) {
    engine::UserDefault::getInstance()->setBoolForKey("hasRewardedVideo", true);
    launch(1080, 1920);
    // The default is true here, so the check passes only if the launch stored an explicit false; a
    // missing value would fail it.
    EXPECT_FALSE(engine::UserDefault::getInstance()->getBoolForKey("hasRewardedVideo", true));
}

TEST_F(GameAppTest, LaunchPublishesTheDeviceLanguageAsMacrosAndResolvesSceneTextsThroughIt) {
    launch(1080, 1920);
    // The location code joins language and country, so es_ES gives es and esES.
    EXPECT_EQ(kit::Macros::parse("##languageCode##/##locationCode##"), "es/esES");
    EXPECT_EQ(kit::resolveText("#loading#"), "Cargando");
}

TEST_F(GameAppTest, MacrosCarryTheLanguageActuallyChosen) {
    launch(1080, 1920);
    struct Case {
        const char* language;
        const char* country;
        const char* macros;
    };
    // Portuguese from Portugal is not listed and takes the Brazilian entry of the same language,
    // while French has no entry at all and takes the default. The macros name the chosen entry and
    // not the requested one.
    const Case cases[] = {{"pt", "BR", "pt/ptBR"}, {"pt", "PT", "pt/ptBR"}, {"fr", "FR", "en/enUS"}};
    for (const Case& c : cases) {
        GameLanguage::setLanguage(c.language, c.country);
        EXPECT_EQ(kit::Macros::parse("##languageCode##/##locationCode##"), c.macros) << c.language << c.country;
    }
}

TEST_F(GameAppTest, OnlyAListedDeviceIdentifierIsATestDevice) {
    // Walks through the combinations: no identifier, an identifier that is not listed, a listed
    // one, and a list whose device has no identifier any more. Both the identifier and the list
    // must agree.
    EXPECT_FALSE(GameApp::isTestDevice());
    GameApp::setDeviceID("device-1");
    EXPECT_FALSE(GameApp::isTestDevice());
    DebugIDs::getInstance()->testDeviceIds.insert("device-1");
    EXPECT_TRUE(GameApp::isTestDevice());
    DebugIDs::getInstance()->deviceId.clear();
    EXPECT_FALSE(GameApp::isTestDevice());
}

TEST_F(GameAppTest, ATestDeviceGetsTheHighestTierOnANarrowFrame) {
    DebugIDs::getInstance()->testDeviceIds.insert("device-1");
    // Both halves are set before the launch because that is when the tier is chosen. By width
    // alone a 479 pixel frame would get -lowres and a scale of 1.
    AppCallbacks::callback_setDeviceID("device-1");
    launch(479, 800);
    EXPECT_EQ(kit::getResolutionSuffix(), "");
    EXPECT_FLOAT_EQ(engine::Director::getInstance()->getContentScaleFactor(), 4.26f);
}

TEST_F(GameAppTest, BackgroundStopsTheLoopAndPausesSoundForegroundRestoresBoth) {
    // The content is no real music; the file has to exist under this path for the name "theme" to
    // be found.
    folders.writeAsset("my assets/audios/theme.mp3", "music");
    launch(1080, 1920);
    kit::Audio::playBG("theme");
    // The id is kept so that the later checks follow this same playback and not one started anew.
    int music = engine::AudioEngine::getMusicId();
    ASSERT_EQ(engine::AudioEngine::getState(music), engine::AudioEngine::AudioState::PLAYING);
    auto* director = engine::Director::getInstance();

    app->applicationDidEnterBackground();
    EXPECT_FALSE(director->isAnimationRunning());
    EXPECT_EQ(engine::AudioEngine::getState(music), engine::AudioEngine::AudioState::PAUSED);

    app->applicationWillEnterForeground();
    EXPECT_TRUE(director->isAnimationRunning());
    EXPECT_EQ(engine::AudioEngine::getState(music), engine::AudioEngine::AudioState::PLAYING);
}
