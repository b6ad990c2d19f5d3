#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/inotify.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <set>
#include <thread>

#include "FileBytes.h"
#include "NginxServer.h"
#include "PackDevice.h"
#include "ServedPack.h"
#include "TempDir.h"
#include "ZipBytes.h"
#include "engine/assets/AssetsManager.h"
#include "engine/assets/Manifest.h"
#include "engine/assets/PackCommit.h"
#include "engine/assets/Sha256.h"

namespace fs = std::filesystem;
using packtest::PackDevice;
using packtest::ServedPack;
using Clock = std::chrono::steady_clock;

namespace {

const std::string SOUNDS = "media/sounds.zip";
const std::string MORE = "extra/more.zip";

std::string body(int index, int version) {
    return std::string(8000 + index * 53, static_cast<char>('a' + index % 26)) + "version " + std::to_string(version);
}

// The sound archive's entries: version 2 changes one and adds one, so its entries cover those of version 1.
std::vector<testsupport::ZipEntry> soundEntries(int version) {
    std::vector<testsupport::ZipEntry> entries = {{"a.ogg", body(60, version)}, {"b.ogg", body(61, 1)}};
    if (version == 2) entries.push_back({"c.ogg", body(62, 2)});
    return entries;
}

std::vector<testsupport::ZipEntry> moreEntries() {
    return {{"x.txt", body(70, 2)}, {"y/z.txt", body(71, 2)}};
}

// Two versions that differ in most files: version 2 changes three plain files in four, drops some and adds some,
// changes the archive of media/ and adds one of a folder new to the pack. So its install moves many files one by
// one, new folders whole, an archive's entries among files already there, and removes a few.
ServedPack::Files servedVersion(int version) {
    ServedPack::Files files;
    for (int i = 0; i < 48; ++i) {
        if (version == 2 && i % 12 == 11) continue;
        files["files/" + std::to_string(i) + ".dat"] = body(i, version == 2 && i % 4 != 0 ? 2 : 1);
    }
    // Added in a folder of their own, which the install moves in whole.
    if (version == 2) {
        for (int i = 48; i < 52; ++i) files["added/" + std::to_string(i) + ".dat"] = std::string(5000, 'n');
        files[MORE] = testsupport::zipBytes(moreEntries());
    }
    files[SOUNDS] = testsupport::zipBytes(soundEntries(version));
    files["config.xml"] = "<config version=\"" + std::to_string(version) + "\"/>";
    return files;
}

std::set<std::string> archivesOf(int version) {
    return version == 2 ? std::set<std::string>{SOUNDS, MORE} : std::set<std::string>{SOUNDS};
}

// What the device holds once the version is in: its plain files and the entries its archives unpacked.
PackDevice::Files deviceVersion(int version) {
    PackDevice::Files files;
    for (const auto& [id, bytes] : servedVersion(version)) {
        if (archivesOf(version).count(id) == 0) files[id] = bytes;
    }
    for (const auto& entry : soundEntries(version)) files["media/" + entry.name] = entry.content;
    if (version == 2) {
        for (const auto& entry : moreEntries()) files["extra/" + entry.name] = entry.content;
    }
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

// Without reaping it.
bool hasEnded(pid_t child) {
    siginfo_t info{};
    return ::waitid(P_PID, static_cast<id_t>(child), &info, WEXITED | WNOHANG | WNOWAIT) == 0 && info.si_pid == child;
}

// Follows an install through inotify on the pack folder, so that a kill can be aimed by the install's own progress:
// each temp file the download or the unpacking opens in the staging folder, the journal (the decision), each file
// or folder moved into the pack, and the journal becoming the stored manifest (the install is over).
class InstallWatch {
public:
    struct Progress {
        int tempFiles = 0;
        bool journal = false;
        int moves = 0;
        bool installed = false;
    };

    // The pack folder and the folders it already has are watched from the start.
    explicit InstallWatch(const fs::path& storage) : _storage(storage) {
        watchPackFolder(storage);
        for (const auto& entry : fs::recursive_directory_iterator(storage)) {
            if (entry.is_directory() && !entry.is_symlink()) watchPackFolder(entry.path());
        }
    }
    ~InstallWatch() { ::close(_fd); }
    InstallWatch(const InstallWatch&) = delete;
    InstallWatch& operator=(const InstallWatch&) = delete;

    // Waits until `reached` holds or `child` has ended; false when it did not come.
    template <class Predicate>
    bool waitUntil(pid_t child, Predicate reached) {
        const auto deadline = Clock::now() + std::chrono::seconds(30);
        while (!reached(_progress)) {
            if (Clock::now() > deadline || hasEnded(child)) return false;
            pollfd waiting{_fd, POLLIN, 0};
            if (::poll(&waiting, 1, 1) > 0) readEvents();
        }
        return true;
    }

    const Progress& progress() const { return _progress; }

private:
    void watchPackFolder(const fs::path& folder) {
        const int watch = ::inotify_add_watch(_fd, folder.c_str(), IN_CREATE | IN_MOVED_TO);
        if (folder == _storage) _packWatch = watch;
        _packFolders.insert(watch);
    }

    void readEvents() {
        alignas(inotify_event) char buffer[4096];
        for (ssize_t length; (length = ::read(_fd, buffer, sizeof buffer)) > 0;) {
            for (char* at = buffer; at < buffer + length;) {
                const auto* event = reinterpret_cast<const inotify_event*>(at);
                handle(event->wd, event->mask, event->len > 0 ? event->name : "");
                at += sizeof(inotify_event) + event->len;
            }
        }
    }

    void handle(int watch, uint32_t mask, const std::string& name) {
        if (watch == _staging) {
            if (name.rfind("part-", 0) == 0) ++_progress.tempFiles;
            if (name == "commit.manifest") _progress.journal = true;
            return;
        }
        if (_packFolders.count(watch) == 0) return;
        if (watch == _packWatch && name == ".downloading" && (mask & IN_CREATE)) {
            _staging = ::inotify_add_watch(_fd, (_storage / ".downloading").c_str(), IN_CREATE);
        } else if (watch == _packWatch && name == "local.manifest" && (mask & IN_MOVED_TO)) {
            _progress.installed = true;
        } else if ((mask & IN_MOVED_TO) && _progress.journal) {
            ++_progress.moves;
        }
    }

    fs::path _storage;
    int _fd = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    int _packWatch = -1;
    std::set<int> _packFolders;
    int _staging = -1;
    Progress _progress;
};

// Where a killed update was, read from what it left on the disk before anyone opens the pack again.
enum class Phase { BEFORE_DOWNLOAD, DOWNLOADING, STAGED, WRITING_JOURNAL, MOVING, MOVED, INSTALLED, ENDED, PHASES };

const char* const PHASE_NAMES[] = {"before the download (start, version file, manifest)",
                                   "while downloading",
                                   "everything staged, before the decision",
                                   "while the journal was written (cut short)",
                                   "decided, while moving the files in",
                                   "moved in, before the journal became the stored manifest",
                                   "installed, before the process ended",
                                   "ended before the kill"};

bool holdsFiles(const fs::path& folder) {
    if (!fs::is_directory(folder)) return false;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        if (entry.is_regular_file()) return true;
    }
    return false;
}

// Every file of version 2 that differs from version 1 is staged.
bool stagedWhole(const fs::path& storage) {
    const ServedPack::Files one = servedVersion(1);
    for (const auto& [id, bytes] : servedVersion(2)) {
        auto before = one.find(id);
        if (before != one.end() && before->second == bytes) continue;
        const bool staged = archivesOf(2).count(id) != 0
                                ? holdsFiles(engine::PackCommit::unpackedFolderOf(storage.string() + "/", id))
                                : fs::is_regular_file(storage / engine::PackCommit::STAGED_FOLDER / id);
        if (!staged) return false;
    }
    return true;
}

Phase phaseOf(const fs::path& storage, bool completed) {
    if (completed) return Phase::ENDED;
    std::string error;
    if (fs::exists(storage / engine::PackCommit::JOURNAL)) {
        if (!engine::Manifest::parse(testsupport::fileBytes(storage / engine::PackCommit::JOURNAL), error)) {
            return Phase::WRITING_JOURNAL;
        }
        return holdsFiles(storage / engine::PackCommit::STAGED_FOLDER) ||
                       holdsFiles(storage / engine::PackCommit::UNPACKED_FOLDER)
                   ? Phase::MOVING
                   : Phase::MOVED;
    }
    auto local = engine::Manifest::parse(testsupport::fileBytes(storage / "local.manifest"), error);
    if (local && local->getVersion() == "2.0.0") return Phase::INSTALLED;
    if (!fs::exists(storage / ".downloading")) return Phase::BEFORE_DOWNLOAD;
    return stagedWhole(storage) ? Phase::STAGED : Phase::DOWNLOADING;
}

// Every plain file the manifest lists has its bytes.
void expectFilesMatch(const PackDevice::Files& files, const engine::Manifest& manifest) {
    for (const auto& [id, asset] : manifest.getAssets()) {
        if (asset.compressed) continue;
        auto found = files.find(id);
        ASSERT_NE(found, files.end()) << id << " is missing";
        EXPECT_EQ(engine::Sha256::ofBytes(found->second), asset.sha256) << id << " does not match its manifest";
    }
}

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

// A dozen keep the suite quick; scripts/kill-trials runs more.
int trialCount() {
    const char* configured = std::getenv("BRIVO_KILL_TRIALS");
    return configured ? std::max(1, std::atoi(configured)) : 12;
}

}  // namespace

