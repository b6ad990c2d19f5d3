/*
 * Tests the AssetsManager end to end against an HTTP test server: which local manifest it starts
 * from, what an update downloads, stages, installs or refuses, and which events tell of it. A
 * typical test calls ship for the local manifest and publish for the server's pack, then
 * makeManager and runUpdate, and checks the end code, the events, the request counts and the files
 * under storage. Faults and limits are set before the update they concern starts. Request counts
 * add up over a whole test, even across a second manager, while received can be cleared between
 * runs. Parameterised suites run one body over a table of named cases.
 */
#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstring>
#include <limits>
#include <ostream>

#include "AssetsManagerFixture.h"
#include "ZipBytes.h"

using namespace assetstest;
using testsupport::zipBytes;
using testsupport::ZipEntry;

namespace {

// Many tests rely on these exact two ids and contents: they fault config.xml by name, expect
// values/enUS.txt to succeed beside it, and compare lengths with the 9 bytes of "<config/>".
const AssetsManagerTest::Files VERSION_ONE = {{"values/enUS.txt", "cat^dog\n"}, {"config.xml", "<config/>"}};

}  // namespace

// No update runs here, so what the manifest holds afterwards comes from creating the manager
// alone.
TEST_F(AssetsManagerTest, ReadsTheShippedManifestAtCreation) {
    ship("0.0.0", {{"config.xml", "<old/>"}});
    makeManager();
    ASSERT_TRUE(manager->getLocalManifest().isLoaded());
    EXPECT_EQ(manager->getLocalManifest().getVersion(), "0.0.0");
    EXPECT_EQ(manager->getLocalManifest().getRemoteManifestUrl(), server.url("packs/theme02.manifest"));
    EXPECT_EQ(manager->getLocalManifest().getAssets().count("config.xml"), 1u);
    EXPECT_EQ(manager->getStoragePath(), storage);
}

// An empty shipped or stored string means that no such manifest exists. A stored string is either
// a version number or, when it starts with '{', the raw text of the file.
struct ChosenManifestCase {
    const char* name;
    const char* shipped;
    const char* stored;
    const char* loaded;
    // Names the case in test listings.
    friend void PrintTo(const ChosenManifestCase& c, std::ostream* out) { *out << c.name; }
};

class AssetsManagerChosenManifest : public AssetsManagerTest,
                                    public ::testing::WithParamInterface<ChosenManifestCase> {};

TEST_P(AssetsManagerChosenManifest, IsTheStoredOneUnlessTheShippedOneIsNewer) {
    if (*GetParam().shipped) ship(GetParam().shipped);
    if (*GetParam().stored) {
        // A version such as "1.2.0" becomes a well-formed manifest without assets through
        // manifestOf, while "{\"version\": 7}" goes to disk as it stands, since manifestOf could
        // not produce a version that is not a string.
        std::string stored =
            GetParam().stored[0] == '{' ? std::string(GetParam().stored) : manifestOf(GetParam().stored, {}).toJson();
        // The output stream does not create folders: without this the write would fail silently
        // and the case would run as if nothing were stored.
        fs::create_directories(storage);
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before the manager reads it.
        std::ofstream(storage + "local.manifest") << stored;
    }
    makeManager();
    EXPECT_EQ(manager->getLocalManifest().getVersion(), GetParam().loaded);
}

