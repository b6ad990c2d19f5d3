/*
 * Plays the game on a desktop from start to exit code. run() picks a window or an offscreen
 * context, hands the director its renderer and view, sets sound and clock, launches the content
 * and then enters one of three loops: scripted, offscreen or windowed. The loops advance the game
 * through step(), which also moves the played time that calendarNow() reads. Options are adjusted
 * during run(): once a window cannot be had, the offscreen flag steers the later choices as well.
 */
#include "desktop/DesktopRunner.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <thread>

#include "desktop/DesktopGLView.h"
#include "desktop/MixerAudioBackend.h"
#include "desktop/OffscreenContext.h"
#include "desktop/RunScript.h"
#include "desktop/SceneDump.h"
#include "desktop/ScriptTimeline.h"
#include "desktop/WindowContext.h"
#include "engine/app/Application.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/WallClock.h"
#include "engine/director/Director.h"
#include "engine/files/FileIo.h"
#include "engine/menu/MenuItem.h"
#include "engine/nodes/Scene.h"
#include "engine/textures/TextureCache.h"
#include "gles2/GlRenderer.h"

namespace desktop {

namespace {

constexpr float FIXED_FRAME_SECONDS = 1.0f / 60;
// A window that stalls (dragged, debugger) must not make the game jump ahead.
constexpr float LONGEST_WINDOW_FRAME = 0.1f;
constexpr const char* FALLBACK_SCREENSHOT = "brivo-play.png";
// Long enough for a launch to pass the first loader and open the home screen.
constexpr float OFFSCREEN_DEFAULT_SECONDS = 5;

// Returns 1, the exit code for failure, so a caller can report and return in one statement;
// callers that return bool ignore it.
int fail(const std::string& message) {
    std::fprintf(stderr, "brivo-play: %s\n", message.c_str());
    return 1;
}

}  // namespace

bool DesktopRunner::hasDisplay() const {
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x11 && *x11) || (wayland && *wayland);
}

int DesktopRunner::run(const Launch& launch) {
    std::string error;
    std::unique_ptr<GraphicsContext> context;
    if (!_options.offscreen) {
        if (hasDisplay()) {
            context = WindowContext::create("brivo", _options.frameWidth, _options.frameHeight, error);
            if (!context) std::fprintf(stderr, "brivo-play: %s; drawing offscreen instead\n", error.c_str());
        } else {
            std::fprintf(stderr, "brivo-play: no display; drawing offscreen instead\n");
        }
        // Covers both a missing display and a window that failed to open. A run without a script
        // or screenshot path gets a default picture, as it would otherwise leave nothing to look
        // at.
        if (!context) {
            _options.offscreen = true;
            if (_options.screenshotPath.empty() && _options.scriptPath.empty()) {
                _options.screenshotPath = FALLBACK_SCREENSHOT;
            }
        }
    }
    if (!context) {
        context = OffscreenContext::create(_options.frameWidth, _options.frameHeight, error);
        if (!context) return fail("no offscreen drawing: " + error);
    }

    engine::Director* director = engine::Director::getInstance();
    director->setRenderer(std::make_unique<gles2::GlRenderer>());
    DesktopGLView* view = DesktopGLView::createWithContext(std::move(context), "brivo");
    // A failed capture does not stop the run; it is remembered and turns the exit code to 1 at the
    // end. The reason itself is logged by the view.
    view->setCaptureHandler([this](const std::string& path, bool written) {
        if (written) {
            std::printf("brivo-play: screenshot written to %s\n", path.c_str());
        } else {
            _captureFailed = true;
        }
    });
    director->setOpenGLView(view);
    // Offscreen runs stay silent: the engine's headless sound backend records instead of playing.
    if (!_options.offscreen) {
        std::unique_ptr<MixerAudioBackend> audio = MixerAudioBackend::open(error);
        if (audio) {
            engine::AudioEngine::setBackend(std::move(audio));
        } else {
            std::fprintf(stderr, "brivo-play: %s; playing without sound\n", error.c_str());
        }
    }

    const bool fixedStep = !_options.scriptPath.empty() || _options.offscreen;
    // Three cases: a given start is used as it is; a fixed-step run without one starts from the
    // present second; a windowed run without either leaves _clockStart empty and follows the real
    // clock.
    if (_options.clockStart) {
        _clockStart = static_cast<std::time_t>(*_options.clockStart);
    } else if (fixedStep) {
        _clockStart = std::time(nullptr);
    }
    engine::WallClock::setSource([this] { return calendarNow(); });
    // The source reads this runner: it goes with the run, however the run ends.
    struct ClockSourceReset {
        // Runs on each way out of run() from here on, the failed launch included, so the clock
        // does not keep a lambda whose runner is gone.
        ~ClockSourceReset() { engine::WallClock::setSource({}); }
    } clockSourceReset;

    if (!launch(*view)) return fail("the content could not start");
    // The script comes first, so a run that is both scripted and offscreen plays the script and
    // ignores the offscreen length.
    int code = !_options.scriptPath.empty() ? runScript(*view, FIXED_FRAME_SECONDS)
               : _options.offscreen         ? runFrames(*view, FIXED_FRAME_SECONDS)
                                            : runWindow(*view);
    director->end();
    director->mainLoop(0);
    engine::AudioEngine::end();
    return code != 0 ? code : _captureFailed ? 1 : 0;
}

