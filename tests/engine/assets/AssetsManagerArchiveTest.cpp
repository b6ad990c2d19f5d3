// Archives ("compressed": true) go in under the rules plain assets follow: nothing of a refused one is installed,
// the version in place stays whole, and the refusal names the archive and the entry.
#include <cstring>
#include <ostream>

#include "AssetsManagerFixture.h"
#include "ZipBytes.h"
#include "engine/assets/PackCommit.h"
#include "engine/assets/ZipUnpacker.h"

using namespace assetstest;
using testsupport::manyEntries;
using testsupport::zipBytes;
using testsupport::ZipEntry;

namespace {

// The cases below collide with these names: audios exists as a folder because of audios/a.mp3,
// while notes is a plain file. The same map is compared with the pack's files after a refusal.
const AssetsManagerTest::Files VERSION_ONE = {
    {"config.xml", "<config one/>"}, {"audios/a.mp3", "mp3"}, {"notes", "notes"}};

// The archive with its entries' declared sizes rewritten to `size`, in the local and the central headers alike.
std::string declaringSize(std::string archive, uint32_t size) {
    // Overwrites the four bytes that lie `offset` bytes after each occurrence of the signature.
    // The archive keeps its length, and the search resumes four bytes on, past the signature just
    // handled.
    const auto patch = [&](const char* signature, std::size_t offset) {
        for (std::size_t at = archive.find(signature); at != std::string::npos; at = archive.find(signature, at + 4)) {
            std::memcpy(&archive[at + offset], &size, sizeof size);
        }
    };
    // Both offsets count from the start of the header's signature to its uncompressed size, which
    // sits two bytes later in a central header than in a local one.
    patch("PK\x03\x04", 22);
    patch("PK\x01\x02", 24);
    return archive;
}

// One version two that must be refused, with the archive and the text the refusal has to name. The
// version is a function, so its files and archives are built when the test asks for them, not when
// the case table is set up.
struct RefusedArchiveCase {
    const char* name;
    // Version 2.0.0: its plain files and its archives (the ids ending in ".zip").
    AssetsManagerTest::Files (*version)();
    const char* refused;
    // Part of the refusal's message.
    const char* says;
    // Names the case in test listings.
    friend void PrintTo(const RefusedArchiveCase& c, std::ostream* out) { *out << c.name; }
};

class AssetsManagerRefusedArchive : public AssetsManagerTest, public ::testing::WithParamInterface<RefusedArchiveCase> {
protected:
    // Publishes the case's files and marks as compressed the ids that end in ".zip". For
    // "pack.zip", eight characters long, the comparison starts at index 4. The length test comes
    // first because size() - 4 is unsigned and would wrap for a shorter id.
    void publishVersionTwo() {
        Files files = GetParam().version();
        std::set<std::string> archives;
        for (const auto& [id, bytes] : files) {
            if (id.size() > 4 && id.compare(id.size() - 4, 4, ".zip") == 0) archives.insert(id);
        }
        publish("2.0.0", files, archives);
    }
};

}  // namespace