// A stored manifest wins at an equal or higher version, and loses to a newer shipped one or when
// it cannot be read. With only one of the two present, that one is loaded.
INSTANTIATE_TEST_SUITE_P(Cases, AssetsManagerChosenManifest,
                         ::testing::Values(ChosenManifestCase{"StoredNewer", "0.0.0", "1.2.0", "1.2.0"},
                                           ChosenManifestCase{"SameVersion", "1.2.0", "1.2.0", "1.2.0"},
                                           ChosenManifestCase{"ShippedNewer", "2.0.0", "1.2.0", "2.0.0"},
                                           ChosenManifestCase{"OnlyStored", "", "1.2.0", "1.2.0"},
                                           ChosenManifestCase{"OnlyShipped", "0.0.0", "", "0.0.0"},
                                           ChosenManifestCase{"StoredUnreadable", "0.0.0", "{\"version\": 7}",
                                                              "0.0.0"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AssetsManagerTest, MissingLocalManifestReportsItOnUpdate) {
    // Nothing is shipped under this name, and the fixture's storage has no manifest of its own
    // yet, so neither source can supply one.
    makeManager("manifests/none.manifest");
    EXPECT_FALSE(manager->getLocalManifest().isLoaded());
    EXPECT_EQ(runUpdate(), Code::ERROR_NO_LOCAL_MANIFEST);
    // Without a local version there is nothing to compare with, so the update ends before its
    // first request, the version file.
    EXPECT_EQ(server.requestCount("packs/theme02.version"), 0);
}

TEST_F(AssetsManagerTest, UnreadableLocalManifestCountsAsMissing) {
    // The JSON stops after the colon. The file exists but does not parse, and the outcome has to
    // be the same as for a file that is absent.
    folders.writeAsset("manifests/theme02.manifest", "{\"version\": ");
    makeManager();
    EXPECT_FALSE(manager->getLocalManifest().isLoaded());
    EXPECT_EQ(runUpdate(), Code::ERROR_NO_LOCAL_MANIFEST);
}

// When versionFileServed is false the server answers 404 for the version file, and the manager has
// to learn the remote version from the full manifest.
struct UpToDateCase {
    const char* name;
    const char* remoteVersion;
    bool versionFileServed;
    // Names the case in test listings.
    friend void PrintTo(const UpToDateCase& c, std::ostream* out) { *out << c.name; }
};

class AssetsManagerUpToDate : public AssetsManagerTest, public ::testing::WithParamInterface<UpToDateCase> {};

TEST_P(AssetsManagerUpToDate, RemoteThatIsNotNewerDownloadsNoAsset) {
    ship("1.0.0", VERSION_ONE);
    publish(GetParam().remoteVersion, VERSION_ONE);
    if (!GetParam().versionFileServed) server.failWith("packs/theme02.version", 404);
    makeManager();
    EXPECT_EQ(runUpdate(), Code::ALREADY_UP_TO_DATE);
    EXPECT_EQ(server.requestCount(served("config.xml")), 0);
    // The count tells the two routes apart: 0 when the version file already shows that nothing is
    // newer, 1 when the manifest had to be fetched to find that out.
    EXPECT_EQ(server.requestCount("packs/theme02.manifest"), GetParam().versionFileServed ? 0 : 1)
        << "the manifest is fetched only when the version file cannot say";
    EXPECT_TRUE(idsOf(Code::ASSET_UPDATED).empty());
}

// An older remote counts as up to date too: 0.9.9 against a local 1.0.0 must not lead to a
// downgrade.
INSTANTIATE_TEST_SUITE_P(Cases, AssetsManagerUpToDate,
                         ::testing::Values(UpToDateCase{"SameVersion", "1.0.0", true},
                                           UpToDateCase{"OlderVersion", "0.9.9", true},
                                           UpToDateCase{"SameVersionWithoutVersionFile", "1.0.0", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AssetsManagerTest, NewVersionDownloadsOnlyChangedAssetsAndKeepsTheNewManifest) {
    ship("1.0.0", VERSION_ONE);
    // No earlier update in this test installed values/enUS.txt, so it is written by hand with the
    // same bytes that version 1.1.0 lists. That is what lets the update keep it without a request.
    fs::create_directories(storage + "values");
    std::ofstream(storage + "values/enUS.txt") << "cat^dog\n";
    // One asset of each kind: values/enUS.txt is unchanged, config.xml has new content and
    // values/ptBR.txt is new in this version.
    Files two = {
        {"values/enUS.txt", "cat^dog\n"}, {"config.xml", "<config levels=\"2\"/>"}, {"values/ptBR.txt", "gato^cao\n"}};
    publish("1.1.0", two);
    makeManager();

    EXPECT_EQ(runUpdate(), Code::UPDATE_FINISHED);
    EXPECT_EQ(server.requestCount(served("values/enUS.txt")), 0) << "an unchanged asset is not fetched";
    EXPECT_EQ(server.requestCount(served("config.xml")), 1);
    EXPECT_EQ(readText(storage + "config.xml"), "<config levels=\"2\"/>");
    EXPECT_EQ(readText(storage + "values/ptBR.txt"), "gato^cao\n");
    auto updated = idsOf(Code::ASSET_UPDATED);
    // Compared as sets, because the order in which two downloads finish is not fixed.
    EXPECT_EQ(std::set<std::string>(updated.begin(), updated.end()),
              (std::set<std::string>{"config.xml", "values/ptBR.txt"}));
    EXPECT_EQ(idsOf(Code::NEW_VERSION_FOUND).size(), 1u);
    EXPECT_EQ(manager->getLocalManifest().getVersion(), "1.1.0");
    EXPECT_FALSE(fs::exists(storage + ".downloading")) << "the scratch folder goes with a finished update";

    // A second manager over the same storage reads back what the first one recorded. The shipped
    // manifest still says 1.0.0, so 1.1.0 can only come from the stored one.
    makeManager();
    EXPECT_EQ(manager->getLocalManifest().getVersion(), "1.1.0") << "the stored manifest wins over the shipped one";
    EXPECT_EQ(runUpdate(), Code::ALREADY_UP_TO_DATE);
}

// A name goes into its URL with every byte outside the unreserved set escaped, so a space, a '%', a '#', a '?' or a
// letter outside ASCII reaches the server as the name it is.
TEST_F(AssetsManagerTest, NamesAURLCannotCarryAsTheyAreAreFetchedEscaped) {
    // Unescaped, '#' or '?' would end the path part of the URL, and '%' would be read as the start
    // of an escape. The \x bytes form two non-ASCII letters in UTF-8, which have to be escaped
    // byte by byte.
    const Files files = {{"fotos/ma\xC3\xA7\xC3\xA3 1.png", "apple"}, {"50%#?.txt", "marks"}};
    install(files);
    EXPECT_EQ(packFiles(), files);
    // The server counts requests under the plain id, so a count of 1 shows that the escaped URL
    // was decoded back to exactly that name.
    for (const auto& [id, content] : files) EXPECT_EQ(server.requestCount(served(id)), 1) << id;
}

TEST_F(AssetsManagerTest, ProgressCoversTheMarkersAndTheAssetsAndReaches100) {
    ship("0.0.0");
    publish("1.0.0", VERSION_ONE);
    makeManager();
    ASSERT_EQ(runUpdate(), Code::UPDATE_FINISHED);

    auto progress = idsOf(Code::UPDATE_PROGRESSION);
    // Two markers plus at least one event for each of the two assets. This has to be an ASSERT,
    // since the lines below index the list and step two places past its start.
    ASSERT_GE(progress.size(), 4u);
    EXPECT_EQ(progress[0], AssetsManager::VERSION_ID);
    EXPECT_EQ(progress[1], AssetsManager::MANIFEST_ID);
    // After the version and manifest markers, an asset may report more than once and in either
    // order. The set drops both differences.
    std::set<std::string> assets(progress.begin() + 2, progress.end());
    EXPECT_EQ(assets, (std::set<std::string>{"config.xml", "values/enUS.txt"}));
    EXPECT_FLOAT_EQ(lastAssetProgress(), 100.0f);
    EXPECT_EQ(received.back().code, Code::UPDATE_FINISHED);
}

TEST_F(AssetsManagerTest, FailedAssetFailsTheUpdateAndARetryFetchesOnlyIt) {
    ship("0.0.0");
    publish("1.0.0", VERSION_ONE);
    // Only one of the two assets fails, so the test can see what happens to the one that arrived.
    server.failWith(served("config.xml"), 404);
    makeManager();

    EXPECT_EQ(runUpdate(), Code::UPDATE_FAILED);
    EXPECT_EQ(idsOf(Code::ERROR_UPDATING), std::vector<std::string>{"config.xml"});
    EXPECT_FALSE(fs::exists(storage + "values/enUS.txt")) << "nothing of a version goes in before all of it is there";
    // The good asset waits in the staging folder, where the retry finds it. That is why its
    // request count stays at 1 further down.
    EXPECT_TRUE(isStaged("values/enUS.txt"));
    EXPECT_FALSE(fs::exists(storage + "local.manifest")) << "the new version is not recorded while assets miss";
    EXPECT_EQ(manager->getLocalManifest().getVersion(), "0.0.0");

    server.clearFaults();
    // The events of the failed run are still in received, and its UPDATE_FAILED is an end code
    // too. Taking the size before the retry starts makes awaitEnd look only at what follows.
    std::size_t before = received.size();
    manager->downloadFailedAssets();
    EXPECT_EQ(awaitEnd(before), Code::UPDATE_FINISHED);
    EXPECT_EQ(server.requestCount(served("values/enUS.txt")), 1);
    // One request met the 404 and one came from the retry.
    EXPECT_EQ(server.requestCount(served("config.xml")), 2);
    EXPECT_EQ(readText(storage + "config.xml"), "<config/>");
    EXPECT_EQ(manager->getLocalManifest().getVersion(), "1.0.0");
}

// The inject function gets the path of the asset to spoil. It is a plain function pointer, so the
// lambdas in the table cannot capture anything.
struct BadBodyCase {
    const char* name;
    void (*inject)(testsupport::HttpTestServer& server, const std::string& path);
    // Names the case in test listings.
    friend void PrintTo(const BadBodyCase& c, std::ostream* out) { *out << c.name; }
};

class AssetsManagerBadBody : public AssetsManagerTest, public ::testing::WithParamInterface<BadBodyCase> {};

TEST_P(AssetsManagerBadBody, NeverLandsInTheStorageFolder) {
    ship("0.0.0");
    publish("1.0.0", VERSION_ONE);
    // The manifest keeps describing the published content. Only the body that the server sends for
    // config.xml changes, so the two no longer agree.
    GetParam().inject(server, served("config.xml"));
    makeManager();

    EXPECT_EQ(runUpdate(), Code::UPDATE_FAILED);
    EXPECT_EQ(idsOf(Code::ERROR_UPDATING), std::vector<std::string>{"config.xml"});
    EXPECT_FALSE(fs::exists(storage + "config.xml"));
    EXPECT_FALSE(hasPartFiles()) << "no partial file is left behind";
    EXPECT_TRUE(isStaged("values/enUS.txt")) << "the good asset waits for the rest";
    EXPECT_FALSE(fs::exists(storage + "values/enUS.txt"));
    // The asset that arrived still counts towards progress, although the run as a whole fails.
    EXPECT_GT(lastAssetProgress(), 0.0f);
}

// The HashMismatch body "<evil/>!!" has 9 bytes, as many as "<config/>", so its length gives
// nothing away and only the hash can reject it. The Longer body sends 4096 bytes for the same
// 9-byte asset.
INSTANTIATE_TEST_SUITE_P(
    Cases, AssetsManagerBadBody,
    ::testing::Values(
        BadBodyCase{"HashMismatch", [](testsupport::HttpTestServer& server,
                                       const std::string& path) { server.replaceBody(path, "<evil/>!!"); }},
        BadBodyCase{"Truncated",
                    [](testsupport::HttpTestServer& server, const std::string& path) { server.truncate(path, 3); }},
        BadBodyCase{"Longer", [](testsupport::HttpTestServer& server,
                                 const std::string& path) { server.replaceBody(path, std::string(4096, 'x')); }},
        BadBodyCase{"ServerError",
                    [](testsupport::HttpTestServer& server, const std::string& path) { server.failWith(path, 500); }}),
    [](const auto& info) { return std::string(info.param.name); });

struct ManifestFaultCase {
    const char* name;
    void (*inject)(testsupport::HttpTestServer& server, testsupport::TempDir& root);
    Code expected;
    // Names the case in test listings.
    friend void PrintTo(const ManifestFaultCase& c, std::ostream* out) { *out << c.name; }
};

class AssetsManagerManifestFault : public AssetsManagerTest, public ::testing::WithParamInterface<ManifestFaultCase> {};

// The update has to stop at the manifest: no asset is requested and the local version stays at
// 0.0.0.
TEST_P(AssetsManagerManifestFault, EndsTheUpdateWithItsCode) {
    ship("0.0.0");
    publish("1.0.0", VERSION_ONE);
    GetParam().inject(server, serverRoot);
    makeManager();
    EXPECT_EQ(runUpdate(), GetParam().expected);
    EXPECT_EQ(server.requestCount(served("config.xml")), 0);
    EXPECT_EQ(manager->getLocalManifest().getVersion(), "0.0.0");
}

// The expected code separates two stages. A manifest that does not arrive whole is a download
// error, while one that arrives whole but cannot be used is a parse error.
INSTANTIATE_TEST_SUITE_P(
    Cases, AssetsManagerManifestFault,
    ::testing::Values(ManifestFaultCase{"ManifestMissing",
                                        [](testsupport::HttpTestServer& server, testsupport::TempDir&) {
                                            server.failWith("packs/theme02.manifest", 404);
                                        },
                                        Code::ERROR_DOWNLOAD_MANIFEST},
                      ManifestFaultCase{"ManifestCutShort",
                                        [](testsupport::HttpTestServer& server, testsupport::TempDir&) {
                                            // The body breaks off during the transfer, so this
                                            // ends as a failed download and the fragment is not
                                            // reported as bad JSON.
                                            server.truncate("packs/theme02.manifest", 10);
                                        },
                                        Code::ERROR_DOWNLOAD_MANIFEST},
                      ManifestFaultCase{"ManifestMalformed",
                                        [](testsupport::HttpTestServer& server, testsupport::TempDir&) {
                                            // Here the transfer itself is complete, and it is the
                                            // JSON that lacks its closing brackets.
                                            server.replaceBody("packs/theme02.manifest",
                                                               "{\"version\": \"1.0.0\", \"assets\": [");
                                        },
                                        Code::ERROR_PARSE_MANIFEST},
                      ManifestFaultCase{"ManifestWithBadAsset",
                                        [](testsupport::HttpTestServer& server, testsupport::TempDir&) {
                                            // This is well-formed JSON, but its asset "a" has
                                            // nothing except a size. One unusable asset entry
                                            // makes the whole manifest fail.
                                            server.replaceBody("packs/theme02.manifest",
                                                               R"({"version": "1.0.0", "assets": {"a": {"size": 1}}})");
                                        },
                                        Code::ERROR_PARSE_MANIFEST}),
    [](const auto& info) { return std::string(info.param.name); });

class AssetsManagerEscapingPath : public AssetsManagerTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(AssetsManagerEscapingPath, IsRefusedAndNothingLeavesTheStorageFolder) {
    fs::create_directories(storage);
    fs::create_directories(folders.writable() / "outside");
    // The path link/escaped.txt looks as if it stays inside storage, but the link leads to a
    // folder beside it. Checking the text of the path alone would not notice.
    fs::create_directory_symlink(folders.writable() / "outside", storage + "link");
    ship("0.0.0");
    Files files = VERSION_ONE;
    files[GetParam()] = "escaped";
    // The server's files are written one by one here instead of through publish: the manifest
    // lists the path under test, but no file is served for it and no version file is written.
    Manifest remote = manifestOf("1.0.0", files);
    serverRoot.write("packs/theme02.manifest", remote.toJson());
    serverRoot.write(served("config.xml"), "<config/>");
    serverRoot.write(served("values/enUS.txt"), "cat^dog\n");
    makeManager();

    EXPECT_EQ(runUpdate(), Code::UPDATE_FAILED);
    // The refusal names just the offending path. The two ordinary assets raise no error, and
    // config.xml is staged below.
    EXPECT_EQ(idsOf(Code::ERROR_UPDATING), std::vector<std::string>{GetParam()});
    EXPECT_TRUE(fs::is_empty(folders.writable() / "outside"));
    // Both "../escaped.txt" and "values/../../escaped.txt" resolve to one level above storage,
    // which is this packs folder.
    EXPECT_FALSE(fs::exists(folders.writable() / "packs/escaped.txt"));
    EXPECT_FALSE(fs::exists(storage + "local.manifest")) << "an asset path cannot replace the stored manifest";
    EXPECT_TRUE(isStaged("config.xml"));
}

// The paths climb out with "..", start from the root, pass through a symbolic link, or stay inside
// storage but fall on the manager's own manifest or scratch folder.
INSTANTIATE_TEST_SUITE_P(Cases, AssetsManagerEscapingPath,
                         ::testing::Values("../escaped.txt", "values/../../escaped.txt", "/tmp/escaped.txt",
                                           "link/escaped.txt", "local.manifest", ".downloading/x"));

// Served, so only the refusal keeps them out: as folders they would take the place of the manager's own files.
class AssetsManagerPathThroughOwnName : public AssetsManagerTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(AssetsManagerPathThroughOwnName, IsRefused) {
    ship("0.0.0");
    Files files = VERSION_ONE;
    files[GetParam()] = "taken";
    publish("1.0.0", files);
    makeManager();

    EXPECT_EQ(runUpdate(), Code::UPDATE_FAILED);
    EXPECT_EQ(idsOf(Code::ERROR_UPDATING), std::vector<std::string>{GetParam()});
    // The path is refused before it is fetched, although the server has a file for it.
    EXPECT_EQ(server.requestCount(served(GetParam())), 0);
    EXPECT_TRUE(isStaged("config.xml"));
}

INSTANTIATE_TEST_SUITE_P(Cases, AssetsManagerPathThroughOwnName,
                         ::testing::Values("local.manifest/x", ".downloading.manifest/x"));

TEST_F(AssetsManagerTest, CompressedAssetIsUnpackedBesideWhereItWouldGo) {
    ship("0.0.0");
    // The entry "png/" has no content and stands for a folder, so unpacking has to cope with
    // folder entries as well as files.
    std::string archive = zipBytes({{"png/", ""}, {"png/1.png", "PNG1"}, {"png/2.png", "PNG2"}, {"media.txt", "m"}});
    // The last argument names the assets that are marked as compressed. Here config.xml is an
    // ordinary file in the same pack.
    publish("1.0.0", {{"config.xml", "<config/>"}, {"images/pictures.zip", archive}}, {"images/pictures.zip"});
    makeManager();

    EXPECT_EQ(runUpdate(), Code::UPDATE_FINISHED);
    // Entry names are taken relative to the folder of the archive: images/pictures.zip holding
    // png/1.png gives images/png/1.png.
    EXPECT_EQ(readText(storage + "images/png/1.png"), "PNG1");
    EXPECT_EQ(readText(storage + "images/png/2.png"), "PNG2");
    EXPECT_EQ(readText(storage + "images/media.txt"), "m");
    EXPECT_FALSE(fs::exists(storage + "images/pictures.zip")) << "the archive itself is not kept";
    EXPECT_TRUE(idsOf(Code::ERROR_DECOMPRESS).empty());
}

// When notZip is set, the entries are ignored and the asset is plain text in place of an archive.
struct BadArchiveCase {
    const char* name;
    std::vector<ZipEntry> entries;
    bool notZip;
    // Names the case in test listings.
    friend void PrintTo(const BadArchiveCase& c, std::ostream* out) { *out << c.name; }
};

class AssetsManagerBadArchive : public AssetsManagerTest, public ::testing::WithParamInterface<BadArchiveCase> {};

TEST_P(AssetsManagerBadArchive, IsRefusedWholeAndReportedAsDecompressionError) {
    fs::create_directories(folders.writable() / "outside");
    ship("0.0.0");
    std::string archive = GetParam().notZip ? std::string("not a zip at all") : zipBytes(GetParam().entries);
    publish("1.0.0", {{"pictures.zip", archive}}, {"pictures.zip"});
    makeManager();

    EXPECT_EQ(runUpdate(), Code::UPDATE_FAILED);
    EXPECT_EQ(idsOf(Code::ERROR_DECOMPRESS), std::vector<std::string>{"pictures.zip"});
    // In the archives that have one, good.txt stands before the bad entry. Its absence shows that
    // entries ahead of the bad one are not put in storage either.
    EXPECT_FALSE(fs::exists(storage + "good.txt")) << "no entry of a refused archive is written";
    // The archive sits at the root of storage, so "../evil.txt" would land here. In
    // "a/../../../evil.txt" the first ".." cancels "a" and the other two climb two levels, to the
    // path checked next.
    EXPECT_FALSE(fs::exists(folders.writable() / "packs/evil.txt"));
    EXPECT_FALSE(fs::exists(folders.writable() / "evil.txt"));
    EXPECT_FALSE(fs::exists(storage + "link"));
    EXPECT_FALSE(hasPartFiles());
}

// In SymlinkEntry the third field marks the entry as a symbolic link, and its content is the
// link's target.
INSTANTIATE_TEST_SUITE_P(
    Cases, AssetsManagerBadArchive,
    ::testing::Values(BadArchiveCase{"ParentEntry", {{"good.txt", "g"}, {"../evil.txt", "e"}}, false},
                      BadArchiveCase{"DeepParentEntry", {{"good.txt", "g"}, {"a/../../../evil.txt", "e"}}, false},
                      BadArchiveCase{"AbsoluteEntry", {{"good.txt", "g"}, {"/tmp/evil.txt", "e"}}, false},
                      BadArchiveCase{"SymlinkEntry", {{"good.txt", "g"}, {"link", "../outside", true}}, false},
                      BadArchiveCase{"NotAnArchive", {}, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AssetsManagerTest, InterruptedUpdateResumesWithoutFetchingFinishedAssetsAgain) {
    ship("0.0.0");
    Files files = {{"a.txt", "first"}, {"b.txt", "second"}, {"slow.txt", "third"}};
    publish("1.0.0", files);
    // The delay of 20 seconds keeps this one download open while the two quick ones finish, so the
    // manager can be dropped in the middle of the update.
    server.delay(served("slow.txt"), std::chrono::seconds(20));
    makeManager();
    manager->update();
    ASSERT_TRUE(stepUntil([&] { return idsOf(Code::ASSET_UPDATED).size() == 2; }));
    // The slow body's request may reach the server after the two quick ones are done.
    ASSERT_TRUE(stepUntil([&] { return server.requestCount(served("slow.txt")) == 1; }));
    // Dropping the manager mid-download cancels the transfer and joins the worker.
    drop();
    EXPECT_FALSE(fs::exists(storage + "slow.txt"));

    server.clearFaults();
    // Without this, the two ASSET_UPDATED events of the first run would be counted again when the
    // resumed run is checked.
    received.clear();
    makeManager();
    // The interrupted update recorded no new version, so the second manager starts from the
    // shipped 0.0.0 and finds the same update to do.
    EXPECT_EQ(manager->getLocalManifest().getVersion(), "0.0.0");
    EXPECT_EQ(runUpdate(), Code::UPDATE_FINISHED);
    EXPECT_EQ(server.requestCount(served("a.txt")), 1);
    EXPECT_EQ(server.requestCount(served("b.txt")), 1);
    // One request was cancelled with the first manager and one belongs to the resumed run. The
    // finished assets stay at one request each.
    EXPECT_EQ(server.requestCount(served("slow.txt")), 2);
    EXPECT_EQ(idsOf(Code::ASSET_UPDATED), std::vector<std::string>{"slow.txt"});
    EXPECT_EQ(readText(storage + "slow.txt"), "third");
    EXPECT_FALSE(fs::exists(storage + ".downloading.manifest")) << "the record goes once the update is done";
}

struct ReleaseCase {
    const char* name;
    Code releaseOn;
    // Names the case in test listings.
    friend void PrintTo(const ReleaseCase& c, std::ostream* out) { *out << c.name; }
};

class AssetsManagerReleasedInCallback : public AssetsManagerTest, public ::testing::WithParamInterface<ReleaseCase> {};

TEST_P(AssetsManagerReleasedInCallback, StaysAliveForTheDispatchAndThenFallsSilent) {
    ship("0.0.0");
    publish("1.0.0", VERSION_ONE);
    makeManager();
    std::size_t eventsAtRelease = 0;
    onEvent = [&](EventAssetsManager* event) {
        // An event code can arrive more than once, as progress does. Once manager is null the
        // callback must return, or it would release a second time.
        if (event->getEventCode() != GetParam().releaseOn || !manager) return;
        manager->release();
        // Clearing the fixture's pointer marks the release as done: the guard above and the wait
        // below both test it, and the manager is reached through the event from here on.
        manager = nullptr;
        // Still usable until the dispatch ends.
        EXPECT_EQ(event->getAssetsManager()->getStoragePath(), storage);
        // The current event is already in received when onEvent runs, so this count includes it,
        // and a later event would raise the size above it.
        eventsAtRelease = received.size();
    };
    manager->update();
    ASSERT_TRUE(stepUntil([&] { return manager == nullptr; }));
    // Sixty frames give events that were already on their way the chance to arrive, so that the
    // silence is really tested.
    engine.frames(60);
    EXPECT_EQ(received.size(), eventsAtRelease) << "a manager nobody holds sends nothing more";
}

// The release falls at the start, in the middle and on the last event of an update.
INSTANTIATE_TEST_SUITE_P(Cases, AssetsManagerReleasedInCallback,
                         ::testing::Values(ReleaseCase{"OnFirstProgress", Code::UPDATE_PROGRESSION},
                                           ReleaseCase{"OnNewVersion", Code::NEW_VERSION_FOUND},
                                           ReleaseCase{"OnFinished", Code::UPDATE_FINISHED}),
                         [](const auto& info) { return std::string(info.param.name); });

// A manager made and updated within one frame can hear its whole update before that frame's pool lets go of its
// creation; releasing it on its first event must silence it all the same.
TEST_F(AssetsManagerTest, ReleasedOnTheFirstEventOfTheFrameItWasMadeInItFallsSilent) {
    ship("0.0.0");
    publish("1.0.0", VERSION_ONE);
    makeManager();
    std::size_t eventsAtRelease = 0;
    onEvent = [&](EventAssetsManager*) {
        // Unlike the suite above, this releases on whatever event comes first, and does so once.
        if (!manager) return;
        manager->release();
        manager = nullptr;
        eventsAtRelease = received.size();
    };
    manager->update();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // The wait sleeps and steps no frames, so the update has to get as far as installing
    // config.xml with the engine standing still. Stepping here would end the very frame in which
    // the manager was made.
    while (!fs::exists(storage + "config.xml") && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(fs::exists(storage + "config.xml")) << "the update installs before the first frame";
    engine.frames(60);
    // Exactly one event gets through: the one that triggered the release. The rest of the finished
    // update must be dropped.
    EXPECT_EQ(eventsAtRelease, 1u);
    EXPECT_EQ(received.size(), eventsAtRelease) << "a manager nobody holds sends nothing more";
}

TEST_F(AssetsManagerTest, UpdateWhileOneRunsIsIgnored) {
    ship("0.0.0");
    publish("1.0.0", VERSION_ONE);
    makeManager();
    manager->update();
    EXPECT_TRUE(manager->isUpdating());
    manager->update();
    // This manager has sent nothing before, so the search for the end starts at the first event.
    EXPECT_EQ(awaitEnd(0), Code::UPDATE_FINISHED);
    // A second update running beside the first would fetch the manifest again and end twice, which
    // this count and the next one would show.
    EXPECT_EQ(server.requestCount("packs/theme02.manifest"), 1);
    EXPECT_EQ(idsOf(Code::UPDATE_FINISHED).size(), 1u);
}

TEST_F(AssetsManagerTest, EventsReachOnlyTheListenerOfTheirManager) {
    ship("0.0.0");
    publish("1.0.0", VERSION_ONE);
    makeManager();
    // The second manager shares the storage path but has no local manifest, and is never updated.
    // An event heard by its listener could only come from the other manager.
    AssetsManager* other = AssetsManager::create("manifests/none.manifest", storage);
    int heardByOther = 0;
    auto* otherListener = EventListenerAssetsManager::create(other, [&](EventAssetsManager*) { ++heardByOther; });
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(otherListener, 1);
    EXPECT_EQ(runUpdate(), Code::UPDATE_FINISHED);
    EXPECT_EQ(heardByOther, 0);
    // The callback refers to the local heardByOther, so the listener has to go before the test
    // returns.
    engine::Director::getInstance()->getEventDispatcher()->removeEventListener(otherListener);
}

// Unchanged files are checked in place: the install stamp (size and modification time) vouches for a file without
// reading it; a file that lost its stamp is hashed, and one that is missing or altered is downloaded again.
TEST_F(AssetsManagerTest, AnUpdateChecksTheUnchangedFilesWithoutReadingThoseThatKeepTheirStamp) {
    ship("0.0.0");
    // Each file is named after what happens to it between the two updates. Only changed.txt gets
    // new content in the second version.
    Files one = {{"kept.txt", "kept"}, {"touched.txt", "same"}, {"altered.txt", "good"},
                 {"lost.txt", "lost"}, {"spoofed.txt", "real"}, {"changed.txt", "old"}};
    publish("1.0.0", one);
    makeManager();
    ASSERT_EQ(runUpdate(), Code::UPDATE_FINISHED);
    EXPECT_FALSE(manager->getLocalManifest().getInstalledStamp("kept.txt").empty());

    // "evil" is as long as "good", so the size still matches. The new modification time breaks the
    // stamp, the file is hashed, and the hash gives it away.
    std::ofstream(storage + "altered.txt") << "evil";
    fs::remove(storage + "lost.txt");
    // Rewritten with the same bytes: a new time, so it is read, and its hash keeps it.
    std::ofstream(storage + "touched.txt") << "same";
    // Other bytes behind the same size and time: trusted by its stamp, so never read.
    struct stat before {};
    ::stat((storage + "spoofed.txt").c_str(), &before);
    // "fake" has the same 4 bytes in length as "real". Writing it changes the modification time,
    // which is why the old times were read beforehand and are put back below.
    std::ofstream(storage + "spoofed.txt") << "fake";
    // The order is the one utimensat expects, access time first and then modification time. The
    // timespec values carry nanoseconds, so the restored time matches exactly.
    const timespec times[2] = {before.st_atim, before.st_mtim};
    ::utimensat(AT_FDCWD, (storage + "spoofed.txt").c_str(), times, 0);

    Files two = one;
    two["changed.txt"] = "new";
    publish("1.1.0", two);
    makeManager();
    ASSERT_EQ(runUpdate(), Code::UPDATE_FINISHED);
    // The single request is the one from the first install.
    for (const char* id : {"kept.txt", "touched.txt", "spoofed.txt"}) {
        EXPECT_EQ(server.requestCount(served(id)), 1) << id << " was fetched again";
    }
    // One request for each install. The entries of altered.txt and lost.txt are the same in both
    // versions, so they are fetched again because of the state of the disk alone.
    for (const char* id : {"altered.txt", "lost.txt", "changed.txt"}) {
        EXPECT_EQ(server.requestCount(served(id)), 2) << id << " was not fetched again";
    }
    EXPECT_EQ(readText(storage + "altered.txt"), "good");
    EXPECT_EQ(readText(storage + "lost.txt"), "lost");
    EXPECT_EQ(readText(storage + "spoofed.txt"), "fake") << "the stamp is trusted: the file is not read";
}

struct TrickleCase {
    const char* name;
    // The URL path the server trickles.
    const char* path;
    // UPDATE_FINISHED here means that the timeout is survived. The test then skips the message
    // check, and reportedBy has no effect.
    Code expected;
    // The event that says why, when it failed.
    Code reportedBy;
    // Names the case in test listings.
    friend void PrintTo(const TrickleCase& c, std::ostream* out) { *out << c.name; }
};

class AssetsManagerTrickle : public AssetsManagerTest, public ::testing::WithParamInterface<TrickleCase> {};

// A byte every 100 ms passes the stall rule (less than a byte a second); each request's own deadline ends it. A
// version file that cannot be had leaves the decision to the manifest. Each trickled body takes longer than the
// test steps for, so a request that waits for its last byte leaves the update unended.
TEST_P(AssetsManagerTrickle, EndsTheRequestAtItsDeadline) {
    ship("0.0.0");
    // At one byte every 100 ms, 1000 bytes take 100 seconds.
    publish("1.0.0", {{"slow.txt", std::string(1000, 's')}});
    // Trailing spaces leave the JSON valid but stretch it to 1020 bytes, or 102 seconds when
    // trickled, so the request cannot simply finish in time.
    serverRoot.write("packs/theme02.version", "{\"version\": \"1.0.0\"}" + std::string(1000, ' '));
    // The fourth value is the minimum rate in bytes a second. At 1 << 20, the 1000 bytes of
    // slow.txt add only about a millisecond to the quarter of a second an asset starts with.
    AssetsManager::setLimits(
        {std::chrono::milliseconds(250), std::chrono::milliseconds(250), std::chrono::milliseconds(250), 1 << 20});
    server.trickle(GetParam().path, std::chrono::milliseconds(100));
    makeManager();
    EXPECT_EQ(runUpdate(), GetParam().expected);
    if (GetParam().expected != Code::UPDATE_FINISHED) {
        EXPECT_NE(messagesOf(GetParam().reportedBy).find("timed out"), std::string::npos)
            << messagesOf(GetParam().reportedBy);
    }
}

// Only the version file can be done without: after its timeout the manifest still shows 1.0.0 and
// the update completes. A manifest or an asset that times out ends the run.
INSTANTIATE_TEST_SUITE_P(
    Cases, AssetsManagerTrickle,
    ::testing::Values(TrickleCase{"VersionFile", "packs/theme02.version", Code::UPDATE_FINISHED, Code::UPDATE_FINISHED},
                      TrickleCase{"Manifest", "packs/theme02.manifest", Code::ERROR_DOWNLOAD_MANIFEST,
                                  Code::ERROR_DOWNLOAD_MANIFEST},
                      TrickleCase{"Asset", "packs/theme02/slow.txt", Code::UPDATE_FAILED, Code::ERROR_UPDATING}),
    [](const auto& info) { return std::string(info.param.name); });

// An asset's deadline grows with its declared size at the minimum rate: 100 bytes at a byte a second have 100 s,
// so one that takes a second arrives.
TEST_F(AssetsManagerTest, AnAssetsDeadlineCountsItsSizeAtTheMinimumRate) {
    ship("0.0.0");
    publish("1.0.0", {{"slow.txt", std::string(100, 's')}});
    // The base time of an asset is just 1 ms here, so the 100 seconds earned by its size are what
    // let the transfer finish.
    AssetsManager::setLimits(
        {std::chrono::seconds(10), std::chrono::seconds(10), std::chrono::milliseconds(1), 1, 16 << 20});
    // 100 bytes at 10 ms each take about a second, far beyond the base time and far within the 100
    // seconds.
    server.trickle(served("slow.txt"), std::chrono::milliseconds(10));
    makeManager();
    EXPECT_EQ(runUpdate(), Code::UPDATE_FINISHED);
    EXPECT_EQ(readText(storage + "slow.txt"), std::string(100, 's'));
}

// A full disk, made by a file size limit of 64 bytes: the big asset and the staging record cannot be written,
// and both errors say where and why.
TEST_F(AssetsManagerTest, AFullDiskIsReportedWithThePathAndTheReason) {
    ship("0.0.0");
    // big.dat is well over the limit of 64 bytes, while the 5 bytes of small.txt fit under it.
    publish("1.0.0", {{"big.dat", std::string(4096, 'b')}, {"small.txt", "small"}});
    makeManager();
    rlimit unlimited{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &unlimited), 0);
    rlimit full = unlimited;
    // Only the soft limit is lowered. The hard limit stays, so the process may raise the soft one
    // again afterwards without special rights.
    full.rlim_cur = 64;
    // By default SIGXFSZ ends the process when a write passes the limit. Ignored, it lets the
    // write fail with EFBIG, which the manager can then report.
    auto previousHandler = ::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &full), 0);
    // The code is kept in a variable and checked only after the limit and the handler are
    // restored, because the limit holds for the whole process, the test's own output files
    // included.
    const Code ended = runUpdate();
    ::setrlimit(RLIMIT_FSIZE, &unlimited);
    ::signal(SIGXFSZ, previousHandler);

    EXPECT_EQ(ended, Code::UPDATE_FAILED);
    const std::string errors = messagesOf(Code::ERROR_UPDATING);
    const std::string tempFile = "cannot write [" + storage + ".downloading/part-";
    EXPECT_NE(errors.find("cannot update [big.dat]: " + tempFile), std::string::npos) << errors;
    EXPECT_NE(errors.find("cannot record the downloaded assets: " + tempFile), std::string::npos) << errors;
    // messagesOf ends each message with a line break, so ": \n" would be a message that stops just
    // where its reason should follow.
    EXPECT_EQ(errors.find(": \n"), std::string::npos) << "no error without its reason: " << errors;
    EXPECT_NE(errors.find(std::strerror(EFBIG)), std::string::npos) << errors;
}

// A pack folder that cannot be made (here a file stands where the packs folder goes; a read-only folder fails
// the same way) fails the run once, naming the folder and the system's reason.
TEST_F(AssetsManagerTest, AStagingFolderThatCannotBeMadeIsReportedWithItsReason) {
    ship("0.0.0");
    publish("1.0.0", VERSION_ONE);
    // A path that runs through an ordinary file cannot be created as a folder, and the system
    // reports ENOTDIR for it.
    std::ofstream(folders.writable() / "packs") << "a file";
    makeManager();
    EXPECT_EQ(runUpdate(), Code::UPDATE_FAILED);
    // The whole text is compared, so a second error, or one for each asset, would fail the test as
    // well.
    EXPECT_EQ(messagesOf(Code::ERROR_UPDATING),
              "cannot create folder [" + storage + ".downloading/files]: " + std::strerror(ENOTDIR) + "\n");
    EXPECT_EQ(server.requestCount(served("config.xml")), 0);
}

// What a failed first install staged is kept for resuming only while the disk keeps its reserve free: short of
// it, the staged files go before anything more is fetched.
TEST_F(AssetsManagerTest, StagedFilesAreDroppedWhenTheDiskIsShort) {
    ship("0.0.0");
    publish("1.0.0", VERSION_ONE);
    server.failWith(served("config.xml"), 404);
    makeManager();
    ASSERT_EQ(runUpdate(), Code::UPDATE_FAILED);
    ASSERT_TRUE(isStaged("values/enUS.txt")) << "kept for resuming while there is room";

    // The other limits keep their defaults, so the reserve is the only thing that differs from the
    // first run.
    AssetsManager::Limits shortDisk;
    // Half the range of uint64_t is about 9.2 * 10^18 bytes, more than a real disk has free, and
    // adding the size of a pack to it does not wrap round.
    shortDisk.spaceReserve = std::numeric_limits<uint64_t>::max() / 2;
    AssetsManager::setLimits(shortDisk);
    // config.xml could now be fetched, so the second failure comes from the lack of room and not
    // from the 404.
    server.clearFaults();
    received.clear();
    makeManager();
    EXPECT_EQ(runUpdate(), Code::UPDATE_FAILED);
    const std::string errors = messagesOf(Code::ERROR_UPDATING);
    // Searching backwards from position 0 can match only at the start, which makes this a prefix
    // test and leaves the rest of the message open.
    EXPECT_EQ(errors.rfind("not enough room in [" + storage + "] for version 1.0.0", 0), 0u) << errors;
    EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), 1) << "one error for the run: " << errors;
    EXPECT_FALSE(fs::exists(storage + ".downloading"));
    EXPECT_FALSE(fs::exists(storage + ".downloading.manifest"));
    // The one request is the 404 of the first run.
    EXPECT_EQ(server.requestCount(served("config.xml")), 1) << "nothing more is fetched";
}