// Goes frame by frame: wait if the script asks for it, apply the inputs, draw, write dumps, then
// poll the window. Inputs come before the step so the frame drawn shows their effect, and dumps
// after it so they describe that same frame.
int DesktopRunner::runScript(DesktopGLView& view, float frameSeconds) {
    std::string reason;
    std::optional<std::string> text = engine::readRegularFile(_options.scriptPath, reason);
    if (!text) return fail("cannot read script " + _options.scriptPath + ": " + reason);
    std::string error;
    std::optional<RunScript> script = RunScript::parse(*text, error);
    if (!script) return fail(_options.scriptPath + ": " + error);

    engine::Director* director = engine::Director::getInstance();
    ScriptTimeline timeline(*script, frameSeconds);
    for (const ScriptTimeline::Frame& frame : timeline.getFrames()) {
        if (frame.await && !awaitShown(view, *frame.await, frameSeconds)) return 1;
        if (director->isEnding() || view.windowShouldClose()) break;
        for (const ScriptTimeline::Input& input : frame.inputs) {
            engine::Vec2 pixel = view.convertDesignToFrame(input.point);
            switch (input.kind) {
                case ScriptTimeline::InputKind::TOUCH_BEGAN:
                    view.touchBegan(pixel);
                    break;
                case ScriptTimeline::InputKind::TOUCH_MOVED:
                    view.touchMoved(pixel);
                    break;
                case ScriptTimeline::InputKind::TOUCH_ENDED:
                    view.touchEnded(pixel);
                    break;
                case ScriptTimeline::InputKind::KEY:
                    view.pressKey(input.key);
                    break;
                case ScriptTimeline::InputKind::TAP_TEXT: {
                    // activate() is called directly, without a touch that a node on top could
                    // catch. The covered check stands in for that, so a script does not press an
                    // item hidden under a popup.
                    engine::Scene* scene = director->getRunningScene();
                    MenuItemMatch match = scene ? findMenuItemByText(*scene, input.text) : MenuItemMatch{};
                    const std::string where = _options.scriptPath + ": line " + std::to_string(input.line) + ": ";
                    if (match.item == nullptr) {
                        return fail(where + "no shown, enabled menu item reads \"" + input.text + "\"");
                    }
                    if (match.coveredBy != nullptr) {
                        const std::string name = match.coveredBy->getName();
                        return fail(where + "the menu item reading \"" + input.text + "\" is covered by " +
                                    nodeKind(*match.coveredBy) + " " + (name.empty() ? "-" : name) +
                                    " drawn over it (a popup?)");
                    }
                    match.item->activate();
                    break;
                }
                case ScriptTimeline::InputKind::BACKGROUND:
                    spendTimeAway(input.seconds);
                    break;
            }
        }
        // One frame may hold several screenshots of the same picture; each is written after it is drawn.
        for (size_t i = 0; i < std::max<size_t>(1, frame.screenshots.size()); ++i) {
            if (i < frame.screenshots.size()) {
                view.captureNextFrame((std::filesystem::path(_options.outputDir) / frame.screenshots[i]).string());
            }
            // The view holds one capture path at a time, so three screenshots take three passes
            // with times of 1/60, 0 and 0 s: the game advances by a single frame. Without
            // screenshots the loop still runs once.
            step(i == 0 ? frameSeconds : 0, true);
        }
        for (const std::string& name : frame.dumps) {
            if (!writeDump(name)) return 1;
        }
        view.pollEvents();
        if (director->isEnding() || view.windowShouldClose()) break;
    }
    if (!_options.screenshotPath.empty()) {
        view.captureNextFrame(_options.screenshotPath);
        director->mainLoop(0);
    }
    return 0;
}

// The condition is tested before each step, so something already on screen costs no frame. A
// running transition counts as not shown, so inputs do not arrive before the new scene has taken
// over.
bool DesktopRunner::awaitShown(DesktopGLView& view, const ScriptTimeline::Await& await, float frameSeconds) {
    engine::Director* director = engine::Director::getInstance();
    auto shown = [&] {
        engine::Scene* scene = director->getRunningScene();
        if (scene == nullptr || scene->isTransition()) return false;
        return await.kind == ScriptTimeline::AwaitKind::SCENE ? sceneName(*scene) == await.text
                                                              : showsLabel(*scene, await.text);
    };
    for (int frames = 0; !shown(); ++frames) {
        // With a limit of 300 and 1/60 s frames, 300 frames are played and the 301st failed test
        // reports "after 5.0 s".
        if (frames == await.frameLimit) {
            char seconds[32];
            std::snprintf(seconds, sizeof seconds, "%.1f", frames * frameSeconds);
            const std::string awaited = await.kind == ScriptTimeline::AwaitKind::SCENE
                                            ? "scene " + await.text + " was not running"
                                            : "no shown label read \"" + await.text + "\"";
            fail(_options.scriptPath + ": line " + std::to_string(await.line) + ": " + awaited + " after " + seconds +
                 " s");
            return false;
        }
        step(frameSeconds, true);
        view.pollEvents();
        // A game that ends meanwhile is no failure: true is returned, and runScript's own end
        // check then leaves the script.
        if (director->isEnding() || view.windowShouldClose()) break;
    }
    return true;
}

