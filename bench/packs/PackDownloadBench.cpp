// First download and update of a pack of 200 files (50 MiB) from nginx on 127.0.0.1: the game's asset manager,
// and beside it curl fetching the same files four at a time, in one run with the repetitions interleaved.
//   pack_download_bench SERVER-ROOT BASE-URL [benchmark options]
// bench/packs/compare-download starts the server on SERVER-ROOT and prints the ratio.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "engine/assets/AssetsManager.h"
#include "engine/assets/EventAssetsManager.h"
#include "engine/assets/EventListenerAssetsManager.h"
#include "engine/assets/Manifest.h"
#include "engine/assets/Sha256.h"
#include "engine/director/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/files/FileUtils.h"
#include "engine/nodes/Scene.h"
#include "engine/view/HeadlessGLView.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Code = engine::EventAssetsManager::EventCode;

constexpr int FILES = 200;
constexpr std::size_t FILE_BYTES = 256 * 1024;
constexpr int CHANGED_FILES = 10;

fs::path serverRoot;
std::string baseUrl;

std::string fileName(int index) {
    return "files/" + std::to_string(index) + ".dat";
}

std::string fileBytes(int index, int version) {
    std::mt19937 random(static_cast<unsigned>(index * 7919 + version));
    std::string bytes(FILE_BYTES, '\0');
    for (char& byte : bytes) byte = static_cast<char>(random());
    return bytes;
}