TEST_P(AssetsManagerRefusedArchive, RefusesTheVersionAndKeepsTheOneInPlaceWhole) {
    install(VERSION_ONE);
    publishVersionTwo();
    makeManager();

    EXPECT_EQ(runUpdate(), Code::UPDATE_FAILED);
    // Exactly one decompress error is expected over the whole test, installation included, since
    // the fixture does not clear received events between managers.
    EXPECT_EQ(idsOf(Code::ERROR_DECOMPRESS), std::vector<std::string>{GetParam().refused});
    EXPECT_NE(messagesOf(Code::ERROR_DECOMPRESS).find(GetParam().says), std::string::npos)
        << messagesOf(Code::ERROR_DECOMPRESS);
    EXPECT_EQ(packFiles(), VERSION_ONE);
    EXPECT_FALSE(fs::exists(storage + engine::PackCommit::JOURNAL));
    // A fresh manager shows what a restart would find: the stored manifest must still be version
    // one's. The remote address is compared too, because the forged manifests in the cases carry a
    // version but no address.
    makeManager();
    EXPECT_EQ(manager->getLocalManifest().getVersion(), "1.0.0");
    EXPECT_EQ(manager->getLocalManifest().getRemoteManifestUrl(), server.url("packs/theme02.manifest"));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AssetsManagerRefusedArchive,
    ::testing::Values(
        RefusedArchiveCase{"EntryNamedLikeTheJournal",
                           [] {
                               const std::string forged = R"({"version": "9.9.9", "assets": {}})";
                               return AssetsManagerTest::Files{
                                   {"config.xml", "<config two/>"},
                                   {"pack.zip", zipBytes({{".downloading/commit.manifest", forged}})}};
                           },
                           "pack.zip", ".downloading/commit.manifest"},
        RefusedArchiveCase{"EntryNamedLikeTheStoredManifest",
                           [] {
                               return AssetsManagerTest::Files{
                                   {"config.xml", "<config two/>"},
                                   {"pack.zip", zipBytes({{"local.manifest", R"({"version": "9.9.9"})"}})}};
                           },
                           "pack.zip", "local.manifest"},
        RefusedArchiveCase{"EntryInTheStagingFolder",
                           [] {
                               // The entry's path is where a staged config.xml waits to be
                               // installed, so letting it through could swap that file's content.
                               return AssetsManagerTest::Files{
                                   {"config.xml", "<config two/>"},
                                   {"pack.zip", zipBytes({{".downloading/files/config.xml", "<evil/>"}})}};
                           },
                           "pack.zip", ".downloading/files/config.xml"},
        RefusedArchiveCase{"FileOverAnInstalledFolder",
                           [] {
                               return AssetsManagerTest::Files{{"config.xml", "<config two/>"},
                                                               {"media.zip", zipBytes({{"audios", "a file"}})}};
                           },
                           "media.zip", "audios"},
        RefusedArchiveCase{"FolderOverAnInstalledFile",
                           [] {
                               // The reverse of the case above: notes is a file in version one,
                               // and this entry would need a folder there.
                               return AssetsManagerTest::Files{{"config.xml", "<config two/>"},
                                                               {"media.zip", zipBytes({{"notes/a.txt", "a"}})}};
                           },
                           "media.zip", "notes/a.txt"},
        RefusedArchiveCase{"TakesAPlainFileTheVersionDrops",
                           [] {
                               // Version two no longer lists notes as a plain file, yet the copy
                               // from version one is still installed, and the archive may not take
                               // over its name.
                               return AssetsManagerTest::Files{{"config.xml", "<config two/>"},
                                                               {"pack.zip", zipBytes({{"notes", "new notes"}})}};
                           },
                           "pack.zip", "notes"},
        RefusedArchiveCase{"ShadowsAnUnchangedPlainFile",
                           [] {
                               // config.xml has version one's bytes, so its hash and size match
                               // the installed copy; the archive still may not supply another.
                               return AssetsManagerTest::Files{{"config.xml", "<config one/>"},
                                                               {"pack.zip", zipBytes({{"config.xml", "<evil/>"}})}};
                           },
                           "pack.zip", "config.xml"},
        RefusedArchiveCase{"ShadowsAChangedPlainFile",
                           [] {
                               return AssetsManagerTest::Files{{"config.xml", "<config two/>"},
                                                               {"pack.zip", zipBytes({{"config.xml", "<evil/>"}})}};
                           },
                           "pack.zip", "config.xml"},
        RefusedArchiveCase{"FileWhereAPlainFileNeedsAFolder",
                           [] {
                               // The clash is within version two itself: values/enUS.txt needs a
                               // folder called values, which the archive would create as a file.
                               return AssetsManagerTest::Files{{"config.xml", "<config two/>"},
                                                               {"values/enUS.txt", "1^a\n"},
                                                               {"pack.zip", zipBytes({{"values", "a file"}})}};
                           },
                           "pack.zip", "values"},
        RefusedArchiveCase{"ShadowsAnotherArchive",
                           [] {
                               // Both archives hold shared.txt; the refusal is expected to name
                               // b.zip, the second by id.
                               return AssetsManagerTest::Files{{"config.xml", "<config two/>"},
                                                               {"a.zip", zipBytes({{"shared.txt", "a"}})},
                                                               {"b.zip", zipBytes({{"shared.txt", "b"}})}};
                           },
                           "b.zip", "shared.txt"},
        RefusedArchiveCase{"BombOfBytes",
                           [] {
                               return AssetsManagerTest::Files{
                                   {"config.xml", "<config two/>"},
                                   {"pack.zip", zipBytes({{"big.dat", std::string(2 << 20, '\0')}})}};
                           },
                           "pack.zip", "bytes"},
        RefusedArchiveCase{"BombOfBytesThatLiesAboutItsSize",
                           [] {
                               // Both headers claim 1,000 bytes while the entry unpacks to
                               // 2,097,152 (2 << 20), so a bound that relied on the declared size
                               // would let it pass.
                               return AssetsManagerTest::Files{
                                   {"config.xml", "<config two/>"},
                                   {"pack.zip",
                                    declaringSize(zipBytes({{"big.dat", std::string(2 << 20, '\0')}}), 1000)}};
                           },
                           "pack.zip", "bytes"},
        RefusedArchiveCase{"BombOfEntries",
                           [] {
                               // One entry past the limit, the smallest count that must be refused
                               // for its number of entries.
                               return AssetsManagerTest::Files{
                                   {"config.xml", "<config two/>"},
                                   {"pack.zip", zipBytes(manyEntries(engine::ZipUnpacker::MAX_ENTRIES + 1))}};
                           },
                           "pack.zip", "entries"}),
    [](const auto& info) { return std::string(info.param.name); });

