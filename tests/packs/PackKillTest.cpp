#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <thread>

#include "FileBytes.h"
#include "NginxServer.h"
#include "PackDevice.h"
#include "ServedPack.h"
#include "TempDir.h"
#include "engine/assets/AssetsManager.h"
#include "engine/assets/Manifest.h"
#include "engine/assets/PackCommit.h"
#include "engine/assets/Sha256.h"

namespace fs = std::filesystem;
using packtest::PackDevice;
using packtest::ServedPack;
using Clock = std::chrono::steady_clock;

namespace {

// Two versions that differ in most files: version 2 changes three files in four, drops some and adds some,
// so its install moves many files one by one, a new folder whole, and removes a few.
ServedPack::Files packVersion(int version) {
    ServedPack::Files files;
    for (int i = 0; i < 48; ++i) {
        if (version == 2 && i % 12 == 11) continue;
        const bool changed = version == 2 && i % 4 != 0;
        std::string body(8000 + i * 53, static_cast<char>('a' + i % 26));
        body += changed ? "version 2" : "version 1";
        files["files/" + std::to_string(i) + ".dat"] = body;
    }
    // Added in a folder of their own, which the install moves in whole.
    if (version == 2) {
        for (int i = 48; i < 52; ++i) files["added/" + std::to_string(i) + ".dat"] = std::string(5000, 'n');
    }
    files["config.xml"] = "<config version=\"" + std::to_string(version) + "\"/>";
    return files;
}

pid_t startChild(const PackDevice& device) {
    pid_t child = ::fork();
    if (child == 0) {
        ::execl(PACK_UPDATE_CHILD, PACK_UPDATE_CHILD, device.folders().assets().c_str(),
                device.folders().writable().c_str(), "trial", static_cast<char*>(nullptr));
        ::_exit(127);
    }
    return child;
}

int exitCodeOf(pid_t child) {
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Every file the manifest lists has its bytes, and nothing else is in the pack folder.
void expectFilesMatch(const PackDevice::Files& files, const engine::Manifest& manifest) {
    EXPECT_EQ(files.size(), manifest.getAssets().size());
    for (const auto& [id, asset] : manifest.getAssets()) {
        auto found = files.find(id);
        ASSERT_NE(found, files.end()) << id << " is missing";
        EXPECT_EQ(engine::Sha256::ofBytes(found->second), asset.sha256) << id << " does not match its manifest";
    }
}

// A dozen keep the suite quick; scripts/kill-trials runs more.
// The ids whose bytes differ, or that only one side has.
std::string differences(const PackDevice::Files& found, const PackDevice::Files& expected) {
    std::string ids;
    for (const auto& [id, bytes] : expected) {
        auto other = found.find(id);
        if (other == found.end() || other->second != bytes) ids += id + " ";
    }
    for (const auto& [id, bytes] : found) {
        if (expected.count(id) == 0) ids += "+" + id + " ";
    }
    return ids;
}

int trialCount() {
    const char* configured = std::getenv("BRIVO_KILL_TRIALS");
    return configured ? std::max(1, std::atoi(configured)) : 12;
}

}  // namespace

// A child process updates version 1 of a pack to version 2 and is killed with SIGKILL at a random moment. The
// next asset manager for the folder must find version 1 whole or, once it has finished an install the killed
// process had committed to, version 2 whole; never a mix, never a file that differs from its manifest. A
// resumed update then always ends at version 2.
TEST(PackKill, AnUpdateKilledAtAnyMomentLeavesOneWholeVersion) {
    testsupport::TempDir serverRoot;
    auto server = testsupport::NginxServer::serving(serverRoot.path());
    ASSERT_TRUE(server.running()) << server.failure();
    ServedPack pack(serverRoot, "trial", server.url());
    PackDevice device("trial");
    device.ship(server.url());
    pack.publish("1.0.0", packVersion(1));
    ASSERT_TRUE(device.update());
    ASSERT_EQ(device.packFiles(), packVersion(1));
    testsupport::TempDir snapshot;
    fs::copy(device.storage(), snapshot.path() / "trial", fs::copy_options::recursive);
    pack.publish("2.0.0", packVersion(2));
    auto restore = [&] {
        fs::remove_all(device.storage());
        fs::copy(snapshot.path() / "trial", device.storage(), fs::copy_options::recursive);
    };

    // One whole run first: it must work, and its length spreads the kills over the whole update.
    restore();
    auto started = Clock::now();
    ASSERT_EQ(exitCodeOf(startChild(device)), 0);
    const auto wholeRun = std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - started);
    ASSERT_EQ(device.packFiles(), packVersion(2));

    const unsigned seed = std::random_device{}();
    std::mt19937 random(seed);
    std::uniform_int_distribution<long> moment(0, wholeRun.count() * 11 / 10);
    int old = 0, rolledForward = 0, finished = 0;
    const int trials = trialCount();
    for (int trial = 0; trial < trials; ++trial) {
        SCOPED_TRACE("trial " + std::to_string(trial) + ", seed " + std::to_string(seed));
        restore();
        pid_t child = startChild(device);
        std::this_thread::sleep_for(std::chrono::microseconds(moment(random)));
        ::kill(child, SIGKILL);
        const bool completed = exitCodeOf(child) == 0;
        // Only a whole journal is the decision; one the kill cut short while it was written is not.
        std::string journalError;
        const bool journal = engine::Manifest::parse(
                                 testsupport::fileBytes(device.storage() / engine::PackCommit::JOURNAL), journalError)
                                 .has_value();

        // What the game finds at its next start, before any network.
        engine::AssetsManager* manager =
            engine::AssetsManager::create(device.manifestPath(), device.storage().string());
        const engine::Manifest local = manager->getLocalManifest();
        const PackDevice::Files files = device.packFiles();
        if (files == packVersion(1)) {
            EXPECT_EQ(local.getVersion(), "1.0.0");
            EXPECT_FALSE(journal) << "a committed install was not finished";
            ++old;
        } else {
            EXPECT_TRUE(files == packVersion(2)) << "neither version is whole: " << differences(files, packVersion(2));
            EXPECT_EQ(local.getVersion(), "2.0.0");
            completed ? ++finished : ++rolledForward;
        }
        expectFilesMatch(files, local);
        EXPECT_FALSE(fs::exists(device.storage() / engine::PackCommit::JOURNAL));
        EXPECT_TRUE(device.strayFiles().empty());

        // Resumed with the network back: version 2, whatever the moment of the kill.
        device.events.clear();
        ASSERT_TRUE(device.update());
        ASSERT_EQ(device.count(PackDevice::Kind::FINISHED), 1);
        EXPECT_EQ(device.packFiles(), packVersion(2));
        if (HasFatalFailure() || HasNonfatalFailure()) break;
    }
    std::cout << trials << " kills within " << wholeRun.count() / 1000 << " ms runs: " << old
              << " left version 1 whole, " << rolledForward << " committed and finished on the next start, " << finished
              << " had ended before the kill\n";
}
