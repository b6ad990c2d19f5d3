// A screen of 1,000 plain nodes entering, leaving and going while other nodes hold many listeners: each node asks
// the event dispatcher for its own listeners on the way, which should cost the same however many others hold.
#include <benchmark/benchmark.h>

#include "engine/base/AutoreleasePool.h"
#include "engine/director/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/nodes/Scene.h"
#include "engine/view/HeadlessGLView.h"

namespace {

constexpr int SCREEN_NODES = 1000;

void screenOfAThousandNodesEntersAndGoesBesideOtherListeners(benchmark::State& state) {
    engine::Director* director = engine::Director::getInstance();
    auto* view = engine::HeadlessGLView::create("bench", {960, 640});
    view->setDesignResolutionSize(480, 320, engine::ResolutionPolicy::NO_BORDER);
    director->setOpenGLView(view);
    engine::Scene* scene = engine::Scene::create();
    director->runWithScene(scene);
    director->mainLoop(1.0f / 60);
    engine::EventDispatcher* dispatcher = director->getEventDispatcher();
    for (int i = 0; i < state.range(0); ++i) {
        engine::Node* holder = engine::Node::create();
        scene->addChild(holder);
        auto* listener = engine::EventListenerTouchOneByOne::create();
        listener->onTouchBegan = [](engine::Touch*, engine::Event*) { return false; };
        dispatcher->addEventListenerWithSceneGraphPriority(listener, holder);
    }

    for (auto _ : state) {
        engine::Node* screen = engine::Node::create();
        for (int i = 0; i < SCREEN_NODES; ++i) screen->addChild(engine::Node::create());
        scene->addChild(screen);
        screen->removeFromParent();
        engine::AutoreleasePool::getInstance().clear();
    }
    state.counters["other listeners"] = static_cast<double>(state.range(0));
    engine::Director::destroyInstance();
}

}  // namespace

BENCHMARK(screenOfAThousandNodesEntersAndGoesBesideOtherListeners)
    ->Arg(10)
    ->Arg(1000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
