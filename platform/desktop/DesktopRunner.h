#pragma once

#include <ctime>
#include <functional>
#include <optional>
#include <string>

#include "desktop/RunnerOptions.h"
#include "desktop/SceneDump.h"
#include "desktop/ScriptTimeline.h"

namespace desktop {

class DesktopGLView;

// Runs the engine on the desktop: picks a window or an offscreen target, installs the GL renderer and
// the sound, launches the content and steps frames until the window closes, the time is up or a script ends.
// Scripted and offscreen runs step a fixed 1/60 s per frame, so they come out the same every time.
// Each new running scene is printed as "scene NAME".
class DesktopRunner {
public:
    // Called once the view and renderer are in place: sets the design resolution and runs the first
    // scene; false when the content cannot start.
    using Launch = std::function<bool(DesktopGLView& view)>;

    explicit DesktopRunner(RunnerOptions options) : _options(std::move(options)) {}

    // The process exit code: 0 when the run ended as asked, 1 when something could not be done
    // (message on stderr).
    int run(const Launch& launch);

private:
    bool hasDisplay() const;
    int runScript(DesktopGLView& view, float frameSeconds);
    int runFrames(DesktopGLView& view, float frameSeconds);
    int runWindow(DesktopGLView& view);
    // One frame of the director, then the scene it left running is reported when new. A fixed step first waits
    // for the pictures being decoded.
    void step(float dt, bool fixedStep);
    bool writeDump(const std::string& name);
    // Runs frames until the awaited scene or label shows, at most its limit; false (said on stderr) past that.
    bool awaitShown(DesktopGLView& view, const ScriptTimeline::Await& await, float frameSeconds);
    // The game goes to the background, the calendar clock moves on by `seconds`, and the game comes back.
    void spendTimeAway(float seconds);
    // What the game reads as the calendar time: the system's in a window without a set start, else the start
    // plus the frames' time, so that a fixed-step run shows the same times however fast the machine steps it.
    std::time_t calendarNow() const;

    RunnerOptions _options;
    bool _captureFailed = false;
    SceneChangeReporter _sceneReporter;
    std::optional<std::time_t> _clockStart;
    // Game time stepped so far.
    double _playedSeconds = 0;
    // How far background steps have moved the calendar clock.
    std::time_t _clockOffset = 0;
};

}  // namespace desktop