// A child process updates version 1 of a pack to version 2 and is killed with SIGKILL at a random moment. The
// next asset manager for the folder must find version 1 whole or, once it has finished an install the killed
// process had committed to, version 2 whole; never a mix, never a file that differs from its manifest. A
// resumed update then always ends at version 2. The kills are aimed by the update's own progress: one in five at a
// random time of a whole run, two in five at a random one of the temp files the download and the unpacking open,
// two in five after the journal, at a random one of the moves into the pack. Where each landed is read from the
// disk, and counted.
TEST(PackKill, AnUpdateKilledAtAnyMomentLeavesOneWholeVersion) {
    testsupport::TempDir serverRoot;
    auto server = testsupport::NginxServer::serving(serverRoot.path());
    ASSERT_TRUE(server.running()) << server.failure();
    ServedPack pack(serverRoot, "trial", server.url());
    PackDevice device("trial");
    device.ship(server.url());
    pack.publish("1.0.0", servedVersion(1), archivesOf(1));
    ASSERT_TRUE(device.update());
    ASSERT_EQ(device.packFiles(), deviceVersion(1));
    testsupport::TempDir snapshot;
    fs::copy(device.storage(), snapshot.path() / "trial", fs::copy_options::recursive);
    pack.publish("2.0.0", servedVersion(2), archivesOf(2));
    auto restore = [&] {
        fs::remove_all(device.storage());
        fs::copy(snapshot.path() / "trial", device.storage(), fs::copy_options::recursive);
    };

    // One whole run first: it must work, and its progress sizes the aim of the kills.
    restore();
    InstallWatch::Progress whole;
    std::chrono::microseconds wholeRun{};
    {
        InstallWatch watch(device.storage());
        const auto started = Clock::now();
        const pid_t child = startChild(device);
        ASSERT_TRUE(watch.waitUntil(child, [](const InstallWatch::Progress& p) { return p.installed; }))
            << "the install's progress was not seen";
        ASSERT_EQ(exitCodeOf(child), 0);
        wholeRun = std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - started);
        whole = watch.progress();
    }
    ASSERT_EQ(device.packFiles(), deviceVersion(2));

    const unsigned seed = std::random_device{}();
    std::mt19937 random(seed);
    const auto upTo = [&](long most) { return std::uniform_int_distribution<long>(0, std::max(most, 0L))(random); };
    std::array<int, static_cast<std::size_t>(Phase::PHASES)> landed{};
    const int trials = trialCount();
    for (int trial = 0; trial < trials; ++trial) {
        SCOPED_TRACE("trial " + std::to_string(trial) + ", seed " + std::to_string(seed));
        restore();
        InstallWatch watch(device.storage());
        const pid_t child = startChild(device);
        if (trial % 5 == 0) {
            std::this_thread::sleep_for(std::chrono::microseconds(upTo(wholeRun.count() * 11 / 10)));
        } else if (trial % 5 < 3) {
            const long tempFiles = 1 + upTo(whole.tempFiles - 1);
            watch.waitUntil(child, [&](const InstallWatch::Progress& p) { return p.tempFiles >= tempFiles; });
        } else {
            const long moves = upTo(whole.moves);
            watch.waitUntil(child, [&](const InstallWatch::Progress& p) { return p.journal && p.moves >= moves; });
        }
        ::kill(child, SIGKILL);
        const Phase phase = phaseOf(device.storage(), exitCodeOf(child) == 0);
        ++landed[static_cast<std::size_t>(phase)];

        // What the game finds at its next start, before any network: the old version whole until the decision,
        // the new one whole after it.
        engine::AssetsManager* manager =
            engine::AssetsManager::create(device.manifestPath(), device.storage().string());
        const engine::Manifest local = manager->getLocalManifest();
        const PackDevice::Files files = device.packFiles();
        if (phase < Phase::MOVING) {
            EXPECT_TRUE(files == deviceVersion(1))
                << PHASE_NAMES[static_cast<int>(phase)]
                << ": version 1 is not whole: " << differences(files, deviceVersion(1));
            EXPECT_EQ(local.getVersion(), "1.0.0");
        } else {
            EXPECT_TRUE(files == deviceVersion(2))
                << PHASE_NAMES[static_cast<int>(phase)]
                << ": version 2 is not whole: " << differences(files, deviceVersion(2));
            EXPECT_EQ(local.getVersion(), "2.0.0");
        }
        expectFilesMatch(files, local);
        EXPECT_FALSE(fs::exists(device.storage() / engine::PackCommit::JOURNAL));
        EXPECT_TRUE(device.strayFiles().empty());

        // Resumed with the network back: version 2, whatever the moment of the kill.
        device.events.clear();
        ASSERT_TRUE(device.update());
        ASSERT_EQ(device.count(PackDevice::Kind::FINISHED), 1);
        EXPECT_EQ(device.packFiles(), deviceVersion(2));
        if (HasFatalFailure() || HasNonfatalFailure()) break;
    }
    std::cout << trials << " kills within " << wholeRun.count() / 1000 << " ms runs (" << whole.tempFiles
              << " temp files, " << whole.moves << " moves into the pack), where they landed:\n";
    for (std::size_t phase = 0; phase < landed.size(); ++phase) {
        std::cout << "kill phase: " << landed[phase] << " " << PHASE_NAMES[phase] << "\n";
    }
}