void write(const fs::path& path, const std::string& bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

// Version 2 changes the first CHANGED_FILES files; only changed files are written again.
void publish(int version) {
    engine::Manifest manifest;
    manifest.setVersion(std::to_string(version) + ".0.0");
    manifest.setPackageUrl(baseUrl + "packs/bench/");
    manifest.setRemoteManifestUrl(baseUrl + "packs/bench.manifest");
    manifest.setRemoteVersionUrl(baseUrl + "packs/bench.version");
    static int published = 0;
    for (int i = 0; i < FILES; ++i) {
        const int fileVersion = version == 2 && i < CHANGED_FILES ? 2 : 1;
        std::string bytes = fileBytes(i, fileVersion);
        manifest.setAsset(fileName(i), {engine::Sha256::ofBytes(bytes), bytes.size()});
        if (published == 0 || i < CHANGED_FILES) write(serverRoot / "packs/bench" / fileName(i), bytes);
    }
    published = version;
    write(serverRoot / "packs/bench.manifest", manifest.toJson());
    write(serverRoot / "packs/bench.version", "{\"version\": \"" + manifest.getVersion() + "\"}");
}

// A device: a fresh writable folder and an asset root shipping the pack's manifest at 0.0.0.
struct Device {
    Device() {
        char pattern[] = "/tmp/pack-bench-XXXXXX";
        root = ::mkdtemp(pattern);
        engine::Manifest shipped;
        shipped.setVersion("0.0.0");
        shipped.setPackageUrl(baseUrl + "packs/bench/");
        shipped.setRemoteManifestUrl(baseUrl + "packs/bench.manifest");
        shipped.setRemoteVersionUrl(baseUrl + "packs/bench.version");
        write(root / "assets/manifests/bench.manifest", shipped.toJson());
        fs::create_directories(root / "writable");
        engine::FileUtils::getInstance()->setAssetRootPath((root / "assets").string());
        engine::FileUtils::getInstance()->setWritablePath((root / "writable").string() + "/");
    }
    ~Device() { fs::remove_all(root); }
    std::string storage() const { return (root / "writable/packs/bench/").string(); }

    fs::path root;
};

// Runs one update to its end, stepping the director every millisecond (a game steps it every 16 ms, so events
// reach it later there, but the downloads run on their own thread either way); counts the assets installed.
Code runUpdate(const Device& device, int& installed) {
    engine::AssetsManager* manager = engine::AssetsManager::create("manifests/bench.manifest", device.storage());
    manager->retain();
    Code end = Code::UPDATE_PROGRESSION;
    bool ended = false;
    installed = 0;
    auto* listener = engine::EventListenerAssetsManager::create(manager, [&](engine::EventAssetsManager* event) {
        Code code = event->getEventCode();
        if (code == Code::ASSET_UPDATED) ++installed;
        if (code == Code::UPDATE_FINISHED || code == Code::UPDATE_FAILED || code == Code::ALREADY_UP_TO_DATE ||
            code == Code::ERROR_DOWNLOAD_MANIFEST || code == Code::ERROR_PARSE_MANIFEST ||
            code == Code::ERROR_NO_LOCAL_MANIFEST) {
            end = code;
            ended = true;
        }
    });
    auto* dispatcher = engine::Director::getInstance()->getEventDispatcher();
    dispatcher->addEventListenerWithFixedPriority(listener, 1);
    manager->update();
    // The end is seen in the frame that delivers it, not after the pause that follows.
    for (;;) {
        engine::Director::getInstance()->mainLoop(1.0f / 60);
        if (ended) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    dispatcher->removeEventListener(listener);
    manager->release();
    engine::Director::getInstance()->mainLoop(1.0f / 60);
    return end;
}

// Bytes this process has read through read() so far.
long long bytesRead() {
    std::ifstream io("/proc/self/io");
    std::string key;
    long long value = 0;
    while (io >> key >> value) {
        if (key == "rchar:") return value;
    }
    return 0;
}

void BM_OursFirstDownload(benchmark::State& state) {
    publish(1);
    for (auto _ : state) {
        state.PauseTiming();
        auto device = std::make_unique<Device>();
        int installed = 0;
        state.ResumeTiming();
        Code end = runUpdate(*device, installed);
        state.PauseTiming();
        if (end != Code::UPDATE_FINISHED || installed != FILES) state.SkipWithError("the download did not finish");
        device.reset();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(state.iterations() * FILES * static_cast<int64_t>(FILE_BYTES));
}

void BM_CurlFirstDownload(benchmark::State& state) {
    publish(1);
    for (auto _ : state) {
        state.PauseTiming();
        auto device = std::make_unique<Device>();
        const std::string list = (device->root / "urls.txt").string();
        {
            std::ofstream urls(list);
            for (int i = 0; i < FILES; ++i) {
                urls << "url = \"" << baseUrl << "packs/bench/" << fileName(i) << "\"\n"
                     << "output = \"" << device->storage() << fileName(i) << "\"\n";
            }
        }
        std::vector<std::string> arguments = {
            "curl",   "--parallel",    "--parallel-max", "4", "--silent", "--no-progress-meter",
            "--fail", "--create-dirs", "--config",       list};
        std::vector<char*> argv;
        for (auto& argument : arguments) argv.push_back(argument.data());
        argv.push_back(nullptr);
        state.ResumeTiming();
        pid_t child = 0;
        int status = -1;
        if (::posix_spawnp(&child, "curl", nullptr, nullptr, argv.data(), environ) == 0) ::waitpid(child, &status, 0);
        state.PauseTiming();
        if (status != 0) state.SkipWithError("curl failed");
        device.reset();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(state.iterations() * FILES * static_cast<int64_t>(FILE_BYTES));
}

// Version 1 installed by a real download, then version 2 with 10 of the 200 files changed: only those are
// fetched, and the other 190 are trusted by their install stamps without being read.
void BM_OursUpdateTenOfTwoHundred(benchmark::State& state) {
    long long read = 0;
    int fetched = 0;
    for (auto _ : state) {
        state.PauseTiming();
        publish(1);
        auto device = std::make_unique<Device>();
        int installed = 0;
        runUpdate(*device, installed);
        publish(2);
        const long long before = bytesRead();
        state.ResumeTiming();
        Code end = runUpdate(*device, installed);
        state.PauseTiming();
        read += bytesRead() - before;
        fetched += installed;
        if (end != Code::UPDATE_FINISHED) state.SkipWithError("the update did not finish");
        device.reset();
        state.ResumeTiming();
    }
    state.counters["files_fetched"] = benchmark::Counter(fetched, benchmark::Counter::kAvgIterations);
    state.counters["bytes_read"] = benchmark::Counter(static_cast<double>(read), benchmark::Counter::kAvgIterations);
}

}  // namespace

BENCHMARK(BM_OursFirstDownload)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK(BM_CurlFirstDownload)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK(BM_OursUpdateTenOfTwoHundred)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: pack_download_bench SERVER-ROOT BASE-URL [benchmark options]\n");
        return 2;
    }
    serverRoot = argv[1];
    baseUrl = argv[2];
    if (baseUrl.empty() || baseUrl.back() != '/') baseUrl += '/';
    auto* view = engine::HeadlessGLView::create("bench", {960, 640});
    engine::Director::getInstance()->setOpenGLView(view);
    engine::Director::getInstance()->runWithScene(engine::Scene::create());
    int benchmarkArgc = argc - 2;
    argv[2] = argv[0];
    benchmark::Initialize(&benchmarkArgc, argv + 2);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
