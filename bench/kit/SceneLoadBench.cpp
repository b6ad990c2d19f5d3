// Building screens from scene files: a home-like screen of 100 buttons in five menus (each asking the
// screen for its callback, with a label in both states), and turning action texts into actions.
#include <benchmark/benchmark.h>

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

namespace {

class BenchScreen : public engine::Scene, public kit::NodeExt {
public:
    kit::MenuCallback get_callback_by_description(const std::string& text) override {
        return [text](engine::Ref*) { benchmark::DoNotOptimize(text.data()); };
    }
};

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
    engine::setLogSink([](const std::string&) {});
    const std::filesystem::path root = std::filesystem::temp_directory_path() / "kit_scene_bench";
    std::filesystem::create_directories(root / "scenes");
    std::ofstream(root / "scenes" / "home.xml") << homeLikeScene();
    engine::FileUtils::getInstance()->setAssetRootPath(KIT_FIXTURES);
    engine::FileUtils::getInstance()->addSearchPath(root.string());
    kit::ImageManager::getInstance()->loadAtlas("images/play.plist", "play-images");
    for (auto _ : state) {
        auto* screen = new BenchScreen();
        screen->Scene::init();
        screen->load("scenes/home.xml");
        engine::Node* last = screen->getChildByPath("menu4/item19/selected/info");
        screen->release();
        engine::AutoreleasePool::getInstance().clear();
        if (!last) {
            state.SkipWithError("the scene was not built");
            break;
        }
    }
    std::filesystem::remove_all(root);
}
BENCHMARK(loadingAHomeLikeScreen)->Unit(benchmark::kMillisecond);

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
