/*
 * Runs one test for each hostile case: install 1.0.0, serve the bad 2.0.0, update, then compare
 * the device with what it held before.
 */
#include <gtest/gtest.h>

#include "HostileServer.h"
#include "PackDevice.h"
#include "engine/assets/AssetsManager.h"
#include "engine/assets/PackCommit.h"
#include "packs/ResourceManager.h"

namespace fs = std::filesystem;
using packtest::HostileCase;
using packtest::HostileServer;
using packtest::PackDevice;

namespace {

class HostileServerTest : public ::testing::TestWithParam<HostileCase> {
protected:
    // The server keeps a reference to the device, so the device is declared first and destroyed
    // last.
    PackDevice device{"theme02"};
    HostileServer server{device};
};

}  // namespace

// Whatever the server does, the update ends in an error, nothing outside the pack folder is written, and the
// version on the device stays whole and opens.
TEST_P(HostileServerTest, EndsInAnErrorAndKeepsTheVersionOnTheDeviceWhole) {
    ASSERT_TRUE(server.installVersionOne());
    const HostileServer::Files outside = server.outsideThePack();
    GetParam().serve(server);

    // The install has left a FINISHED event, which would spoil the counts below.
    device.events.clear();
    ASSERT_TRUE(device.update()) << "the update never ended";
    EXPECT_EQ(device.count(PackDevice::Kind::ERROR_EVENT), 1);
    EXPECT_EQ(device.count(PackDevice::Kind::FINISHED), 0);
    EXPECT_EQ(device.events.back().version, "1.0.0") << "the pack opens with the version it has";
    EXPECT_EQ(device.packFiles(), HostileServer::VERSION_ONE);
    EXPECT_EQ(server.outsideThePack(), outside) << "something outside the pack folder was written";
    EXPECT_FALSE(fs::exists(device.storage() / engine::PackCommit::JOURNAL));
    // A manager created now stands for the next start of the game, so the version and address are
    // checked as it would find them.
    engine::AssetsManager* manager = engine::AssetsManager::create(device.manifestPath(), device.storage().string());
    EXPECT_EQ(manager->getLocalManifest().getVersion(), "1.0.0");
    EXPECT_EQ(manager->getLocalManifest().getRemoteManifestUrl(), server.http().url(server.pack().manifestPath()));
}

// The case's name becomes part of the test's name, so it must be unique and hold no spaces.
INSTANTIATE_TEST_SUITE_P(Servers, HostileServerTest, ::testing::ValuesIn(packtest::hostileCases()),
                         [](const auto& info) { return std::string(info.param.name); });
