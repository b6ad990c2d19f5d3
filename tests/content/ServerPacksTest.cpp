/*
 * Checks the downloadable packs at rest and as served, with assets-server/releases.txt as the list
 * that drives the tests. The first two tests read the repository: shipped manifests must match
 * their release line, and previous versions may replace files but not add any. The parameterized
 * test then starts a real server at the current or the previous version and downloads each listed
 * file, comparing it with its manifest entry and its source. It relies on the rule about previous
 * versions when it counts the files of a manifest.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "ContentCheck.h"
#include "FileBytes.h"
#include "NginxServer.h"
#include "content/PackCheck.h"
#include "engine/assets/HttpDownloader.h"
#include "engine/assets/Manifest.h"
#include "engine/assets/Sha256.h"
#include "quiz/IconInfo.h"

namespace fs = std::filesystem;
using contentcheck::ContentCheck;
using engine::Manifest;
using testsupport::fileBytes;

namespace {

const fs::path ROOT = BRIVO_SOURCE_ROOT;
// The port of the server that scripts/play starts; the shipped manifests name it.
const std::string PLAY_SERVER = "http://127.0.0.1:28080/packs/";

// One line of the release list. A previous version of "-" marks a pack built into the game, which
// has a single version and no folder of replaced files.
struct Release {
    std::string pack;
    std::string previous;
    std::string current;
    std::string folder;
    int line = 0;
};

std::vector<Release> releases() {
    std::vector<Release> all;
    std::istringstream lines(fileBytes(ROOT / "assets-server/releases.txt"));
    std::string line;
    // The number grows in the loop header, so skipped comments and blank lines still count and
    // messages point at the true line.
    for (int number = 1; std::getline(lines, line); ++number) {
        if (line.empty() || line[0] == '#') continue;
        Release release;
        std::istringstream fields(line);
        // Fields are separated by tabs in this fixed order; one missing at the end of a line stays
        // empty.
        std::getline(fields, release.pack, '\t');
        std::getline(fields, release.previous, '\t');
        std::getline(fields, release.current, '\t');
        std::getline(fields, release.folder, '\t');
        release.line = number;
        all.push_back(release);
    }
    return all;
}

// Drops the parser's reason, so callers learn just whether the text reads and describe the place
// themselves.
std::optional<Manifest> parsed(const std::string& json) {
    std::string error;
    return Manifest::parse(json, error);
}

// Paths are relative to the folder, so they can be joined to another one to find the counterpart
// of a file. A folder that does not exist has no files, which suits packs without replaced files.
std::vector<fs::path> filesUnder(const fs::path& folder) {
    std::vector<fs::path> files;
    if (!fs::is_directory(folder)) return files;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        if (entry.is_regular_file()) files.push_back(fs::relative(entry.path(), folder));
    }
    return files;
}

}  // namespace

TEST(ServerPacks, EveryReleaseHasAShippedManifestNamingThePlayServer) {
    std::vector<std::string> listed;
    for (const Release& release : releases()) {
        const std::string where = "assets-server/releases.txt:" + std::to_string(release.line) + ": ";
        listed.push_back(release.pack);
        EXPECT_TRUE(fs::is_directory(ROOT / release.folder)) << where << release.folder << " is no folder";
        auto shipped = parsed(fileBytes(ROOT / "assets/manifests" / (release.pack + ".manifest")));
        // Stops the test here, because the lines below dereference the manifest.
        ASSERT_TRUE(shipped) << where << "assets/manifests/" << release.pack << ".manifest does not read";
        EXPECT_EQ(shipped->getPackageUrl(), PLAY_SERVER + release.pack + "/") << where;
        EXPECT_EQ(shipped->getRemoteManifestUrl(), PLAY_SERVER + release.pack + ".manifest") << where;
        EXPECT_EQ(shipped->getRemoteVersionUrl(), PLAY_SERVER + release.pack + ".version") << where;
        EXPECT_TRUE(shipped->getAssets().empty()) << where;
        if (release.previous == "-") {
            // A pack that ships with the game opens offline: its manifest has the version it ships at.
            EXPECT_EQ(shipped->getVersion(), release.current) << where;
        } else {
            // Lower than a real release number, so the pack counts as outdated and its first
            // download looks like an update.
            EXPECT_EQ(shipped->getVersion(), "0.0.0") << where << "a downloadable pack is not on the device yet";
            EXPECT_LT(Manifest::compareVersions(release.previous, release.current), 0) << where;
        }
    }
    // The reverse check: a pack folder without a release line would be passed over by the loop
    // above.
    for (const auto& entry : fs::directory_iterator(ROOT / "assets-server/packs")) {
        const std::string pack = entry.path().filename().string();
        EXPECT_NE(std::find(listed.begin(), listed.end(), pack), listed.end())
            << "assets-server/packs/" << pack << " has no line in assets-server/releases.txt";
    }
}

TEST(ServerPacks, APreviousVersionOnlyReplacesFilesOfItsPackAndStillReads) {
    int replaced = 0;
    for (const Release& release : releases()) {
        const fs::path overlay = ROOT / "assets-server/previous" / release.pack;
        if (release.previous == "-") {
            EXPECT_FALSE(fs::exists(overlay)) << overlay << ": a built-in pack has one version";
            continue;
        }
        int levelsCount = 0;
        // Called for the level count alone, which valuesFile needs; config problems are not
        // reported here. The count comes from the current pack, also for values files of the
        // previous version.
        content::PackCheck::packConfig("config.xml", fileBytes(ROOT / release.folder / "config.xml"), levelsCount);
        for (const fs::path& file : filesUnder(overlay)) {
            ++replaced;
            const std::string place = "assets-server/previous/" + release.pack + "/" + file.generic_string();
            EXPECT_TRUE(fs::is_regular_file(ROOT / release.folder / file)) << place << ": the pack has no such file";
            // Other files have no further check here; values files must also parse against the
            // pack's levels.
            if (file.parent_path() != "values") continue;
            std::vector<IconInfo> questions;
            for (const std::string& problem :
                 content::PackCheck::valuesFile(place, fileBytes(overlay / file), levelsCount, questions)) {
                ADD_FAILURE() << problem;
            }
        }
    }
    // Guards against an empty walk, and against sample packs with no update to show.
    EXPECT_GT(replaced, 0) << "no pack differs between its two versions";
}

// The parameter is true for a run that serves the previous versions.
class ServePacks : public ::testing::TestWithParam<bool> {};

constexpr std::chrono::seconds FETCH_DEADLINE{20};

TEST_P(ServePacks, ServesEveryPackAtTheChosenVersionWithManifestsForItsPort) {
    const bool previous = GetParam();
    auto server = testsupport::NginxServer::samplePacks(previous, BRIVO_CONTENT);
    ASSERT_TRUE(server.running()) << server.failure();
    std::atomic<bool> cancelled{false};
    engine::HttpDownloader http(cancelled);
    for (const Release& release : releases()) {
        // Built-in packs have no previous version, so they are served at the current one in both
        // runs.
        const std::string version = previous && release.previous != "-" ? release.previous : release.current;
        std::string error;
        auto versionFile = http.fetch(server.url("packs/" + release.pack + ".version"), 4096, FETCH_DEADLINE, error);
        ASSERT_TRUE(versionFile) << release.pack << ": " << error;
        EXPECT_EQ(parsed(*versionFile)->getVersion(), version);
        auto body = http.fetch(server.url("packs/" + release.pack + ".manifest"), 1 << 20, FETCH_DEADLINE, error);
        ASSERT_TRUE(body) << release.pack << ": " << error;
        auto manifest = parsed(*body);
        ASSERT_TRUE(manifest);
        EXPECT_EQ(manifest->getPackageUrl(), server.url("packs/" + release.pack + "/"));
        // Previous versions replace files without adding any, so the current folder gives the
        // right count for both runs.
        EXPECT_EQ(manifest->getAssets().size(), filesUnder(ROOT / release.folder).size()) << release.pack;
        // Each listed file is served with the bytes its entry names: the previous version's own where it has one.
        for (const auto& [id, asset] : manifest->getAssets()) {
            auto served = http.fetch(manifest->getPackageUrl() + id, asset.size + 1, FETCH_DEADLINE, error);
            ASSERT_TRUE(served) << id << ": " << error;
            // Ties the served bytes to the manifest. The comparison with the source below is
            // needed as well, because manifest and served file could agree with each other and
            // still both come from the wrong version.
            EXPECT_EQ(engine::Sha256::ofBytes(*served), asset.sha256) << release.pack << "/" << id;
            const fs::path overlay = ROOT / "assets-server/previous" / release.pack / id;
            // Takes the replaced file when serving the previous version and one exists; the
            // remaining files are shared by both versions.
            const fs::path source = previous && fs::exists(overlay) ? overlay : ROOT / release.folder / id;
            EXPECT_EQ(*served, fileBytes(source)) << release.pack << "/" << id;
        }
    }
    std::string error;
    // The release list lies one level above the packs and must not be reachable through the
    // server.
    EXPECT_FALSE(http.fetch(server.url("packs/../releases.txt"), 4096, FETCH_DEADLINE, error));
    const std::string stopped = server.url("packs/main.version");
    server.stop();
    EXPECT_FALSE(http.fetch(stopped, 4096, FETCH_DEADLINE, error)) << "the server outlived its script";
}

// Runs the test twice and names the runs "Current" and "Previous" instead of by number.
INSTANTIATE_TEST_SUITE_P(Versions, ServePacks, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Previous" : "Current"; });