// The clock jumps between the two calls, so the game leaves at one time and returns at the later
// one. Whole seconds are added, rounded: 90.4 becomes 90 and 90.5 becomes 91. Played time stays as
// it was.
void DesktopRunner::spendTimeAway(float seconds) {
    engine::Application* app = engine::Application::getInstance();
    if (app) app->enterBackground();
    _clockOffset += static_cast<std::time_t>(std::lround(seconds));
    if (app) app->enterForeground();
}

std::time_t DesktopRunner::calendarNow() const {
    // Without a start the real clock already runs on its own, so just the time away is added. With
    // one, time moves with the frames: a sum of 0.9999995 s plus the tolerance is 1.0000005 and
    // reads as 1.
    if (!_clockStart) return std::time(nullptr) + _clockOffset;
    // The tolerance keeps a sum of 1/60 s frames that falls a hair short of a whole second from reading a second
    // early.
    return *_clockStart + _clockOffset + static_cast<std::time_t>(std::floor(_playedSeconds + 1e-6));
}

void DesktopRunner::step(float dt, bool fixedStep) {
    // A fixed-step run does not race the decoding thread: pictures asked for are ready by the next frame,
    // however busy the machine, so the run comes out the same every time.
    if (fixedStep) engine::TextureCache::getInstance().waitUntilDecoded();
    // Added before the loop runs, so code asking for the time during this frame sees the frame's
    // own time included.
    _playedSeconds += dt;
    engine::Director::getInstance()->mainLoop(dt);
    _sceneReporter.afterFrame();
    if (fixedStep && _options.frameWaitMilliseconds > 0) {
        std::this_thread::sleep_for(std::chrono::milliseconds(_options.frameWaitMilliseconds));
    }
}

bool DesktopRunner::writeDump(const std::string& name) {
    std::filesystem::path path = std::filesystem::path(_options.outputDir) / name;
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    std::string tree = scene ? dumpNodeTree(*scene) : std::string();
    std::error_code ignored;
    // Errors are ignored here because a missing folder makes the open fail, which the check after
    // close() reports.
    std::filesystem::create_directories(path.parent_path(), ignored);
    std::ofstream file(path, std::ios::binary);
    file << tree;
    // Closed before the check, since buffered data may be written only now and a failed write sets
    // the error state.
    file.close();
    if (!file) {
        fail("cannot write dump " + path.string());
        return false;
    }
    std::printf("brivo-play: dump written to %s\n", path.string().c_str());
    return true;
}

int DesktopRunner::runFrames(DesktopGLView& view, float frameSeconds) {
    engine::Director* director = engine::Director::getInstance();
    float seconds = _options.seconds.value_or(OFFSCREEN_DEFAULT_SECONDS);
    // 5 s in 1/60 s frames makes 300; a length of 0 still draws one frame, so a screenshot has
    // something to show.
    auto frames = std::max(1L, std::lround(seconds / frameSeconds));
    for (long frame = 0; frame < frames; ++frame) {
        if (frame + 1 == frames && !_options.screenshotPath.empty()) view.captureNextFrame(_options.screenshotPath);
        step(frameSeconds, true);
        if (director->isEnding()) break;
    }
    return 0;
}

int DesktopRunner::runWindow(DesktopGLView& view) {
    engine::Director* director = engine::Director::getInstance();
    using Clock = std::chrono::steady_clock;
    Clock::time_point start = Clock::now();
    Clock::time_point last = start;
    while (!view.windowShouldClose() && !director->isEnding()) {
        view.pollEvents();
        Clock::time_point now = Clock::now();
        // A 2 s stall gives the game 0.1 s, while the time limit below is measured in real time
        // from the start and counts the stall in full.
        float dt = std::min(LONGEST_WINDOW_FRAME, std::chrono::duration<float>(now - last).count());
        last = now;
        bool timeUp = _options.seconds && std::chrono::duration<float>(now - start).count() >= *_options.seconds;
        if (timeUp && !_options.screenshotPath.empty()) view.captureNextFrame(_options.screenshotPath);
        step(dt, false);
        if (timeUp) break;
    }
    if (!_options.seconds && !_options.screenshotPath.empty()) {
        // Closing the window ends the run; the picture shows the last state of the game.
        view.captureNextFrame(_options.screenshotPath);
        director->mainLoop(0);
    }
    return 0;
}

}  // namespace desktop
