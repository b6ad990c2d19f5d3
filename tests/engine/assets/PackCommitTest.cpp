#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>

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
protected:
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
    std::string error;
    ASSERT_TRUE(PackCommit::commit(storage, next, error)) << error;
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

TEST_F(PackCommitTest, AStagedPathThroughASymlinkIsNeverMovedOut) {
    fs::create_directories(folders.writable() / "outside");
    fs::create_directory_symlink(folders.writable() / "outside", storage + "c");
    std::string error;
    EXPECT_FALSE(PackCommit::commit(storage, next, error));
    EXPECT_NE(error.find("c/new.txt"), std::string::npos) << error;
    EXPECT_TRUE(fs::is_empty(folders.writable() / "outside"));
}

TEST_F(PackCommitTest, AStagedFolderWhoseNameAFileTakesIsRefused) {
    write("c", "a file");
    std::string error;
    EXPECT_FALSE(PackCommit::commit(storage, next, error));
    EXPECT_NE(error.find("c/new.txt"), std::string::npos) << error;
    EXPECT_EQ(fileBytes(storage + "c"), "a file");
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
