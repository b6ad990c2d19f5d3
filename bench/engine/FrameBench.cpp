// One headless frame of a busy screen: 500 coloured nodes, each with a repeating move and fade,
// stepped, visited and recorded by the headless renderer.
#include <benchmark/benchmark.h>

#include "engine/actions/FadeTo.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/Sequence.h"
#include "engine/director/Director.h"
#include "engine/nodes/LayerColor.h"
#include "engine/nodes/Scene.h"
#include "engine/view/HeadlessGLView.h"

namespace {

// Times one main-loop step over a scene of animated nodes. buildBusyScene makes the tree, the
// benchmark hands it to the director singleton, runs one untimed frame, then times one 1/60 s step
// per iteration. The singleton is destroyed at the end, so a repeated call builds view and scene
// anew.
constexpr int NODE_COUNT = 500;

engine::Scene* buildBusyScene() {
    engine::Scene* scene = engine::Scene::create();
    for (int i = 0; i < NODE_COUNT; ++i) {
        auto* node = engine::LayerColor::create({200, 100, 50, 255}, 10, 10);
        // Rows hold 40 nodes, 12 apart: i = 45 lands in column 5 of row 1, at (60, 12), with
        // z-order 0.
        node->setPosition(static_cast<float>(i % 40) * 12, static_cast<float>(i / 40) * 12);
        scene->addChild(node, i % 3);
        // Durations run from 0.5 s to 0.999 s, so the nodes drift out of step with each other.
        auto* move = engine::MoveBy::create(0.5f + 0.001f * i, {20, 0});
        node->runAction(engine::RepeatForever::create(engine::Sequence::create(move, move->reverse())));
        node->runAction(engine::RepeatForever::create(
            engine::Sequence::create(engine::FadeTo::create(0.3f, 80), engine::FadeTo::create(0.3f, 255))));
    }
    return scene;
}

void headlessFrameOfFiveHundredAnimatedNodes(benchmark::State& state) {
    engine::Director* director = engine::Director::getInstance();
    auto* view = engine::HeadlessGLView::create("bench", {960, 640});
    view->setDesignResolutionSize(480, 320, engine::ResolutionPolicy::NO_BORDER);
    director->setOpenGLView(view);
    director->runWithScene(buildBusyScene());
    // Keeps first-frame work out of the measured loop.
    director->mainLoop(1.0f / 60);

    for (auto _ : state) {
        director->mainLoop(1.0f / 60);
    }
    state.counters["nodes"] = NODE_COUNT;
    engine::Director::destroyInstance();
}

}  // namespace

BENCHMARK(headlessFrameOfFiveHundredAnimatedNodes)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
