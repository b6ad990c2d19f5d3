// Building the quiz screens from the sample assets, headless, as the game does on a 960 x 640 frame: the play scene
// of a typed question (keyboard, answer label), of a five-option question, and the levels screen of a 17-level
// pack. The counter "share_of_frame" is the build time as a share of one 16.7 ms frame (1.2m = 0.0012).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <functional>
#include <pugixml.hpp>
#include <string>

#include "engine/base/AutoreleasePool.h"
#include "engine/files/FileUtils.h"
#include "kit/ImageManager.h"
#include "kit/ResolutionSuffix.h"
#include "progress/PackConfig.h"
#include "progress/Session.h"
#include "quiz/screens/PlayScene.h"
#include "scenes/LevelsMenu.h"
#include "scenes/LevelsScene.h"
#include "support/BenchFolder.h"
#include "support/HeadlessScreens.h"
#include "ui/ResourceList.h"

namespace {

namespace fs = std::filesystem;
using benchsupport::FRAME_SECONDS;

// Line 1 of the built-in pack is typed, line 7 has five options.
constexpr int TYPED_LINE = 0;
constexpr int FIVE_OPTIONS_LINE = 6;
constexpr int BIG_PACK_QUESTIONS = 17 * 50;

// The sheets of a pack's resource list, as the pack loader loads them.
void loadPackSheets(const std::string& pack) {
    pugi::xml_document list;
    const std::string bytes = engine::FileUtils::getInstance()->getStringFromFile("packs/" + pack + "/resources.xml");
    if (!list.load_buffer(bytes.data(), bytes.size())) return;
    ResourceGroups groups;
    readResourceGroups(list.child("resources"), groups);
    for (const auto& sheet : groups["images"]) {
        if (sheet.second.empty()) continue;
        kit::ImageManager::getInstance()->loadAtlas(sheet.first + kit::getResolutionSuffix() + ".plist", sheet.second);
    }
}

// The built-in pack opened, with `answered` questions of level 1 counted.
void openMainPack(int answered) {
    benchsupport::startHeadlessScreens(BRIVO_ASSETS);
    Session* session = Session::getInstance();
    session->currentPack = "main";
    session->isFirstRun = false;
    session->setAndSave(
        session->packs, session->packsKey,
        picojson::value(picojson::object{
            {"main", picojson::value(picojson::object{{"answeredCount", picojson::value(static_cast<double>(answered))},
                                                      {"totalCount", picojson::value(100.0)},
                                                      {"1", picojson::value(static_cast<double>(answered))}})}}));
    PackConfig::getInstance()->loadWithCurrentPack();
    loadPackSheets("main");
}

void measure(benchmark::State& state, const std::function<engine::Scene*()>& build) {
    for (auto _ : state) {
        engine::Scene* screen = build();
        if (!screen) {
            state.SkipWithError("the screen did not build");
            return;
        }
        benchmark::DoNotOptimize(screen);
        engine::AutoreleasePool::getInstance().clear();
    }
    state.counters["share_of_frame"] =
        benchmark::Counter(FRAME_SECONDS, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void playSceneTyped(benchmark::State& state) {
    openMainPack(TYPED_LINE);
    measure(state, [] { return PlayScene::createScene(1, false); });
}

void playSceneFiveOptions(benchmark::State& state) {
    openMainPack(FIVE_OPTIONS_LINE);
    measure(state, [] { return PlayScene::createScene(1, false); });
}

// A pack of 17 levels that borrows the built-in pack's levels screen files, half of it answered.
void levelsScreenOf17Levels(benchmark::State& state) {
    benchsupport::startHeadlessScreens(BRIVO_ASSETS);
    const benchsupport::BenchFolder scratch;
    const fs::path folder = scratch.path();
    const fs::path pack = folder / "packs" / "bench17";
    fs::create_directories(pack / "scenes");
    fs::copy(fs::path(BRIVO_ASSETS) / "packs/main/scenes/LevelsScreen", pack / "scenes/LevelsScreen",
             fs::copy_options::recursive);
    fs::copy_file(fs::path(BRIVO_ASSETS) / "packs/main/resources.xml", pack / "resources.xml");
    const std::string config =
        "<config><setting name=\"levelsCount\" value=\"" + std::to_string(BIG_PACK_QUESTIONS) + "\"/></config>";
    engine::FileUtils::getInstance()->writeFileAtomically((pack / "config.xml").string(), config);
    engine::FileUtils::getInstance()->setSearchPaths({folder.string()});

    Session* session = Session::getInstance();
    session->currentPack = "bench17";
    session->isFirstRun = false;
    PackConfig::getInstance()->loadWithCurrentPack();
    session->initializeNewPackWithCurrent();
    for (int i = 0; i < BIG_PACK_QUESTIONS / 2; ++i) session->answerIcon(i / 50 + 1);
    loadPackSheets("main");
    auto* list = dynamic_cast<LevelsMenu*>(LevelsScene::createScene()->getChildByPath("list/scroll"));
    if (!list || list->getItemCount() != 17) {
        state.SkipWithError("the borrowed levels screen does not list 17 levels");
        return;
    }
    measure(state, [] { return LevelsScene::createScene(); });
    engine::FileUtils::getInstance()->setSearchPaths({});
}

}  // namespace

BENCHMARK(playSceneTyped)->Unit(benchmark::kMicrosecond);
BENCHMARK(playSceneFiveOptions)->Unit(benchmark::kMicrosecond);
BENCHMARK(levelsScreenOf17Levels)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
