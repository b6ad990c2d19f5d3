#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <ostream>

#include "FileBytes.h"
#include "GameFolders.h"
#include "HeadlessEngine.h"
#include "engine/assets/AssetsManager.h"
#include "engine/assets/InstalledFile.h"
#include "engine/assets/PackCommit.h"
#include "engine/assets/Sha256.h"

using engine::Manifest;
using engine::PackCommit;
using testsupport::fileBytes;
namespace fs = std::filesystem;

namespace {

Manifest versionOf(const std::string& version, const std::map<std::string, std::string>& files) {
    Manifest manifest;
    manifest.setVersion(version);
    for (const auto& [id, content] : files) manifest.setAsset(id, {engine::Sha256::ofBytes(content), content.size()});
    return manifest;
}

// A pack folder holding version 1 (a.txt, b.txt, gone.txt) with version 2 (a.txt, b.txt, c/new.txt) staged.
class PackCommitTest : public ::testing::Test {
public:
    void SetUp() override {
        engine.start();
        storage = folders.writable().string() + "/packs/p/";
        write("a.txt", "a1");
        write("b.txt", "b1");
        write("gone.txt", "g1");
        write("local.manifest", versionOf("1.0.0", {{"a.txt", "a1"}, {"b.txt", "b1"}, {"gone.txt", "g1"}}).toJson());
        write(".downloading/files/a.txt", "a2");
        write(".downloading/files/b.txt", "b2");
        write(".downloading/files/c/new.txt", "n2");
    }

    void write(const std::string& relative, const std::string& content) const {
        fs::create_directories(fs::path(storage + relative).parent_path());
        std::ofstream(storage + relative, std::ios::binary) << content;
    }

    std::string versionOnOpen() const {
        engine::AssetsManager* manager = engine::AssetsManager::create("manifests/p.manifest", storage);
        return manager->getLocalManifest().getVersion();
    }

    const Manifest next = versionOf("2.0.0", {{"a.txt", "a2"}, {"b.txt", "b2"}, {"c/new.txt", "n2"}});
    testsupport::GameFolders folders;
    testsupport::HeadlessEngine engine;
    std::string storage;
};

}  // namespace

// c/ is new to the pack, so it moves in whole; the stored manifest vouches for every file as it is in place.
TEST_F(PackCommitTest, MovesTheStagedVersionInAndRemovesWhatItNoLongerLists) {
    PackCommit::Failure failure;
    ASSERT_TRUE(PackCommit::commit(storage, next, failure)) << failure.message;
    EXPECT_EQ(fileBytes(storage + "a.txt"), "a2");
    EXPECT_EQ(fileBytes(storage + "c/new.txt"), "n2");
    EXPECT_FALSE(fs::exists(storage + "gone.txt"));
    EXPECT_FALSE(fs::exists(storage + ".downloading"));
    engine::AssetsManager* manager = engine::AssetsManager::create("manifests/p.manifest", storage);
    const Manifest& stored = manager->getLocalManifest();
    EXPECT_EQ(stored.getVersion(), "2.0.0");
    for (const auto& [id, asset] : next.getAssets()) {
        EXPECT_FALSE(stored.getInstalledStamp(id).empty()) << id;
        EXPECT_EQ(stored.getInstalledStamp(id), engine::InstalledFile::stampOf(storage + id)) << id;
    }
}

TEST_F(PackCommitTest, StagedFilesWithoutTheDecisionLeaveTheOldVersionWhole) {
    EXPECT_EQ(versionOnOpen(), "1.0.0");
    EXPECT_EQ(fileBytes(storage + "a.txt"), "a1");
    EXPECT_EQ(fileBytes(storage + "gone.txt"), "g1");
}

// Killed after the journal, halfway through the moves: the next manager of the folder finishes the install.
TEST_F(PackCommitTest, AnInstallStoppedAfterItsDecisionIsFinishedByTheNextManager) {
    write(PackCommit::JOURNAL, next.toJson());
    fs::rename(storage + ".downloading/files/a.txt", storage + "a.txt");
    EXPECT_EQ(versionOnOpen(), "2.0.0");
    EXPECT_EQ(fileBytes(storage + "a.txt"), "a2");
    EXPECT_EQ(fileBytes(storage + "b.txt"), "b2");
    EXPECT_EQ(fileBytes(storage + "c/new.txt"), "n2");
    EXPECT_FALSE(fs::exists(storage + "gone.txt"));
    EXPECT_FALSE(fs::exists(storage + PackCommit::JOURNAL));
}

// Something in the pack folder where a staged file goes, or on its way there.
struct ObstacleCase {
    const char* name;
    void (*place)(const PackCommitTest& test);
    // The staged file it blocks.
    const char* blocked;
    // Names the case in test listings.
    friend void PrintTo(const ObstacleCase& c, std::ostream* out) { *out << c.name; }
};

