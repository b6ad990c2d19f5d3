// The game's busiest screens drawn for real, offscreen at 1080 x 2340 through the GL renderer (Mesa's llvmpipe on
// a machine without a GPU), reached as a player reaches them: home, level 1 of the built-in pack, home again, the
// daily challenge with a finger dragging over its wheel, home again. Each benchmark steps its screen's frames at a
// fixed 1/60 s and reports per frame the main thread's CPU time ("cpu_us") and the draw calls ("draw_calls", the
// most of any frame), and the bytes of pixels the texture cache holds on that screen ("texture_bytes"). The time
// column is a frame's wall time: the GL calls and presenting included, llvmpipe's drawing threads not waited for
// beyond that.
#include <benchmark/benchmark.h>
#include <time.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "DesktopHost.h"
#include "HostProfile.h"
#include "app/GameApp.h"
#include "bridge/Callbacks.h"
#include "desktop/DesktopGLView.h"
#include "desktop/OffscreenContext.h"
#include "desktop/SceneDump.h"
#include "engine/base/Log.h"
#include "engine/base/RandomEngine.h"
#include "engine/director/Director.h"
#include "engine/files/FileUtils.h"
#include "engine/menu/MenuItem.h"
#include "engine/nodes/Scene.h"
#include "engine/storage/UserDefault.h"
#include "engine/textures/TextureCache.h"
#include "gles2/GlRenderer.h"
#include "lexilink/screens/LetterLayer.h"
#include "lexilink/screens/LettersLayer.h"
#include "lexilink/screens/PlayController.h"
#include "support/BenchFolder.h"

namespace {

constexpr int FRAME_WIDTH = 1080;
constexpr int FRAME_HEIGHT = 2340;
constexpr float FRAME_SECONDS = 1.0f / 60;
// Two seconds of each screen.
constexpr int MEASURED_FRAMES = 120;
// A drag over the wheel, from touching the first letter to lifting the finger.
constexpr int DRAG_FRAMES = 40;

enum class Screen { HOME, QUIZ_PLAY, CHALLENGE_PLAY };

double threadCpuMicroseconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e6 + static_cast<double>(now.tv_nsec) / 1e3;
}

// The game launched as brivo-play launches it, for a returning player, and walked from screen to screen by the
// menu items a player would press; one for the process, as the game itself is.
class Journey {
public:
    static Journey& get() {
        static Journey journey;
        return journey;
    }

    // Brings the game to `screen` from wherever it is; false with `error` set when it does not get there.
    bool reach(Screen screen, std::string& error) {
        if (!_view && !launch(error)) return false;
        if (!home(error)) return false;
        switch (screen) {
            case Screen::HOME:
                return true;
            case Screen::QUIZ_PLAY:
                return press("0 / 100", error) && waitFor("LevelsScene", error) && press("Level 1", error) &&
                       waitFor("PlayScene", error);
            case Screen::CHALLENGE_PLAY:
                return press("Play", error) && waitFor("LoaderDailyChallengeScene", error) &&
                       waitFor("PlayScene", error);
        }
        return false;
    }

    // One frame at the fixed step, pictures asked for decoded first, as a scripted run steps them.
    void step() {
        engine::TextureCache::getInstance().waitUntilDecoded();
        engine::Director::getInstance()->mainLoop(FRAME_SECONDS);
    }

    // Ends the game as brivo-play does before the process goes.
    void end() {
        if (!_view) return;
        engine::Director::getInstance()->end();
        engine::Director::getInstance()->mainLoop(0);
        Callbacks::setHostChannel(nullptr);
        _view = nullptr;
    }

    desktop::DesktopGLView& view() { return *_view; }
    const gles2::GlRenderer& renderer() const {
        return static_cast<const gles2::GlRenderer&>(*engine::Director::getInstance()->getRenderer());
    }

private:
    Journey() = default;

    bool launch(std::string& error) {
        engine::setLogSink([](const std::string&) {});
        engine::FileUtils* files = engine::FileUtils::getInstance();
        files->setAssetRootPath(BRIVO_ASSETS);
        files->setWritablePath(_saves.path());
        // A player who has played before: no first-run hands on the screens.
        engine::UserDefault::getInstance()->setBoolForKey("isFirstRun", false);
        engine::UserDefault::getInstance()->setIntegerForKey("score", 1200);
        // The same letters in the same places every run, so the drag crosses the same draws.
        engine::RandomEngine::seed(1);
        _host = std::make_unique<DesktopHost>(HostProfile(), true);
        Callbacks::setHostChannel(_host.get());
        GameApp* game = startGameApp();
        game->initGLContextAttrs();
        std::unique_ptr<desktop::OffscreenContext> context =
            desktop::OffscreenContext::create(FRAME_WIDTH, FRAME_HEIGHT, error);
        if (!context) return false;
        engine::Director* director = engine::Director::getInstance();
        director->setRenderer(std::make_unique<gles2::GlRenderer>());
        _view = desktop::DesktopGLView::createWithContext(std::move(context), "bench");
        director->setOpenGLView(_view);
        if (!game->applicationDidFinishLaunching()) {
            error = "the game did not launch";
            return false;
        }
        return waitFor("HomeScene", error);
    }

