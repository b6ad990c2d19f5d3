#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <thread>
#include <vector>

#include "HttpTestServer.h"
#include "NodeBox.h"
#include "PackDevice.h"
#include "ServedPack.h"
#include "TempDir.h"
#include "app/AppCallbacks.h"
#include "app/GameNavigation.h"
#include "bridge/Callbacks.h"
#include "engine/assets/AssetsManager.h"
#include "engine/assets/HttpDownloader.h"
#include "engine/assets/Sha256.h"
#include "engine/director/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventKeyboard.h"
#include "engine/files/FileUtils.h"
#include "engine/files/Value.h"
#include "engine/label/Label.h"
#include "engine/menu/Menu.h"
#include "engine/menu/MenuItem.h"
#include "engine/sprites/Sprite.h"
#include "kit/ImageManager.h"
#include "kit/ResolutionSuffix.h"
#include "packs/ResourceManager.h"
#include "packs/screens/LoaderPackScene.h"
#include "progress/PackConfig.h"
#include "progress/Session.h"
#include "scenes/LevelsScene.h"
#include "scenes/LoaderScene.h"
#include "shell/Language.h"
#include "shell/ResolutionTier.h"
#include "ui/ScreenBackground.h"

namespace fs = std::filesystem;
using packtest::PackDevice;
using packtest::ServedPack;

namespace {

std::string localized(const std::string& key) {
    return Language::getInstance()->string(key);
}

const ServedPack::Files VERSION_ONE = {
    {"config.xml", "<config one/>"}, {"values/enUS.txt", "1^a\n"}, {"big.dat", std::string(20000, '1')}};
const ServedPack::Files VERSION_TWO = {
    {"config.xml", "<config two/>"}, {"values/enUS.txt", "1^b\n"}, {"big.dat", std::string(20000, '2')}};

// The pack loader over a pack "theme02" on the scripted test server, with the shipped texts in English.
class LoaderPackSceneTest : public ::testing::Test {
public:
    LoaderPackSceneTest() {
        GameNavigation::install();
        // Pictures and fonts of the tier a 960 x 640 frame gets, so sizes are in design points as in the game.
        const ResolutionTier tier = ResolutionTier::forFrameWidth(960);
        kit::setResolutionSuffix(tier.suffix);
        engine::Director::getInstance()->setContentScaleFactor(tier.contentScale);
        device.ship(server->url());
        VERIFYING = localized("#verifying#");
        LOADING = localized("#loading#");
        OPENING = localized("#opening#");
        NO_CONNECTION = localized("#can't connect to server#") + "\r\n" + localized("#check your internet#");
        EXPECT_EQ(VERIFYING, "Verifying") << "the English texts are read";
    }
    ~LoaderPackSceneTest() override { kit::setResolutionSuffix(""); }

    // Enters the pack loader the way the home screen does, without the fade.
    LoaderPackScene* visit() {
        LoaderPackScene* scene = LoaderPackScene::getInstance();
        EXPECT_TRUE(scene->init());
        engine::Director::getInstance()->replaceScene(scene);
        device.engine().frames(1);
        statuses = {status()};
        return scene;
    }

    std::string status() const { return LoaderPackScene::getInstance()->getStatusLabel()->getString(); }

    // Steps until `done`, recording every status text shown on the way and the game time it took.
    template <class Predicate>
    bool stepUntil(Predicate done) {
        return device.stepUntil([&] {
            if (statuses.back() != status()) statuses.push_back(status());
            if (onFrame) onFrame();
            if (done()) return true;
            seconds += testsupport::HeadlessEngine::FRAME;
            return false;
        });
    }