// Refused once, the version installs when the server corrects it, under the same version number.
TEST_F(AssetsManagerTest, AVersionRefusedForItsArchiveInstallsOnceCorrected) {
    install(VERSION_ONE);
    publish("2.0.0", {{"config.xml", "<config two/>"}, {"media.zip", zipBytes({{"audios", "a file"}})}}, {"media.zip"});
    makeManager();
    ASSERT_EQ(runUpdate(), Code::UPDATE_FAILED);

    // Publishing again overwrites media.zip and the manifest on the server: the version number is
    // the same, but the archive's bytes and hash differ.
    publish("2.0.0", {{"config.xml", "<config two/>"}, {"media.zip", zipBytes({{"sounds/a.ogg", "ogg"}})}},
            {"media.zip"});
    makeManager();
    EXPECT_EQ(runUpdate(), Code::UPDATE_FINISHED);
    // audios/a.mp3 and notes are gone because version two lists neither, and media.zip itself is
    // not among the files, only what it held.
    EXPECT_EQ(packFiles(), (Files{{"config.xml", "<config two/>"}, {"sounds/a.ogg", "ogg"}}))
        << "nothing of the refused archive stays";
    EXPECT_EQ(manager->getLocalManifest().getVersion(), "2.0.0");
}

// Ordinary archives are far from the bounds: a thousand entries, or ten times their size unpacked.
TEST_F(AssetsManagerTest, ArchivesWithinTheBoundsGoIn) {
    install(VERSION_ONE);
    // The last of these is many/999, looked for below, so the numbering starts at 0; the text
    // entry makes 1,001 in all.
    std::vector<ZipEntry> entries = manyEntries(1000);
    entries.push_back({"text.txt", std::string(200000, 'x')});
    publish("2.0.0", {{"config.xml", "<config two/>"}, {"pack.zip", zipBytes(entries)}}, {"pack.zip"});
    makeManager();
    EXPECT_EQ(runUpdate(), Code::UPDATE_FINISHED);
    EXPECT_EQ(readText(storage + "text.txt"), std::string(200000, 'x'));
    EXPECT_TRUE(fs::exists(storage + "many/999"));
}