    std::string running() const {
        engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
        return scene ? desktop::sceneName(*scene) : std::string();
    }

    // Back until home shows: each screen's way back leads there, the deepest in two steps.
    bool home(std::string& error) {
        for (int presses = 0; presses < 3 && running() != "HomeScene"; ++presses) {
            _view->pressKey(engine::EventKeyboard::KeyCode::KEY_BACK);
            waitFor("HomeScene", error);
        }
        return running() == "HomeScene";
    }

    // Steps until the named scene runs, then two seconds more for its entrance to settle.
    bool waitFor(const std::string& scene, std::string& error) {
        constexpr int PATIENCE_FRAMES = 60 * 20;
        constexpr int SETTLE_FRAMES = 120;
        for (int frame = 0; frame < PATIENCE_FRAMES && running() != scene; ++frame) step();
        if (running() != scene) {
            error = "no " + scene + " after 20 s; " + running() + " runs";
            return false;
        }
        for (int frame = 0; frame < SETTLE_FRAMES; ++frame) step();
        return true;
    }

    bool press(const std::string& text, std::string& error) {
        engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
        desktop::MenuItemMatch match = scene ? desktop::findMenuItemByText(*scene, text) : desktop::MenuItemMatch{};
        if (!match.item) {
            error = "no menu item reads \"" + text + "\" on " + running();
            return false;
        }
        match.item->activate();
        return true;
    }

    benchsupport::BenchFolder _saves;
    std::unique_ptr<DesktopHost> _host;
    desktop::DesktopGLView* _view = nullptr;
};

// A finger on the wheel's letters from the last to the first and lifted, over and over: the letters light up and
// the line follows it. Backwards, so the drag spells no word of the level and the board stays as it is.
class WheelDrag {
public:
    WheelDrag() {
        lexiLink::LettersLayer* wheel = lexiLink::PlayController::getInstance()->getLettersLayer();
        if (!wheel) return;
        for (lexiLink::LetterLayer* letter : wheel->getLetterLayers()) {
            _points.insert(_points.begin(), letter->convertToWorldSpace({2.5f, 0}));
        }
    }

    bool hasLetters() const { return _points.size() >= 2; }

    // The touch of the frame `frame` of the drag loop.
    void touch(desktop::DesktopGLView& view, int frame) const {
        const int within = frame % DRAG_FRAMES;
        const float along = static_cast<float>(within) / (DRAG_FRAMES - 1) * static_cast<float>(_points.size() - 1);
        const auto from = static_cast<std::size_t>(along);
        const std::size_t to = std::min(from + 1, _points.size() - 1);
        const float share = along - static_cast<float>(from);
        const engine::Vec2 point(_points[from].x + (_points[to].x - _points[from].x) * share,
                                 _points[from].y + (_points[to].y - _points[from].y) * share);
        const engine::Vec2 pixel = view.convertDesignToFrame(point);
        if (within == 0) {
            view.touchBegan(pixel);
        } else if (within == DRAG_FRAMES - 1) {
            view.touchEnded(pixel);
        } else {
            view.touchMoved(pixel);
        }
    }

private:
    std::vector<engine::Vec2> _points;
};

void measureFrames(benchmark::State& state, Screen screen, bool drag) {
    Journey& journey = Journey::get();
    std::string error;
    if (!journey.reach(screen, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    const WheelDrag finger;
    if (drag && !finger.hasLetters()) {
        state.SkipWithError("the challenge shows no wheel");
        return;
    }
    double cpu = 0;
    int drawCalls = 0;
    int frame = 0;
    for (auto _ : state) {
        if (drag) finger.touch(journey.view(), frame);
        const double start = threadCpuMicroseconds();
        journey.step();
        cpu += threadCpuMicroseconds() - start;
        drawCalls = std::max(drawCalls, journey.renderer().getDrawCallCount());
        ++frame;
    }
    state.counters["cpu_us"] = cpu / frame;
    state.counters["draw_calls"] = drawCalls;
    state.counters["texture_bytes"] = static_cast<double>(engine::TextureCache::getInstance().getResidentBytes());
}

void home(benchmark::State& state) {
    measureFrames(state, Screen::HOME, false);
}

void quizPlay(benchmark::State& state) {
    measureFrames(state, Screen::QUIZ_PLAY, false);
}

void challengePlayWithADrag(benchmark::State& state) {
    measureFrames(state, Screen::CHALLENGE_PLAY, true);
}

}  // namespace

// In the order a player goes: each home after a screen shows what that screen left loaded.
BENCHMARK(home)->Iterations(MEASURED_FRAMES)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(quizPlay)->Iterations(MEASURED_FRAMES)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(home)->Name("homeAfterQuizPlay")->Iterations(MEASURED_FRAMES)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(challengePlayWithADrag)->Iterations(MEASURED_FRAMES)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(home)
    ->Name("homeAfterChallengePlay")
    ->Iterations(MEASURED_FRAMES)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    Journey::get().end();
    benchmark::Shutdown();
    return 0;
}