class PackCommitObstacle : public PackCommitTest, public ::testing::WithParamInterface<ObstacleCase> {
protected:
    void SetUp() override {
        PackCommitTest::SetUp();
        fs::create_directories(outside());
        GetParam().place(*this);
    }

public:
    fs::path outside() const { return folders.writable() / "outside"; }
};

// Found before the decision: no journal, the version in place stays, and the refusal names the file.
TEST_P(PackCommitObstacle, FoundBeforeTheDecisionRefusesTheCommit) {
    PackCommit::Failure failure;
    EXPECT_FALSE(PackCommit::commit(storage, next, failure));
    EXPECT_EQ(failure.assetId, GetParam().blocked);
    EXPECT_NE(failure.message.find(GetParam().blocked), std::string::npos) << failure.message;
    EXPECT_FALSE(fs::exists(storage + PackCommit::JOURNAL));
    EXPECT_EQ(versionOnOpen(), "1.0.0");
    EXPECT_EQ(fileBytes(storage + "gone.txt"), "g1");
    EXPECT_TRUE(fs::is_empty(outside()));
}

// Met after the decision (the tree changed since the check): the install must end whole, so the obstacle goes;
// a symlink goes itself, and nothing is written where it pointed.
TEST_P(PackCommitObstacle, MetAfterTheDecisionIsClearedAndTheNewVersionEndsWhole) {
    write(PackCommit::JOURNAL, next.toJson());
    EXPECT_EQ(versionOnOpen(), "2.0.0");
    EXPECT_EQ(fileBytes(storage + "a.txt"), "a2");
    EXPECT_EQ(fileBytes(storage + "b.txt"), "b2");
    EXPECT_EQ(fileBytes(storage + "c/new.txt"), "n2");
    EXPECT_FALSE(fs::exists(storage + PackCommit::JOURNAL));
    EXPECT_TRUE(fs::is_empty(outside()));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PackCommitObstacle,
    ::testing::Values(ObstacleCase{"SymlinkOnTheWay",
                                   [](const PackCommitTest& t) {
                                       fs::create_directory_symlink(t.folders.writable() / "outside", t.storage + "c");
                                   },
                                   "c/new.txt"},
                      ObstacleCase{"FileOnTheWay", [](const PackCommitTest& t) { t.write("c", "a file"); },
                                   "c/new.txt"},
                      ObstacleCase{"FolderWhereTheFileGoes",
                                   [](const PackCommitTest& t) {
                                       fs::remove(t.storage + "b.txt");
                                       t.write("b.txt/inside", "x");
                                   },
                                   "b.txt"},
                      ObstacleCase{"SymlinkWhereTheFileGoes",
                                   [](const PackCommitTest& t) {
                                       fs::remove(t.storage + "a.txt");
                                       fs::create_symlink(t.folders.writable() / "outside/a.txt", t.storage + "a.txt");
                                   },
                                   "a.txt"}),
    [](const auto& info) { return std::string(info.param.name); });

// A decided install that cannot end (here its journal cannot become the stored manifest) leaves the pack with no
// local manifest, so neither half version opens; once the cause is gone the next manager finishes it.
TEST_F(PackCommitTest, AnInstallThatCannotBeFinishedLeavesNoLocalManifestUntilItCanBe) {
    folders.writeAsset("manifests/p.manifest", versionOf("1.0.0", {}).toJson());
    write(PackCommit::JOURNAL, next.toJson());
    fs::remove(storage + "local.manifest");
    write("local.manifest/in-the-way", "x");
    EXPECT_FALSE(engine::AssetsManager::create("manifests/p.manifest", storage)->getLocalManifest().isLoaded());

    fs::remove_all(storage + "local.manifest");
    EXPECT_EQ(versionOnOpen(), "2.0.0");
    EXPECT_EQ(fileBytes(storage + "c/new.txt"), "n2");
}

// The journal is written in place: one cut short by a kill or a power cut was never the decision, so the old
// version stays and the staged files go. Cut before its last brace, at half and at nothing.
class PackCommitJournalCut : public PackCommitTest, public ::testing::WithParamInterface<double> {};

TEST_P(PackCommitJournalCut, LeavesTheOldVersionWhole) {
    std::string journal = next.toJson();
    journal.resize(static_cast<std::size_t>(static_cast<double>(journal.rfind('}')) * GetParam()));
    write(PackCommit::JOURNAL, journal);
    EXPECT_EQ(versionOnOpen(), "1.0.0");
    EXPECT_EQ(fileBytes(storage + "a.txt"), "a1");
    EXPECT_EQ(fileBytes(storage + "gone.txt"), "g1");
    EXPECT_FALSE(fs::exists(storage + ".downloading"));
}

INSTANTIATE_TEST_SUITE_P(Cuts, PackCommitJournalCut, ::testing::Values(1.0, 0.5, 0.0));
