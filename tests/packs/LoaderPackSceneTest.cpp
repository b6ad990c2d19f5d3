/*
 * Runs the pack loading screen against a local HTTP server and a device folder, from the first
 * status text to the levels screen or the connection message. A test publishes a pack version, may
 * break the server or the device, enters the screen and steps frames while each change of the
 * status text is recorded. It then compares the recorded texts, the running scene and the files on
 * the device. The last part crosses a table of faults with a fresh and an installed device, and
 * expects one whole version or none afterwards.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <vector>

#include "HttpTestServer.h"
#include "PackDevice.h"
#include "ServedPack.h"
#include "TempDir.h"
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
#include "packs/LoaderPackScene.h"
#include "packs/ResourceManager.h"
#include "progress/Session.h"
#include "scenes/LevelsScene.h"
#include "scenes/LoaderScene.h"
#include "scenes/ScreenBackground.h"
#include "shell/Language.h"
#include "shell/PackConfig.h"

namespace fs = std::filesystem;
using packtest::PackDevice;
using packtest::ServedPack;

namespace {

std::string localized(const std::string& key) {
    return Language::getInstance()->string(key);
}

const ServedPack::Files VERSION_ONE = {
    {"config.xml", "<config one/>"}, {"values/enUS.txt", "1^a\n"}, {"big.dat", std::string(20000, '1')}};
// Same names and same sizes as version one, with only the content changed, so an update has to
// notice more than file sizes, and a mix of both versions shows up when the files are compared.
const ServedPack::Files VERSION_TWO = {
    {"config.xml", "<config two/>"}, {"values/enUS.txt", "1^b\n"}, {"big.dat", std::string(20000, '2')}};

// The pack loader over a pack "theme02" on the scripted test server, with the shipped texts in English.
class LoaderPackSceneTest : public ::testing::Test {
public:
    // The order matters: shipping puts the text files in place, and only then can the expected
    // status texts be looked up.
    LoaderPackSceneTest() {
        device.ship(server->url());
        VERIFYING = localized("#verifying#");
        LOADING = localized("#loading#");
        OPENING = localized("#opening#");
        NO_CONNECTION = localized("#can't connect to server#") + "\r\n" + localized("#check your internet#");
        // If the texts were not found, the comparisons below could match for the wrong reason, so
        // one text is checked against its literal.
        EXPECT_EQ(VERIFYING, "Verifying") << "the English texts are read";
    }

    // Enters the pack loader the way the home screen does, without the fade.
    LoaderPackScene* visit() {
        LoaderPackScene* scene = LoaderPackScene::getInstance();
        // The scene is a singleton used again by later visits, so init has to bring it back to its
        // starting state each time.
        EXPECT_TRUE(scene->init());
        engine::Director::getInstance()->replaceScene(scene);
        device.engine().frames(1);
        // Starts the history over with the text of the first frame. stepUntil reads the last
        // entry, so a visit has to come before it.
        statuses = {status()};
        return scene;
    }

    std::string status() const { return LoaderPackScene::getInstance()->getStatusLabel()->getString(); }

    // Steps until `done`, recording every status text shown on the way.
    template <class Predicate>
    bool stepUntil(Predicate done) {
        return device.stepUntil([&] {
            // Only changes are kept, so a text that stays for many frames appears once, while each
            // new percentage is an entry of its own.
            if (statuses.back() != status()) statuses.push_back(status());
            // Runs before the end condition is tested, so a hook can still interfere in the frame
            // that would finish the wait.
            if (onFrame) onFrame();
            return done();
        });
    }

    bool reachesLevels() {
        return stepUntil([] { return dynamic_cast<LevelsScene*>(engine::Director::getInstance()->getRunningScene()); });
    }

    // Brings the device to version 1.0.0 through a real update. The fatal assertions leave only
    // this function, so a calling test carries on after one fails.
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
    PackDevice device{"theme02", {"lang", "my assets/fonts", "my assets/common"}};
    testsupport::TempDir serverRoot;
    // Declared after the folder it serves, so it is built later and destroyed earlier. It is held
    // by pointer so that a test can shut the server down with reset.
    std::unique_ptr<testsupport::HttpTestServer> server =
        std::make_unique<testsupport::HttpTestServer>(serverRoot.path());
    // Needs the running server's address, so it has to stay below the server member.
    ServedPack pack{serverRoot, "theme02", server->url()};
    std::vector<std::string> statuses;
    // Optional hook that stepUntil calls once per step, used to cause trouble in the middle of an
    // update.
    std::function<void()> onFrame;
    // Read once the texts are in place.
    std::string VERIFYING, LOADING, OPENING, NO_CONNECTION;
};

}  // namespace

TEST_F(LoaderPackSceneTest, AnUpToDatePackGoesFromVerifyingStraightToLoadingAndOpensTheLevels) {
    // A sheet to load behind the bar keeps "loading" up for a frame or more.
    ServedPack::Files files = VERSION_ONE;
    files["resources.xml"] =
        R"(<resources><group name="images"><item name="theme02-sheet" path="packs/theme02/sheet"/></group></resources>)";
    // The same version stays published, so the check made by the screen finds nothing new to
    // download.
    install(files);
    Session::getInstance()->currentPack = "theme02";
    LoaderPackScene* scene = visit();
    EXPECT_EQ(scene->getName(), "LoaderScene");
    EXPECT_EQ(status(), VERIFYING);
    // The install already talked to the server, so the test compares with the count at this point
    // instead of with zero.
    const int versionRequests = server->requestCount(pack.versionPath());
    device.engine().advance(1.0f);
    EXPECT_EQ(server->requestCount(pack.versionPath()), versionRequests) << "the check waits 1.1 s";
    ASSERT_TRUE(reachesLevels());
    // The exact list also proves that no download percentage was shown in between.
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
    // Nothing is solved yet, and the total must be the 60 from the downloaded config.xml. A total
    // of 100 would mean that the entry was made from the count left in memory.
    EXPECT_EQ(Session::getInstance()->getIconsTotalForPack("theme02"), std::make_pair(0, 60));
}

TEST_F(LoaderPackSceneTest, ADownloadShowsItsPercentageWithTwoDecimalsAtMostOnceAFrame) {
    pack.publish("1.0.0", VERSION_ONE);
    server->delay(pack.versionPath(), std::chrono::milliseconds(400));
    visit();
    // Goes past the 1.1 s wait so that the check has begun. The delayed version reply keeps the
    // status at verifying, which leaves room for the test to send progress events of its own.
    device.engine().advance(1.2f);
    ASSERT_EQ(status(), VERIFYING);
    auto* dispatcher = engine::Director::getInstance()->getEventDispatcher();
    // Both events arrive before the next frame, so 12.25 is replaced without being shown and the
    // label goes straight to 45.50%.
    engine::Value first(12.25f), second(45.5f);
    dispatcher->dispatchCustomEvent(ResourceManager::EVENT_PROGRESS, &first);
    dispatcher->dispatchCustomEvent(ResourceManager::EVENT_PROGRESS, &second);
    EXPECT_EQ(status(), VERIFYING) << "the label changes with the frame";
    device.engine().frames(1);
    EXPECT_EQ(status(), localized("#downloading#") + ": 45.50%");

    ASSERT_TRUE(reachesLevels());
    EXPECT_EQ(statuses.back(), OPENING);
    // The percentages along the way depend on how the data arrives, so only the final one is
    // looked for.
    EXPECT_NE(std::find(statuses.begin(), statuses.end(), localized("#downloading#") + ": 100.00%"), statuses.end());
    expectPackHolds(VERSION_ONE);
}

TEST_F(LoaderPackSceneTest, APackNeverDownloadedShowsTheConnectionMessageAndTheWayHome) {
    // Nothing answers at the pack's address any more, and the device holds no version to fall back
    // on.
    server.reset();
    LoaderPackScene* scene = visit();
    ASSERT_TRUE(stepUntil([&] { return status() == NO_CONNECTION; }));
    auto* menu = dynamic_cast<engine::Menu*>(scene->getChildByName("menu"));
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->getPosition(), engine::Vec2(173, 296));
    // Well over the 1.1 s that precede a check, so a repeated attempt would have had time to
    // start.
    device.engine().advance(3.0f);
    EXPECT_EQ(engine::Director::getInstance()->getRunningScene(), scene) << "no retry from this screen";
    expectPackHolds({});

    // A clear message on its own: the empty bar and the picture go, the two lines are centred.
    EXPECT_FALSE(scene->getChildByName(LoaderPackScene::BAR_NAME)->isVisible());
    EXPECT_FALSE(scene->getChildByName(LOADER_ILLUSTRATION_NAME)->isVisible());
    EXPECT_EQ(scene->getStatusLabel()->getHorizontalAlignment(), engine::TextHAlignment::CENTER);

    ASSERT_EQ(menu->getChildren().size(), 1u);
    auto* back = dynamic_cast<engine::MenuItem*>(menu->getChildren().front());
    ASSERT_NE(back, nullptr);
    // The button stands out from the backdrop: yellow only on the blue one, blue on the others.
    std::string face = scene->getIllustration() == 1 ? "yellow" : "blue";
    // Pairs the name of the button's child with the ending of its image name, which differ for the
    // second one: with illustration 1, the child "selected" shows btn-square-yellow-pressed.png.
    for (const auto& [child, state] : {std::pair{"normal", "normal"}, std::pair{"selected", "pressed"}}) {
        auto* sprite = dynamic_cast<engine::Sprite*>(back->getChildByName(child));
        ASSERT_NE(sprite, nullptr) << child;
        EXPECT_EQ(sprite->getSpriteFrame(), kit::ImageManager::getInstance()->getSpriteFrame(
                                                "btns-images::btn-square-" + face + "-" + state + ".png"))
            << child;
    }
    back->activate();
    // The change of scene takes effect with the frames that follow, not inside activate.
    device.engine().frames(2);
    EXPECT_EQ(engine::Director::getInstance()->getRunningScene(), LoaderScene::getInstance()) << "back leads home";
    EXPECT_EQ(LoaderScene::getInstance()->getForward(), LoaderScene::FORWARD_HOME);
    // The scene object outlives the visit, so its menu has to be gone before the next one.
    EXPECT_EQ(scene->getChildByName("menu"), nullptr);

    // The next visit shows its progress again.
    visit();
    EXPECT_TRUE(scene->getChildByName(LoaderPackScene::BAR_NAME)->isVisible());
    EXPECT_TRUE(scene->getChildByName(LOADER_ILLUSTRATION_NAME)->isVisible());
    EXPECT_EQ(scene->getStatusLabel()->getHorizontalAlignment(), engine::TextHAlignment::LEFT);
}

TEST_F(LoaderPackSceneTest, WithoutItsButtonFileTheConnectionMessageStillHasTheBackKeyHome) {
    // Done after the constructor has shipped the files and before the visit, so the screen looks
    // for its button image and does not find it.
    fs::remove(device.folders().assets() / LoaderPackScene::BUTTON_FILE);
    server.reset();
    LoaderPackScene* scene = visit();
    auto pressBack = [] {
        // The second argument says whether the key is down, so this is the release of the back
        // key.
        engine::EventKeyboard released(engine::EventKeyboard::KeyCode::KEY_BACK, false);
        engine::Director::getInstance()->getEventDispatcher()->dispatchEvent(&released);
    };
    pressBack();
    device.engine().frames(2);
    EXPECT_EQ(engine::Director::getInstance()->getRunningScene(), scene) << "a check under way is not abandoned";
    ASSERT_TRUE(stepUntil([&] { return status() == NO_CONNECTION; }));
    // The same key that was ignored during the check now works, because the connection message is
    // showing.
    pressBack();
    device.engine().frames(2);
    EXPECT_EQ(engine::Director::getInstance()->getRunningScene(), LoaderScene::getInstance()) << "back leads home";
    EXPECT_EQ(LoaderScene::getInstance()->getForward(), LoaderScene::FORWARD_HOME);
}

TEST_F(LoaderPackSceneTest, APackWithAVersionOpensSilentlyWhenTheServerIsGone) {
    install(VERSION_ONE);
    // Has to follow the install, which downloads from this server.
    server.reset();
    visit();
    ASSERT_TRUE(reachesLevels());
    // The history covers each step of the visit, so a connection message that appeared only
    // briefly would be found too.
    EXPECT_EQ(std::find(statuses.begin(), statuses.end(), NO_CONNECTION), statuses.end());
    expectPackHolds(VERSION_ONE);
}

TEST_F(LoaderPackSceneTest, OnLoadingFinishedTwiceShowsOpeningOnceButSchedulesEachTime) {
    LoaderPackScene* scene = visit();
    scene->onLoadingFinished();
    EXPECT_TRUE(scene->isLoadingShown());
    EXPECT_EQ(status(), OPENING);
    scene->onLoadingFinished();
    // The visit ran a single frame, so the update check is still waiting and counts as one action.
    // Each of the two calls adds another, giving 1 + 2 = 3.
    EXPECT_EQ(scene->getNumberOfRunningActions(), 3) << "the update check and two changes of scene";
}

// What can go wrong on the way, on a device that never had the pack and on one that has version 1.
struct Fault {
    const char* name;
    // Done after version 2 is published.
    std::function<void(LoaderPackSceneTest&)> inject;
    // True when the fault keeps version 2 off the device. A fresh device then ends on the
    // connection message and an installed one opens with version 1; when false, both end with
    // version 2.
    bool fails;
    // Names the case in test listings.
    friend void PrintTo(const Fault& fault, std::ostream* out) { *out << fault.name; }
};

// The parameter pairs a fault with whether version 1 is on the device beforehand.
class LoaderPackSceneFault : public LoaderPackSceneTest, public ::testing::WithParamInterface<std::tuple<Fault, bool>> {
public:
    // Passes this very object, which is what makes the casts from the base fixture to this class
    // in the fault table valid.
    void injectFault() { std::get<0>(GetParam()).inject(*this); }
    // Publishes version 2 with one more file under the given path. The file exists on the server
    // and its hash and size in the manifest are right, so the path itself is the only reason left
    // to refuse it.
    void servePath(const std::string& id, const std::string& content) {
        ServedPack::Files files = VERSION_TWO;
        serverRoot.write(pack.path(id), content);
        engine::Manifest remote = pack.manifestOf("2.0.0", files);
        remote.setAsset(id, {engine::Sha256::ofBytes(content), content.size()});
        // Replaces the manifest written by publish, so this has to run after it.
        serverRoot.write(pack.manifestPath(), remote.toJson());
    }
};

TEST_P(LoaderPackSceneFault, EndsWithTheRightScreenAndLeavesOneWholeVersion) {
    const Fault& fault = std::get<0>(GetParam());
    const bool installed = std::get<1>(GetParam());
    if (installed) install(VERSION_ONE);
    pack.publish("2.0.0", VERSION_TWO);
    // Shortens the wait for a silent server to one second, so that the stalled case gives up
    // quickly.
    engine::HttpDownloader::setStallSeconds(1);
    // Comes after the install and the publishing because some faults overwrite published files,
    // and the disk fault limits file sizes for the whole process, which would also stop the
    // 20000-byte big.dat from being written for the server.
    injectFault();
    visit();

    // Only a device without any version is left with nothing to open, so it must stay on the
    // message with no files at all, not even the small ones that arrived before the fault.
    if (fault.fails && !installed) {
        ASSERT_TRUE(stepUntil([&] { return status() == NO_CONNECTION; })) << statuses.back();
        expectPackHolds({});
        return;
    }
    ASSERT_TRUE(reachesLevels()) << statuses.back();
    EXPECT_EQ(std::find(statuses.begin(), statuses.end(), NO_CONNECTION), statuses.end());
    // The whole set is compared, so an update that broke off halfway must have left version 1
    // untouched.
    expectPackHolds(fault.fails ? VERSION_ONE : VERSION_TWO);
}

// A failing version file does not stop the update, which still ends with version 2. A file that
// fails once is asked for again and succeeds. Bytes beyond the announced length are ignored, but a
// body of 30000 bytes is refused where the manifest says 20000. The wrong-hash body has the right
// length, so only its hash gives it away.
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
         // A fresh device may not have this folder yet, and the link below cannot be made without
         // it.
         fs::create_directories(t.device.storage());
         fs::create_directories(t.device.folders().writable() / "outside");
         // A write to link/x.txt would land in the folder "outside", although the path has neither
         // a parent step nor a leading slash.
         fs::create_directory_symlink(t.device.folders().writable() / "outside", t.device.storage() / "link");
         static_cast<LoaderPackSceneFault&>(t).servePath("link/x.txt", "x");
     },
     true},
    {"StalledServer", [](LoaderPackSceneTest& t) { t.server->stall(t.pack.path("big.dat"), 0); }, true},
    {"ServerGoneMidUpdate",
     [](LoaderPackSceneTest& t) {
         // Holds the reply back long enough for a frame to see the request and shut the server
         // down while the download is under way.
         t.server->delay(t.pack.path("big.dat"), std::chrono::milliseconds(200));
         t.onFrame = [&t] {
             // The hook keeps running on later frames, when the server is already gone, so the
             // pointer is tested first.
             if (t.server && t.server->requestCount(t.pack.path("big.dat")) > 0) t.server.reset();
         };
     },
     true},
    {"DiskFull",
     [](LoaderPackSceneTest&) {
         // Writes past 8 KiB fail as on a full disk; the big file cannot be written, the small ones can.
         ::signal(SIGXFSZ, SIG_IGN);
         // With the signal ignored, a write past the limit returns an error instead of ending the
         // process. The 20000 bytes of big.dat exceed 8192, while the two small files fit.
         rlimit limit{8192, 8192};
         ::setrlimit(RLIMIT_FSIZE, &limit);
     },
     true},
};

// Crosses each fault with false and true, so each one runs on a fresh and on an installed device.
INSTANTIATE_TEST_SUITE_P(Faults, LoaderPackSceneFault,
                         ::testing::Combine(::testing::ValuesIn(FAULTS), ::testing::Bool()), [](const auto& info) {
                             // Builds names such as Asset404_Fresh and Asset404_Installed. Test
                             // names must be unique and made of letters, digits and underscores,
                             // so the fault names have to keep to that too.
                             return std::string(std::get<0>(info.param).name) +
                                    (std::get<1>(info.param) ? "_Installed" : "_Fresh");
                         });
