/*
 * Sets up an update that goes wrong in one chosen way and records what lies outside the pack.
 * HostileServer first publishes 1.0.0 for the device to install; a case from hostileCases then
 * publishes 2.0.0 with a bad archive or slows the server down. Every 2.0.0 here changes
 * config.xml, so the update has something to fetch. The engine's limits are shared by the whole
 * process, so the constructor shortens them and the destructor sets them back for later tests.
 */
#include "HostileServer.h"

#include <chrono>

#include "ZipBytes.h"
#include "engine/assets/AssetsManager.h"
#include "engine/assets/ZipUnpacker.h"

namespace fs = std::filesystem;
using testsupport::manyEntries;
using testsupport::zipBytes;

namespace packtest {

namespace {

constexpr std::chrono::milliseconds SHORT{250};

// Version 2.0.0 as served: a changed config.xml beside `archive`, at `id`.
void serveArchive(HostileServer& server, const std::string& id, const std::string& archive) {
    server.publish({{"config.xml", "<config two/>"}, {"values/enUS.txt", "1^a\n"}, {id, archive}}, {id});
}

}  // namespace

// The paths matter: audios is a folder and notes a file, which the two cases that put a file over
// a folder and a folder over a file rely on.
const HostileServer::Files HostileServer::VERSION_ONE = {
    {"config.xml", "<config one/>"}, {"values/enUS.txt", "1^a\n"}, {"audios/1.mp3", "mp3"}, {"notes", "notes"}};

// The members are built in the order _root, _http, _pack, each needing what came before, and the
// device's manifest is shipped last because it names the server's address.
HostileServer::HostileServer(PackDevice& device)
    : _device(device),
      _http(std::make_unique<testsupport::HttpTestServer>(_root.path())),
      _pack(_root, "theme02", _http->url()) {
    _device.ship(_http->url());
    // 1 << 20 is 1048576 and 16 << 20 is 16777216; the 4 << 20 zero bytes of ZipBombOfBytes,
    // 4194304, lie between the two.
    engine::AssetsManager::setLimits({SHORT, SHORT, SHORT, 1 << 20, 16 << 20});
}

HostileServer::~HostileServer() {
    engine::AssetsManager::setLimits({});
}

bool HostileServer::installVersionOne() {
    _pack.publish("1.0.0", VERSION_ONE);
    return _device.update() && _device.count(PackDevice::Kind::FINISHED) == 1;
}

void HostileServer::publish(const Files& files, const std::set<std::string>& archives) {
    _pack.publish("2.0.0", files, archives);
}

HostileServer::Files HostileServer::outsideThePack() const {
    Files outside;
    const fs::path root = _device.folders().writable().parent_path();
    // The closing slash matters: with a prefix ending in packs/theme02/, a neighbour such as
    // packs/theme02b still counts as outside.
    const std::string pack = fs::relative(_device.storage(), root).generic_string() + "/";
    for (auto& [path, bytes] : filesUnder(root)) {
        if (path.rfind(pack, 0) != 0) outside[path] = bytes;
    }
    return outside;
}

const std::vector<HostileCase>& hostileCases() {
    static const std::vector<HostileCase> cases = {
        {"ArchiveEntryNamedLikeTheJournal",
         [](HostileServer& s) {
             serveArchive(s, "pack.zip",
                          zipBytes({{".downloading/commit.manifest", R"({"version": "9.9.9", "assets": {}})"}}));
         }},
        {"ArchiveEntryNamedLikeTheStoredManifest",
         [](HostileServer& s) {
             serveArchive(s, "pack.zip", zipBytes({{"local.manifest", R"({"version": "9.9.9"})"}}));
         }},
        {"ArchiveEntryInTheStagingFolder",
         [](HostileServer& s) {
             serveArchive(s, "pack.zip", zipBytes({{".downloading/files/config.xml", "<evil/>"}}));
         }},
        {"ArchiveEntryClimbingOut",
         [](HostileServer& s) {
             // Entries unpack beside their archive, here in packs/theme02/media under the writable
             // folder. Three steps up from there is the writable folder itself, so escaped.txt
             // would land outside the pack, where outsideThePack sees it.
             serveArchive(s, "media/pack.zip", zipBytes({{"../../../escaped.txt", "evil"}}));
         }},
        {"ArchiveFileOverAFolder",
         [](HostileServer& s) {
             serveArchive(s, "pack.zip", zipBytes({{"audios", "a file"}}));
         }},
        {"ArchiveFolderOverAFile",
         [](HostileServer& s) {
             serveArchive(s, "pack.zip", zipBytes({{"notes/a.txt", "a"}}));
         }},
        {"ArchiveShadowingAPlainFile",
         [](HostileServer& s) {
             serveArchive(s, "pack.zip", zipBytes({{"values/enUS.txt", "1^evil\n"}}));
         }},
        {"ArchiveShadowingAnotherArchive",
         [](HostileServer& s) {
             // Both archives sit in the pack's root, so both would unpack shared.txt to the same
             // path with different bytes.
             s.publish({{"config.xml", "<config two/>"},
                        {"values/enUS.txt", "1^a\n"},
                        {"a.zip", zipBytes({{"shared.txt", "a"}})},
                        {"b.zip", zipBytes({{"shared.txt", "b"}})}},
                       {"a.zip", "b.zip"});
         }},
        {"ZipBombOfBytes",
         [](HostileServer& s) {
             serveArchive(s, "pack.zip", zipBytes({{"big.dat", std::string(4 << 20, '\0')}}));
         }},
        {"ZipBombOfEntries",
         [](HostileServer& s) {
             serveArchive(s, "pack.zip", zipBytes(manyEntries(engine::ZipUnpacker::MAX_ENTRIES + 1)));
         }},
        {"TricklingAsset",
         [](HostileServer& s) {
             s.publish(
                 {{"config.xml", "<config two/>"}, {"values/enUS.txt", "1^a\n"}, {"big.dat", std::string(1000, 'b')}});
             s.http().trickle(s.pack().path("big.dat"), std::chrono::milliseconds(100));
         }},
        {"TricklingVersionFileAndManifest",
         [](HostileServer& s) {
             s.publish({{"config.xml", "<config two/>"}, {"values/enUS.txt", "1^a\n"}});
             s.http().trickle(s.pack().versionPath(), std::chrono::milliseconds(100));
             s.http().trickle(s.pack().manifestPath(), std::chrono::milliseconds(100));
         }},
    };
    return cases;
}

}  // namespace packtest
