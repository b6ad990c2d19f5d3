// Building each menu screen from the sample assets, headless, as the game does on a 960 x 640 frame: the first
// loader's visit (resource list read, sheets and textures dropped), home, store and end. The counter
// "share_of_frame" is the build time as a share of one 16.7 ms frame (printed with SI prefixes: 1.2m = 0.0012).
#include <benchmark/benchmark.h>

#include <functional>
#include <pugixml.hpp>
#include <string>

#include "engine/base/AutoreleasePool.h"
#include "engine/director/Director.h"
#include "engine/files/FileUtils.h"
#include "engine/nodes/Scene.h"
#include "kit/ImageManager.h"
#include "kit/ResolutionSuffix.h"
#include "scenes/HomeScene.h"
#include "scenes/LoaderScene.h"
#include "scenes/StoreScene.h"
#include "scenes/TheEndScene.h"
#include "support/HeadlessScreens.h"
#include "ui/ResourceList.h"

namespace {

using benchsupport::FRAME_SECONDS;

void startEngine() {
    benchsupport::startHeadlessScreens(BRIVO_ASSETS);
}

// The shared sheets the first loader leaves loaded for home and the store.
void loadSharedSheets() {
    pugi::xml_document list;
    std::string bytes = engine::FileUtils::getInstance()->getStringFromFile(LoaderScene::RESOURCES_FILE);
    if (!list.load_buffer(bytes.data(), bytes.size())) return;
    ResourceGroups groups;
    readResourceGroups(list.child("resources"), groups);
    for (const auto& sheet : groups["images"]) {
        kit::ImageManager::getInstance()->loadAtlas(sheet.first + kit::getResolutionSuffix() + ".plist", sheet.second);
    }
}

void measure(benchmark::State& state, const std::string& file, const std::function<engine::Scene*()>& build) {
    startEngine();
    if (!engine::FileUtils::getInstance()->isFileExist(file)) {
        state.SkipWithError(("no " + file + " in the sample assets").c_str());
        return;
    }
    loadSharedSheets();
    for (auto _ : state) {
        engine::Scene* screen = build();
        benchmark::DoNotOptimize(screen);
        engine::AutoreleasePool::getInstance().clear();
    }
    state.counters["share_of_frame"] =
        benchmark::Counter(FRAME_SECONDS, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void firstLoaderVisit(benchmark::State& state) {
    measure(state, LoaderScene::RESOURCES_FILE, [] {
        LoaderScene* loader = LoaderScene::getInstance();
        loader->init(LoaderScene::FORWARD_HOME);
        return loader;
    });
}

void homeScreen(benchmark::State& state) {
    startEngine();
    measure(state, HomeScene::screenFile(), [] { return HomeScene::createScene(); });
}

void storeScreen(benchmark::State& state) {
    measure(state, StoreScene::SCREEN_FILE, [] { return StoreScene::createScene(); });
}

void endScreen(benchmark::State& state) {
    measure(state, TheEndScene::SCREEN_FILE, [] { return TheEndScene::createScene(); });
}

}  // namespace

BENCHMARK(firstLoaderVisit)->Unit(benchmark::kMicrosecond);
BENCHMARK(homeScreen)->Unit(benchmark::kMicrosecond);
BENCHMARK(storeScreen)->Unit(benchmark::kMicrosecond);
BENCHMARK(endScreen)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