    // Lets `wall` pass on the clock while the game barely moves, so whatever the network sends meanwhile
    // reaches the screen before the visit's own timers run.
    void letTheNetworkAnswer(std::chrono::milliseconds wall) {
        const auto end = std::chrono::steady_clock::now() + wall;
        while (std::chrono::steady_clock::now() < end) {
            device.engine().frames(1, 0.0001f);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

    static engine::Scene* running() { return engine::Director::getInstance()->getRunningScene(); }

    static engine::MenuItem* backButton() {
        auto* menu = LoaderPackScene::getInstance()->getChildByName("menu");
        if (menu == nullptr || menu->getChildren().size() != 1) return nullptr;
        return dynamic_cast<engine::MenuItem*>(menu->getChildren().front());
    }

    static void pressBack() {
        engine::EventKeyboard released(engine::EventKeyboard::KeyCode::KEY_BACK, false);
        engine::Director::getInstance()->getEventDispatcher()->dispatchEvent(&released);
    }

    // The host's home request, as when the player leaves the game for the phone's home and comes back to it.
    void leaveForHome() {
        AppCallbacks::callback_showHomeScreen();
        device.engine().advance(1.05f);
        ASSERT_EQ(running(), LoaderScene::getInstance()) << "the first loader took over";
    }

    // Home through the first loader, as every way home goes.
    void expectHome() {
        device.engine().frames(2);
        EXPECT_EQ(running(), LoaderScene::getInstance());
        EXPECT_EQ(LoaderScene::getInstance()->getForward(), LoaderScene::FORWARD_HOME);
    }

    // The back button waits in the top left corner of what the screen shows.
    static void expectBackButtonInTheCorner() {
        engine::MenuItem* back = backButton();
        ASSERT_NE(back, nullptr);
        const engine::Rect box = testsupport::worldBox(back);
        const engine::Vec2 origin = engine::Director::getInstance()->getVisibleOrigin();
        const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
        EXPECT_GE(box.getMinX(), origin.x);
        EXPECT_LT(box.getMaxX(), origin.x + visible.width * 0.25f);
        EXPECT_LE(box.getMaxY(), origin.y + visible.height);
        EXPECT_GT(box.getMinY(), origin.y + visible.height * 0.75f);
    }

    bool reachesLevels() {
        return stepUntil([] { return dynamic_cast<LevelsScene*>(engine::Director::getInstance()->getRunningScene()); });
    }

    void install(const ServedPack::Files& files) {
        pack.publish("1.0.0", files);
        ASSERT_TRUE(device.update());
        ASSERT_EQ(device.packFiles(), files);
    }

    // The pack folder holds exactly `files`, nothing under a temp name and nothing outside it.
    void expectPackHolds(const ServedPack::Files& files) const {
        EXPECT_EQ(device.packFiles(), files);
        EXPECT_TRUE(device.strayFiles().empty());
    }

    // The screen's texts, font and buttons as the game ships them.
    PackDevice device{"theme02", {"lang", "my assets/fonts", "my assets/common", "my assets/images"}};
    testsupport::TempDir serverRoot;
    std::unique_ptr<testsupport::HttpTestServer> server =
        std::make_unique<testsupport::HttpTestServer>(serverRoot.path());
    ServedPack pack{serverRoot, "theme02", server->url()};
    std::vector<std::string> statuses;
    std::function<void()> onFrame;
    // Game time stepped by stepUntil.
    float seconds = 0;
    // Read once the texts are in place.
    std::string VERIFYING, LOADING, OPENING, NO_CONNECTION;
};

}  // namespace

TEST_F(LoaderPackSceneTest, AnUpToDatePackGoesFromVerifyingStraightToLoadingAndOpensTheLevels) {
    // A sheet to load behind the bar keeps "loading" up for a frame or more.
    ServedPack::Files files = VERSION_ONE;
    files["resources.xml"] =
        R"(<resources><group name="images"><item name="theme02-sheet" path="packs/theme02/sheet"/></group></resources>)";
    install(files);
    Session::getInstance()->currentPack = "theme02";
    LoaderPackScene* scene = visit();
    EXPECT_EQ(scene->getName(), "LoaderScene");
    EXPECT_EQ(status(), VERIFYING);
    const int versionRequests = server->requestCount(pack.versionPath());
    device.engine().advance(1.0f);
    EXPECT_EQ(server->requestCount(pack.versionPath()), versionRequests) << "the check waits 1.1 s";
    ASSERT_TRUE(reachesLevels());
    EXPECT_EQ(statuses, (std::vector<std::string>{VERIFYING, LOADING, OPENING}));
    EXPECT_GE(Session::getInstance()->getIconsTotalForPack("theme02").first, 0) << "the pack got its progress entry";
    const auto& search = engine::FileUtils::getInstance()->getSearchPaths();
    ASSERT_FALSE(search.empty());
    EXPECT_EQ(search.front(), device.folders().writable().string() + "/") << "downloaded files come first";
}

TEST_F(LoaderPackSceneTest, AFirstDownloadCountsTheDownloadedPacksQuestionsNotThoseOfThePackBefore) {
    ServedPack::Files files = VERSION_ONE;
    files["config.xml"] = R"(<config><setting name="levelsCount" value="60"/></config>)";
    pack.publish("1.0.0", files);
    // What the home screen leaves in memory for a pack not on the device yet: the previous pack's count.
    PackConfig::getInstance()->levelsCount = 100;
    Session::getInstance()->currentPack = "theme02";
    visit();
    ASSERT_TRUE(reachesLevels());
    EXPECT_EQ(Session::getInstance()->getIconsTotalForPack("theme02"), std::make_pair(0, 60));
}

TEST_F(LoaderPackSceneTest, ADownloadShowsItsPercentageWithTwoDecimalsAndFillsTheBarAtMostOnceAFrame) {
    pack.publish("1.0.0", VERSION_ONE);
    server->delay(pack.versionPath(), std::chrono::milliseconds(400));
    LoaderPackScene* scene = visit();
    device.engine().advance(1.2f);
    ASSERT_EQ(status(), VERIFYING);
    auto* bar = scene->getChildByName(LoaderPackScene::BAR_NAME);
    auto* fill = dynamic_cast<engine::Sprite*>(bar->getChildByName(LoaderPackScene::BAR_FILL_NAME));
    ASSERT_NE(fill, nullptr);
    EXPECT_EQ(fill->getTextureRect().size.width, 0) << "an empty bar while verifying";
    auto* dispatcher = engine::Director::getInstance()->getEventDispatcher();
    engine::Value first(12.25f), second(45.5f);
    dispatcher->dispatchCustomEvent(ResourceManager::EVENT_PROGRESS, &first);
    dispatcher->dispatchCustomEvent(ResourceManager::EVENT_PROGRESS, &second);
    EXPECT_EQ(status(), VERIFYING) << "the label changes with the frame";
    device.engine().frames(1);
    EXPECT_EQ(status(), localized("#downloading#") + ": 45.50%");
    // The fill draws the first 130 points of its picture: 45.5 % of them, inside the track.
    EXPECT_FLOAT_EQ(fill->getTextureRect().size.width, 130 * 0.455f);
    engine::Value whole(100.0f);
    dispatcher->dispatchCustomEvent(ResourceManager::EVENT_PROGRESS, &whole);
    device.engine().frames(1);
    const engine::Rect track = testsupport::worldBox(bar), filled = testsupport::worldBox(fill);
    EXPECT_GT(filled.size.width, track.size.width * 0.9f) << "a full bar at 100 %";
    EXPECT_GE(filled.getMinX(), track.getMinX());
    EXPECT_LE(filled.getMaxX(), track.getMaxX());
    EXPECT_GE(filled.getMinY(), track.getMinY());
    EXPECT_LE(filled.getMaxY(), track.getMaxY());

    ASSERT_TRUE(reachesLevels());
    EXPECT_EQ(statuses.back(), OPENING);
    EXPECT_NE(std::find(statuses.begin(), statuses.end(), localized("#downloading#") + ": 100.00%"), statuses.end());
    expectPackHolds(VERSION_ONE);
    visit();
    EXPECT_EQ(fill->getTextureRect().size.width, 0) << "the next visit starts empty";
}

TEST_F(LoaderPackSceneTest, APackNeverDownloadedShowsTheConnectionMessageOverTheWayHome) {
    server.reset();
    LoaderPackScene* scene = visit();
    expectBackButtonInTheCorner();
    ASSERT_TRUE(stepUntil([&] { return status() == NO_CONNECTION; }));
    device.engine().advance(3.0f);
    EXPECT_EQ(running(), scene) << "no retry from this screen";
    expectPackHolds({});

    // A clear message on its own: the empty bar and the picture go, the two lines are centred, and the one way
    // on stands right under them, in the middle.
    EXPECT_FALSE(scene->getChildByName(LoaderPackScene::BAR_NAME)->isVisible());
    EXPECT_FALSE(scene->getChildByName(LOADER_ILLUSTRATION_NAME)->isVisible());
    EXPECT_EQ(scene->getStatusLabel()->getHorizontalAlignment(), engine::TextHAlignment::CENTER);
    engine::MenuItem* back = backButton();
    ASSERT_NE(back, nullptr);
    const engine::Rect message = testsupport::worldBox(scene->getStatusLabel());
    const engine::Rect button = testsupport::worldBox(back);
    const engine::Size design = engine::Director::getInstance()->getWinSize();
    EXPECT_NEAR(button.getMidX(), design.width / 2, 0.5f);
    EXPECT_NEAR(message.getMidX(), design.width / 2, 0.5f);
    EXPECT_LT(button.getMaxY(), message.getMinY()) << "under the message";
    EXPECT_GT(button.getMaxY(), message.getMinY() - 20) << "close enough to read as one";
    EXPECT_NEAR((message.getMaxY() + button.getMinY()) / 2, design.height / 2, 10) << "the block is centred";

    // The button stands out from the backdrop: yellow only on the blue one, blue on the others.
    std::string face = scene->getIllustration() == 1 ? "yellow" : "blue";
    for (const auto& [child, state] : {std::pair{"normal", "normal"}, std::pair{"selected", "pressed"}}) {
        auto* sprite = dynamic_cast<engine::Sprite*>(back->getChildByName(child));
        ASSERT_NE(sprite, nullptr) << child;
        EXPECT_EQ(sprite->getSpriteFrame(), kit::ImageManager::getInstance()->getSpriteFrame(
                                                "btns-images::btn-square-" + face + "-" + state + ".png"))
            << child;
    }
    back->activate();
    expectHome();
    EXPECT_EQ(scene->getChildByName("menu"), nullptr);

    // The next visit shows its progress again, its button back in the corner.
    visit();
    EXPECT_TRUE(scene->getChildByName(LoaderPackScene::BAR_NAME)->isVisible());
    EXPECT_TRUE(scene->getChildByName(LOADER_ILLUSTRATION_NAME)->isVisible());
    EXPECT_EQ(scene->getStatusLabel()->getHorizontalAlignment(), engine::TextHAlignment::LEFT);
    expectBackButtonInTheCorner();
}

TEST_F(LoaderPackSceneTest, WithoutItsButtonFileTheBackKeyStillLeadsHome) {
    fs::remove(device.folders().assets() / LoaderPackScene::BUTTON_FILE);
    server.reset();
    visit();
    EXPECT_EQ(backButton(), nullptr);
    ASSERT_TRUE(stepUntil([&] { return status() == NO_CONNECTION; }));
    pressBack();
    expectHome();
}

TEST_F(LoaderPackSceneTest, APackWithAVersionOpensSilentlyWhenTheServerIsGone) {
    install(VERSION_ONE);
    server.reset();
    visit();
    ASSERT_TRUE(reachesLevels());
    EXPECT_EQ(std::find(statuses.begin(), statuses.end(), NO_CONNECTION), statuses.end());
    expectPackHolds(VERSION_ONE);
}

TEST_F(LoaderPackSceneTest, OnLoadingFinishedTwiceShowsOpeningOnceButSchedulesEachTime) {
    LoaderPackScene* scene = visit();
    scene->onLoadingFinished();
    EXPECT_TRUE(scene->isLoadingShown());
    EXPECT_EQ(status(), OPENING);
    scene->onLoadingFinished();
    EXPECT_EQ(scene->getNumberOfRunningActions(), 3) << "the update check and two changes of scene";
}

TEST_F(LoaderPackSceneTest, APackWhoseManifestCannotBeReadShowsTheConnectionMessageAfterAnInstalledPack) {
    install(VERSION_ONE);
    visit();
    ASSERT_TRUE(reachesLevels());
    // Another pack, with neither a shipped nor a stored manifest: it has nothing on the device to open.
    Session::getInstance()->currentPack = "theme08";
    visit();
    ASSERT_TRUE(stepUntil([&] { return status() == NO_CONNECTION || running() != LoaderPackScene::getInstance(); }));
    EXPECT_EQ(status(), NO_CONNECTION);
}

// A visit left while its update runs, by the host's home request, then the next visit: what the first one's
// update answers late must not reach the second.
TEST_F(LoaderPackSceneTest, ALateFinishOfALeftVisitDoesNotOpenTheLevelsOnTheNext) {
    install(VERSION_ONE);
    server->delay(pack.versionPath(), std::chrono::milliseconds(300));
    visit();
    device.engine().advance(1.2f);
    leaveForHome();
    server->clearFaults();
    LoaderPackScene* scene = visit();
    letTheNetworkAnswer(std::chrono::milliseconds(700));
    device.engine().advance(1.0f);
    EXPECT_EQ(running(), scene);
    EXPECT_EQ(status(), VERIFYING) << "this visit's own check has not even started";
    ASSERT_TRUE(reachesLevels());
    EXPECT_EQ(statuses.back(), OPENING);
}

TEST_F(LoaderPackSceneTest, ALateErrorOfALeftVisitLeavesNoConnectionMessageOnTheNext) {
    server->delay(pack.versionPath(), std::chrono::milliseconds(400));
    server->failWith(pack.manifestPath(), 404);
    visit();
    device.engine().advance(1.2f);
    leaveForHome();
    server->clearFaults();
    pack.publish("1.0.0", VERSION_ONE);
    LoaderPackScene* scene = visit();
    letTheNetworkAnswer(std::chrono::milliseconds(800));
    EXPECT_EQ(status(), VERIFYING);
    EXPECT_TRUE(scene->getChildByName(LoaderPackScene::BAR_NAME)->isVisible());
    expectBackButtonInTheCorner();
    ASSERT_TRUE(reachesLevels());
    EXPECT_EQ(std::find(statuses.begin(), statuses.end(), NO_CONNECTION), statuses.end());
    expectPackHolds(VERSION_ONE);
}

// Back while the pack is checked or downloaded from a server that sends a byte every half second: the player is
// home at once, the update is given up, the device keeps the version it had whole and nothing is written
// outside the pack folder; the next visit, with the server well again, installs the new version.
struct Leave {
    const char* name;
    bool whileDownloading;
    bool byButton;
    friend void PrintTo(const Leave& leave, std::ostream* out) { *out << leave.name; }
};

class LoaderPackSceneLeave : public LoaderPackSceneTest,
                             public ::testing::WithParamInterface<std::tuple<Leave, bool>> {};

TEST_P(LoaderPackSceneLeave, BackLeadsHomeAtOnceAndKeepsTheVersionOnTheDevice) {
    const Leave& leave = std::get<0>(GetParam());
    const bool installed = std::get<1>(GetParam());
    if (installed) install(VERSION_ONE);
    pack.publish("2.0.0", VERSION_TWO);
    server->trickle(leave.whileDownloading ? pack.path("big.dat") : pack.versionPath(), std::chrono::milliseconds(500));
    visit();
    if (leave.whileDownloading) {
        ASSERT_TRUE(stepUntil([&] { return status().rfind(localized("#downloading#"), 0) == 0; })) << status();
    } else {
        device.engine().advance(1.5f);
        ASSERT_EQ(status(), VERIFYING);
    }
    if (leave.byButton) {
        ASSERT_NE(backButton(), nullptr);
        backButton()->activate();
    } else {
        pressBack();
    }
    expectHome();
    letTheNetworkAnswer(std::chrono::milliseconds(300));
    expectPackHolds(installed ? VERSION_ONE : ServedPack::Files{});

    server->clearFaults();
    visit();
    ASSERT_TRUE(reachesLevels()) << statuses.back();
    expectPackHolds(VERSION_TWO);
}

const Leave LEAVES[] = {
    {"KeyWhileVerifying", false, false},
    {"ButtonWhileVerifying", false, true},
    {"KeyWhileDownloading", true, false},
    {"ButtonWhileDownloading", true, true},
};

INSTANTIATE_TEST_SUITE_P(TricklingServer, LoaderPackSceneLeave,
                         ::testing::Combine(::testing::ValuesIn(LEAVES), ::testing::Bool()), [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) +
                                    (std::get<1>(info.param) ? "_Installed" : "_Fresh");
                         });

// Leaving gives the update up rather than letting it finish behind the player's back: what the server sends
// after that is not installed.
TEST_F(LoaderPackSceneTest, AnUpdateLeftMidDownloadIsCancelled) {
    install(VERSION_ONE);
    ServedPack::Files two = VERSION_TWO;
    two["late.dat"] = "sent only after the player left";
    pack.publish("2.0.0", two);
    server->hold(pack.path("late.dat"));
    visit();
    ASSERT_TRUE(stepUntil([&] { return status().rfind(localized("#downloading#"), 0) == 0; })) << status();
    pressBack();
    expectHome();
    server->release(pack.path("late.dat"));
    letTheNetworkAnswer(std::chrono::milliseconds(1000));
    expectPackHolds(VERSION_ONE);
}

TEST_F(LoaderPackSceneTest, AnInstalledPackWhoseDownloadStopsOpensItsVersionWithinTenSeconds) {
    install(VERSION_ONE);
    pack.publish("2.0.0", VERSION_TWO);
    server->stall(pack.path("big.dat"), 0);
    visit();
    ASSERT_TRUE(reachesLevels()) << statuses.back();
    EXPECT_LE(seconds, 10.0f);
    EXPECT_NE(std::find_if(statuses.begin(), statuses.end(),
                           [&](const std::string& text) { return text.rfind(localized("#downloading#"), 0) == 0; }),
              statuses.end())
        << "it stopped in the download, not in the check";
    expectPackHolds(VERSION_ONE);
}

// A slow link reports its whole percents seconds apart: an installed pack's update may take three times the
// longest wait seen so far before it counts as stopped.
TEST_F(LoaderPackSceneTest, AnInstalledPacksSlowDownloadIsGivenTimeForItsPace) {
    install(VERSION_ONE);
    ServedPack::Files two = VERSION_TWO;
    two["late.dat"] = "never sent";
    pack.publish("2.0.0", two);
    server->hold(pack.path("late.dat"));
    LoaderPackScene* scene = visit();
    ASSERT_TRUE(stepUntil([&] { return status().rfind(localized("#downloading#"), 0) == 0; })) << status();
    auto* dispatcher = engine::Director::getInstance()->getEventDispatcher();
    for (float percent : {60.0f, 61.0f, 62.0f}) {
        device.engine().advance(3.5f);
        engine::Value figure(percent);
        dispatcher->dispatchCustomEvent(ResourceManager::EVENT_PROGRESS, &figure);
    }
    device.engine().advance(9.0f);
    EXPECT_EQ(running(), scene) << "9 s without news, within three times 3.5 s";
    EXPECT_EQ(status(), localized("#downloading#") + ": 62.00%");
    device.engine().advance(2.0f);
    ASSERT_TRUE(reachesLevels()) << statuses.back();
    expectPackHolds(VERSION_ONE);
}

// A server that answers nothing, or too slowly to end the check: an installed pack opens its version within 10 s
// of game time, a first install says it cannot connect within 40 s.
struct SlowServer {
    const char* name;
    std::function<void(LoaderPackSceneTest&)> inject;
    friend void PrintTo(const SlowServer& slow, std::ostream* out) { *out << slow.name; }
};

class LoaderPackSceneSlowServer : public LoaderPackSceneTest,
                                  public ::testing::WithParamInterface<std::tuple<SlowServer, bool>> {};

TEST_P(LoaderPackSceneSlowServer, TheCheckIsGivenUpInTime) {
    const bool installed = std::get<1>(GetParam());
    if (installed) install(VERSION_ONE);
    pack.publish("2.0.0", VERSION_TWO);
    std::get<0>(GetParam()).inject(*this);
    // Only the screen's own clock in game time may end the check: the engine's wall-clock deadlines would race
    // it on a machine too busy to step a minute of game time quickly.
    engine::AssetsManager::Limits patient;
    patient.versionFileDeadline = patient.manifestDeadline = std::chrono::hours(1);
    engine::AssetsManager::setLimits(patient);
    visit();
    if (installed) {
        ASSERT_TRUE(reachesLevels()) << statuses.back();
        EXPECT_LE(seconds, 10.0f);
        expectPackHolds(VERSION_ONE);
    } else {
        ASSERT_TRUE(stepUntil([&] { return status() == NO_CONNECTION; })) << statuses.back();
        EXPECT_LE(seconds, 40.0f);
        expectPackHolds({});
    }
    EXPECT_EQ(std::find(statuses.begin(), statuses.end(), installed ? NO_CONNECTION : OPENING), statuses.end());
}

const SlowServer SLOW_SERVERS[] = {
    {"SilentVersionFile", [](LoaderPackSceneTest& t) { t.server->delay(t.pack.versionPath(), std::chrono::hours(1)); }},
    {"TricklingVersionFile",
     [](LoaderPackSceneTest& t) { t.server->trickle(t.pack.versionPath(), std::chrono::milliseconds(500)); }},
    {"TricklingManifest",
     [](LoaderPackSceneTest& t) { t.server->trickle(t.pack.manifestPath(), std::chrono::milliseconds(500)); }},
};

INSTANTIATE_TEST_SUITE_P(Deadline, LoaderPackSceneSlowServer,
                         ::testing::Combine(::testing::ValuesIn(SLOW_SERVERS), ::testing::Bool()),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) +
                                    (std::get<1>(info.param) ? "_Installed" : "_Fresh");
                         });

