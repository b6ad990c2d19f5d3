// Building screens from scene files: a home-like screen of 100 buttons in five menus (each asking the
// screen for its callback, with a label in both states), a drawing of one polygon of many points (a
// circle, and a star whose every other point is reflex), and turning action texts into actions.
#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/files/FileUtils.h"
#include "engine/nodes/Scene.h"
#include "kit/ActionFactory.h"
#include "kit/ImageManager.h"
#include "kit/NodeExt.h"
#include "support/BenchFolder.h"

namespace {

// Writes scene XML into a scratch folder, then times loading it into a fresh screen and tearing
// that screen down again; a last benchmark times the parsing of an action text alone. BenchScreen
// is the screen being loaded and answers the loader's requests for button callbacks. Nothing here
// runs the screens in a director, so no frame loop empties the autorelease pool, and each
// iteration clears it by hand. The scene benchmarks look up a node by path to prove that the load
// worked.
class BenchScreen : public engine::Scene, public kit::NodeExt {
public:
    // The callback captures its own copy of the text, so it stays valid after the caller's string
    // is gone.
    kit::MenuCallback get_callback_by_description(const std::string& text) override {
        return [text](engine::Ref*) { benchmark::DoNotOptimize(text.data()); };
    }
};

// Makes 5 x 20 = 100 items with two sprites and two labels each. Item names repeat in every menu,
// so a path has to start with the menu's name.
std::string homeLikeScene() {
    std::string xml = "<scene>\n";
    for (int menu = 0; menu < 5; ++menu) {
        xml += "  <menu name=\"menu" + std::to_string(menu) + "\">\n";
        for (int item = 0; item < 20; ++item) {
            xml += "    <menuitem name=\"item" + std::to_string(item) + "\" callback=\"cb_select_pack\" pos=\"" +
                   std::to_string(item * 20) +
                   ",50%\">\n"
                   "      <sprite name=\"normal\" image=\"play-images::letter-bg.png\">\n"
                   "        <label name=\"info\" font=\"fonts/kit.fnt\" text=\"##info-main##\"/>\n"
                   "      </sprite>\n"
                   "      <sprite name=\"selected\" image=\"play-images::hand.png\">\n"
                   "        <label name=\"info\" font=\"fonts/kit.fnt\" text=\"##info-main##\"/>\n"
                   "      </sprite>\n"
                   "    </menuitem>\n";
        }
        xml += "  </menu>\n";
    }
    xml +=
        "  <events><event name=\"onEnter\"><action target=\"menu0\" value=\"sequence(delay(0.2),fadein(0.3))\"/>"
        "</event></events>\n</scene>\n";
    return xml;
}

void loadingAHomeLikeScreen(benchmark::State& state) {
    // Log lines are dropped so that writing them does not add to the measured time.
    engine::setLogSink([](const std::string&) {});
    const benchsupport::BenchFolder scratch;
    const std::filesystem::path root = scratch.path();
    std::filesystem::create_directories(root / "scenes");
    // The stream is a temporary that closes at the end of this statement, so the file is complete
    // before it is loaded.
    std::ofstream(root / "scenes" / "home.xml") << homeLikeScene();
    engine::FileUtils::getInstance()->setAssetRootPath(KIT_FIXTURES);
    engine::FileUtils::getInstance()->addSearchPath(root.string());
    // The atlas is loaded once, outside the timed loop, under the name that the scene's
    // "play-images::" references use.
    kit::ImageManager::getInstance()->loadAtlas("images/play.plist", "play-images");
    for (auto _ : state) {
        auto* screen = new BenchScreen();
        screen->Scene::init();
        screen->load("scenes/home.xml");
        // This is the last label written in the XML. After the release below, the pointer may only
        // be compared with null, not followed.
        engine::Node* last = screen->getChildByPath("menu4/item19/selected/info");
        // Gives up the reference that came with new; clearing the pool then drops the autoreleased
        // objects inside the timed section, so teardown is part of the result.
        screen->release();
        engine::AutoreleasePool::getInstance().clear();
        if (!last) {
            state.SkipWithError("the scene was not built");
            break;
        }
    }
}
BENCHMARK(loadingAHomeLikeScreen)->Unit(benchmark::kMillisecond);

// One polygon of `count` points around a circle; every other point pulled in when `star`.
std::string polygonScene(int count, bool star) {
    std::string points;
    for (int i = 0; i < count; ++i) {
        const double angle = 2 * 3.14159265358979 * i / count;
        // The test reads as (star && i is odd) ? 60 : 100. With 4 points and star set, i = 1 lies
        // at 90 degrees with radius 60 and is written as 240.000000,220.000000. A star needs an
        // even count, or its first and last points would both be outer ones.
        const double radius = star && i % 2 == 1 ? 60 : 100;
        points += std::to_string(240 + radius * std::cos(angle)) + "," + std::to_string(160 + radius * std::sin(angle));
        points += ' ';
    }
    return "<scene><draw name=\"shape\"><polygon points=\"" + points + "\" fill=\"f69424\"/></draw></scene>\n";
}

// Takes the point count from the benchmark's argument and writes the scene file once, before
// timing starts. It sets no asset root, since the scene names no image or font.
void loadingAPolygon(benchmark::State& state, bool star) {
    engine::setLogSink([](const std::string&) {});
    const benchsupport::BenchFolder scratch;
    const std::filesystem::path root = scratch.path();
    std::filesystem::create_directories(root / "scenes");
    std::ofstream(root / "scenes" / "shape.xml") << polygonScene(static_cast<int>(state.range(0)), star);
    engine::FileUtils::getInstance()->addSearchPath(root.string());
    for (auto _ : state) {
        auto* screen = new BenchScreen();
        screen->Scene::init();
        screen->load("scenes/shape.xml");
        engine::Node* shape = screen->getChildByPath("shape");
        screen->release();
        engine::AutoreleasePool::getInstance().clear();
        if (!shape) {
            state.SkipWithError("the scene was not built");
            break;
        }
    }
    // Hands over the point count as N, which Complexity() on the circle's registration uses to fit
    // a growth curve.
    state.SetComplexityN(state.range(0));
}
// Range takes both ends and the powers of 4 between them: 625, 1024, 4096, 16384 and 40000 points.
BENCHMARK_CAPTURE(loadingAPolygon, circle, false)
    ->RangeMultiplier(4)
    ->Range(625, 40000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();
// Runs 512, 1024, 2048 and 4096 points, all even as the star needs.
BENCHMARK_CAPTURE(loadingAPolygon, star, true)->RangeMultiplier(2)->Range(512, 4096)->Unit(benchmark::kMillisecond);

// The text nests six calls deep, from repeatforever down to moveto. The action is built and
// dropped without being run on a node.
void buildingAnActionText(benchmark::State& state) {
    const std::string text =
        "repeatforever(sequence(delay(0.5),spawn(sequence(easein(2,moveto(0.6,190,170)),"
        "easein(2,moveto(0.6,210,150))),sequence(fadein(0.4),delay(0.2),fadeout(0.2),"
        "delay(0.4)))))";
    for (auto _ : state) {
        benchmark::DoNotOptimize(kit::ActionFactory::createFromText(text));
        engine::AutoreleasePool::getInstance().clear();
    }
}
BENCHMARK(buildingAnActionText)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
