/*
 * Runs pack updates on a PackDevice against served folders and checks the events, versions and
 * files they leave behind. A test publishes a version, may make one served path slow or failing,
 * runs the update, then compares recorded events, request counts and installed files. Updates
 * within a test share the ResourceManager singleton, so the version and the retries spent carry
 * over from one to the next.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

#include "HttpTestServer.h"
#include "NginxServer.h"
#include "PackDevice.h"
#include "ServedPack.h"
#include "TempDir.h"
#include "engine/director/Director.h"
#include "engine/events/EventDispatcher.h"
#include "packs/ResourceManager.h"
#include "progress/Session.h"

namespace fs = std::filesystem;
using packtest::filesUnder;
using packtest::PackDevice;
using packtest::ServedPack;
using Kind = PackDevice::Kind;

namespace {

const fs::path ROOT = BRIVO_SOURCE_ROOT;
// Keys are paths inside the pack. Comparing the whole map with packFiles() checks names and bytes
// together, so an extra or missing file fails too.
const ServedPack::Files VERSION_ONE = {{"config.xml", "<config/>"}, {"values/enUS.txt", "1^a^b\n"}};

// A pack on the scripted test server, shipped to the device at "0.0.0".
class ResourceManagerTest : public ::testing::Test {
protected:
    // The body runs after all members are built, so server.url() is usable here although device is
    // declared before server.
    ResourceManagerTest() { device.ship(server.url()); }

    PackDevice device{"theme02"};
    // Declaration order matters from here on: the server serves this folder, and the pack needs
    // both the folder and the server's address.
    testsupport::TempDir serverRoot;
    testsupport::HttpTestServer server{serverRoot.path()};
    ServedPack pack{serverRoot, "theme02", server.url()};
};

}  // namespace

TEST_F(ResourceManagerTest, AnUnreadableLocalManifestIsAnErrorBeforeUpdateAssetsReturns) {
    EXPECT_EQ(ResourceManager::getInstance()->getCurrentPackVersion(), "");
    ResourceManager::getInstance()->updateAssets("manifests/none.manifest");
    // No frame is stepped after the call, so this error can only have been sent from inside
    // updateAssets. The assertion also protects events[0] below.
    ASSERT_EQ(device.count(Kind::ERROR_EVENT), 1);
    EXPECT_EQ(device.events[0].version, "");

    pack.publish("1.0.0", VERSION_ONE);
    ASSERT_TRUE(device.update());
    EXPECT_EQ(ResourceManager::getInstance()->getCurrentPackVersion(), "1.0.0");
    // Another pack, with neither a shipped nor a stored manifest: it has no version, whatever the pack before had.
    Session::getInstance()->currentPack = "theme08";
    ResourceManager::getInstance()->updateAssets("manifests/none.manifest");
    EXPECT_EQ(device.count(Kind::ERROR_EVENT), 2);
    EXPECT_EQ(device.events.back().version, "");
}

TEST_F(ResourceManagerTest, TheVersionReadWhileAnUpdateRunsIsThePacksOwn) {
    pack.publish("1.0.0", VERSION_ONE);
    ASSERT_TRUE(device.update());
    ServedPack other{serverRoot, "theme08", server.url()};
    other.publish("1.0.0", VERSION_ONE);
    // ship() ran for theme02 only, so theme08 gets its local manifest by hand: version 0.0.0 with
    // no assets.
    device.folders().writeAsset("manifests/theme08.manifest", other.manifestOf("0.0.0", {}).toJson());
    // The slow version file keeps the update unfinished while the version is read below.
    server.delay(other.versionPath(), std::chrono::milliseconds(300));
    Session::getInstance()->currentPack = "theme08";
    ResourceManager::getInstance()->updateAssets("manifests/theme08.manifest");
    EXPECT_EQ(ResourceManager::getInstance()->getCurrentPackVersion(), "0.0.0") << "not theme02's 1.0.0";
    ASSERT_TRUE(device.stepUntil([&] { return device.ended(); }));
    EXPECT_EQ(device.events.back().version, "1.0.0") << "the new one once installed";
}

namespace {

// Every engine object takes the next id, so the manager that the next update makes is known by its event name
// before it exists.
std::string nextManagersEventName() {
    // Building the probe uses up one id, so the next object gets the one after: a probe with id 41
    // gives a name ending in 42. Call this right before updateAssets, since another engine object
    // made in between would shift the number.
    struct Probe : engine::Ref {
    } probe;
    return "engine_assets_manager_" + std::to_string(probe.getObjectId() + 1);
}

std::size_t listenersOf(const std::string& eventName) {
    return engine::Director::getInstance()->getEventDispatcher()->getListenerCount(engine::EventListener::Type::CUSTOM,
                                                                                   eventName);
}

}  // namespace

// One listener per update would pile up for the process, one more for every pack opened.
TEST_F(ResourceManagerTest, AnUpdateThatEndsLeavesNoListenerBehind) {
    pack.publish("1.0.0", VERSION_ONE);
    for (const char* ending : {"finished", "up to date", "error"}) {
        if (std::string(ending) == "error") server.failWith(pack.manifestPath(), 500);
        const std::string name = nextManagersEventName();
        ResourceManager::getInstance()->updateAssets(device.manifestPath());
        // This also proves the predicted name right. With a wrong name the count of 0 at the end
        // would pass without showing anything.
        ASSERT_EQ(listenersOf(name), 1u) << ending << ": the manager's listener while it runs";
        ASSERT_TRUE(device.stepUntil([&] { return device.ended(); })) << ending;
        device.events.clear();
        EXPECT_EQ(listenersOf(name), 0u) << ending;
    }
}

TEST_F(ResourceManagerTest, ADownloadReportsRisingProgressThenFinishedWithTheNewVersion) {
    pack.publish("1.0.0", VERSION_ONE);
    ASSERT_TRUE(device.update());
    ASSERT_EQ(device.count(Kind::FINISHED), 1);
    EXPECT_EQ(device.count(Kind::ERROR_EVENT), 0);
    EXPECT_EQ(device.events.back().version, "1.0.0") << "recorded before the listeners run";
    ASSERT_GE(device.count(Kind::PROGRESS), 1);
    // Starts below 0 so that a first report of 0 % passes. Equal figures in a row are accepted,
    // falling ones are not.
    float last = -1;
    for (const auto& event : device.events) {
        if (event.kind != Kind::PROGRESS) continue;
        EXPECT_GE(event.percent, last);
        last = event.percent;
    }
    EXPECT_FLOAT_EQ(last, 100.0f);
    EXPECT_EQ(device.packFiles(), VERSION_ONE);
}

// Both documents of the manager report progress of their own, which never reaches the game.
struct UpToDateCase {
    const char* name;
    // When false, the version file answers 404 on the second update, which then has to compare
    // manifests.
    bool versionFileServed;
};

class ResourceManagerUpToDate : public ResourceManagerTest, public ::testing::WithParamInterface<UpToDateCase> {};

TEST_P(ResourceManagerUpToDate, FinishesWithoutAnyProgress) {
    pack.publish("1.0.0", VERSION_ONE);
    ASSERT_TRUE(device.update());
    if (!GetParam().versionFileServed) server.failWith(pack.versionPath(), 404);
    // Drops the progress of the installation, so the counts below belong to the second update
    // alone.
    device.events.clear();
    ASSERT_TRUE(device.update());
    EXPECT_EQ(device.count(Kind::PROGRESS), 0);
    EXPECT_EQ(device.count(Kind::FINISHED), 1);
    // The installation fetches the manifest once. The second update adds a fetch only when the
    // version file is missing, hence 1 or 2.
    EXPECT_EQ(server.requestCount(pack.manifestPath()), GetParam().versionFileServed ? 1 : 2);
}

INSTANTIATE_TEST_SUITE_P(Markers, ResourceManagerUpToDate,
                         ::testing::Values(UpToDateCase{"ByTheVersionFile", true},
                                           UpToDateCase{"ByTheManifest", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ResourceManagerTest, AnErrorIsSentOncePerUpdate) {
    pack.publish("1.0.0", VERSION_ONE);
    // Holds back the update's own answer, so the error counted below comes from the explicit
    // calls.
    server.delay(pack.versionPath(), std::chrono::milliseconds(300));
    ResourceManager::getInstance()->updateAssets(device.manifestPath());
    ResourceManager::getInstance()->dispatchErrorEvent();
    // The first call already ended the update, so this one must send nothing.
    ResourceManager::getInstance()->dispatchErrorEvent();
    EXPECT_EQ(device.count(Kind::ERROR_EVENT), 1);
    EXPECT_EQ(device.events.back().version, "0.0.0");
    // The dropped manager's own end never arrives.
    device.engine().advance(1.0f);
    EXPECT_EQ(device.events.size(), 1u);

    server.clearFaults();
    ASSERT_TRUE(device.update());
    EXPECT_EQ(device.count(Kind::FINISHED), 1) << "a new update sends its own events";
}

TEST_F(ResourceManagerTest, ThreeFailedAttemptsInAFreshProcessAreTwoRetriesThenOneError) {
    pack.publish("1.0.0", VERSION_ONE);
    server.failWith(pack.path("config.xml"), 500);
    // update() is true once the update has ended, even with an error; the event counts tell which
    // end it was.
    ASSERT_TRUE(device.update());
    EXPECT_EQ(device.count(Kind::ERROR_EVENT), 1);
    // One first attempt plus two retries. Requests add up over the test, so the second update
    // brings the total to 6.
    EXPECT_EQ(server.requestCount(pack.path("config.xml")), 3);
    EXPECT_EQ(device.events.back().version, "0.0.0");

    // The counter started again at 0: the next update has its two retries.
    ASSERT_TRUE(device.update());
    EXPECT_EQ(device.count(Kind::ERROR_EVENT), 2);
    EXPECT_EQ(server.requestCount(pack.path("config.xml")), 6);
}

TEST_F(ResourceManagerTest, RetriesSpentByAnEarlierUpdateAreNotGivenBack) {
    pack.publish("1.0.0", VERSION_ONE);
    // The last argument limits the fault to one request: the retry succeeds and uses up one of the
    // two retries.
    server.failWith(pack.path("config.xml"), 500, 1);
    ASSERT_TRUE(device.update());
    ASSERT_EQ(device.count(Kind::FINISHED), 1) << "one retry was enough";

    ServedPack::Files two = VERSION_ONE;
    // Only this file is new in 2.0.0, so the fault below hits a path that the first update did not
    // request.
    two["values/esES.txt"] = "1^c^d\n";
    pack.publish("2.0.0", two);
    server.failWith(pack.path("values/esES.txt"), 500);
    ASSERT_TRUE(device.update());
    EXPECT_EQ(device.count(Kind::ERROR_EVENT), 1);
    // One attempt plus the single retry left makes 2; a counter reset by the earlier success would
    // give 3.
    EXPECT_EQ(server.requestCount(pack.path("values/esES.txt")), 2) << "one retry left from the first update";
    EXPECT_EQ(device.events.back().version, "1.0.0");
}

TEST_F(ResourceManagerTest, ASecondUpdateStopsHearingTheFirst) {
    pack.publish("1.0.0", VERSION_ONE);
    server.delay(pack.versionPath(), std::chrono::milliseconds(200));
    ResourceManager::getInstance()->updateAssets(device.manifestPath());
    // Lets the first update run for a frame before the second replaces it.
    device.engine().frames(1);
    ASSERT_TRUE(device.update());
    device.engine().advance(1.0f);
    // A count of 2 would mean that the first update was still heard.
    EXPECT_EQ(device.count(Kind::FINISHED), 1);
    EXPECT_EQ(device.count(Kind::ERROR_EVENT), 0);
    EXPECT_EQ(device.packFiles(), VERSION_ONE);
}

// The sample packs from the project's own content server, at a port of the test's choosing.
TEST(ResourceManagerNginx, DownloadsAPackThenUpdatesItToTheNextVersion) {
    auto previous = testsupport::NginxServer::samplePacks(true, BRIVO_CONTENT);
    ASSERT_TRUE(previous.running()) << previous.failure();
    PackDevice device("theme08");
    device.ship(previous.url());
    ASSERT_TRUE(device.update());
    ASSERT_EQ(device.count(Kind::FINISHED), 1);
    EXPECT_EQ(device.events.back().version, "1.0.0");
    auto expected = filesUnder(ROOT / "assets-server/packs/theme08");
    // The previous folder is laid over the current one, so a file it lacks is expected with its
    // current content.
    for (auto& [path, bytes] : filesUnder(ROOT / "assets-server/previous/theme08")) expected[path] = bytes;
    EXPECT_EQ(device.packFiles(), expected);

    // The device's manifest names the first server's address, so the second server must take over
    // the same port.
    const uint16_t port = previous.port();
    previous.stop();
    auto current = testsupport::NginxServer::samplePacks(false, BRIVO_CONTENT, port);
    ASSERT_TRUE(current.running()) << current.failure();
    device.events.clear();
    ASSERT_TRUE(device.update());
    ASSERT_EQ(device.count(Kind::FINISHED), 1);
    EXPECT_EQ(device.events.back().version, "1.5.0");
    EXPECT_GE(device.count(Kind::PROGRESS), 1);
    EXPECT_EQ(device.packFiles(), filesUnder(ROOT / "assets-server/packs/theme08"));
    EXPECT_TRUE(device.strayFiles().empty());
}