// What can go wrong on the way, on a device that never had the pack and on one that has version 1.
struct Fault {
    const char* name;
    // Done after version 2 is published.
    std::function<void(LoaderPackSceneTest&)> inject;
    bool fails;
    // Names the case in test listings.
    friend void PrintTo(const Fault& fault, std::ostream* out) { *out << fault.name; }
};

class LoaderPackSceneFault : public LoaderPackSceneTest, public ::testing::WithParamInterface<std::tuple<Fault, bool>> {
public:
    LoaderPackSceneFault() { ::getrlimit(RLIMIT_FSIZE, &fileSizeLimit); }
    // A full disk ends with its case.
    ~LoaderPackSceneFault() override {
        ::setrlimit(RLIMIT_FSIZE, &fileSizeLimit);
        ::signal(SIGXFSZ, SIG_DFL);
    }

    void injectFault() { std::get<0>(GetParam()).inject(*this); }
    void servePath(const std::string& id, const std::string& content) {
        ServedPack::Files files = VERSION_TWO;
        serverRoot.write(pack.path(id), content);
        engine::Manifest remote = pack.manifestOf("2.0.0", files);
        remote.setAsset(id, {engine::Sha256::ofBytes(content), content.size()});
        serverRoot.write(pack.manifestPath(), remote.toJson());
    }

private:
    rlimit fileSizeLimit{};
};

TEST_P(LoaderPackSceneFault, EndsWithTheRightScreenAndLeavesOneWholeVersion) {
    const Fault& fault = std::get<0>(GetParam());
    const bool installed = std::get<1>(GetParam());
    if (installed) install(VERSION_ONE);
    pack.publish("2.0.0", VERSION_TWO);
    engine::HttpDownloader::setStallSeconds(1);
    injectFault();
    visit();

    if (fault.fails && !installed) {
        ASSERT_TRUE(stepUntil([&] { return status() == NO_CONNECTION; })) << statuses.back();
        expectPackHolds({});
        return;
    }
    ASSERT_TRUE(reachesLevels()) << statuses.back();
    EXPECT_EQ(std::find(statuses.begin(), statuses.end(), NO_CONNECTION), statuses.end());
    expectPackHolds(fault.fails ? VERSION_ONE : VERSION_TWO);
}

const Fault FAULTS[] = {
    {"VersionFile404", [](LoaderPackSceneTest& t) { t.server->failWith(t.pack.versionPath(), 404); }, false},
    {"VersionFile500", [](LoaderPackSceneTest& t) { t.server->failWith(t.pack.versionPath(), 500); }, false},
    {"Manifest404", [](LoaderPackSceneTest& t) { t.server->failWith(t.pack.manifestPath(), 404); }, true},
    {"Manifest500", [](LoaderPackSceneTest& t) { t.server->failWith(t.pack.manifestPath(), 500); }, true},
    {"ManifestNotJson", [](LoaderPackSceneTest& t) { t.server->replaceBody(t.pack.manifestPath(), "<html>"); }, true},
    {"Asset404", [](LoaderPackSceneTest& t) { t.server->failWith(t.pack.path("big.dat"), 404); }, true},
    {"Asset500", [](LoaderPackSceneTest& t) { t.server->failWith(t.pack.path("big.dat"), 500); }, true},
    {"AssetOnceThenFine", [](LoaderPackSceneTest& t) { t.server->failWith(t.pack.path("big.dat"), 500, 1); }, false},
    {"ConnectionReset", [](LoaderPackSceneTest& t) { t.server->reset(t.pack.path("big.dat"), 100); }, true},
    {"TruncatedBody", [](LoaderPackSceneTest& t) { t.server->truncate(t.pack.path("big.dat"), 100); }, true},
    {"BodyLongerThanAnnounced",
     [](LoaderPackSceneTest& t) { t.server->overrun(t.pack.path("big.dat"), std::string(5000, 'x')); }, false},
    {"BodyLongerThanTheManifestSays",
     [](LoaderPackSceneTest& t) { t.server->replaceBody(t.pack.path("big.dat"), std::string(30000, '2')); }, true},
    {"WrongHash",
     [](LoaderPackSceneTest& t) { t.server->replaceBody(t.pack.path("big.dat"), std::string(20000, '3')); }, true},
    {"PathWithParent", [](LoaderPackSceneTest& t) { static_cast<LoaderPackSceneFault&>(t).servePath("../x.txt", "x"); },
     true},
    {"AbsolutePath", [](LoaderPackSceneTest& t) { static_cast<LoaderPackSceneFault&>(t).servePath("/tmp/x.txt", "x"); },
     true},
    {"PathThroughASymlink",
     [](LoaderPackSceneTest& t) {
         fs::create_directories(t.device.storage());
         fs::create_directories(t.device.folders().writable() / "outside");
         fs::create_directory_symlink(t.device.folders().writable() / "outside", t.device.storage() / "link");
         static_cast<LoaderPackSceneFault&>(t).servePath("link/x.txt", "x");
     },
     true},
    {"StalledServer", [](LoaderPackSceneTest& t) { t.server->stall(t.pack.path("big.dat"), 0); }, true},
    {"ServerGoneMidUpdate",
     [](LoaderPackSceneTest& t) {
         t.server->delay(t.pack.path("big.dat"), std::chrono::milliseconds(200));
         t.onFrame = [&t] {
             if (t.server && t.server->requestCount(t.pack.path("big.dat")) > 0) t.server.reset();
         };
     },
     true},
    {"DiskFull",
     [](LoaderPackSceneTest&) {
         // Writes past 8 KiB fail as on a full disk; the big file cannot be written, the small ones can.
         ::signal(SIGXFSZ, SIG_IGN);
         rlimit limit{};
         ::getrlimit(RLIMIT_FSIZE, &limit);
         limit.rlim_cur = 8192;
         ::setrlimit(RLIMIT_FSIZE, &limit);
     },
     true},
};

INSTANTIATE_TEST_SUITE_P(Faults, LoaderPackSceneFault,
                         ::testing::Combine(::testing::ValuesIn(FAULTS), ::testing::Bool()), [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) +
                                    (std::get<1>(info.param) ? "_Installed" : "_Fresh");
                         });
