#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/events/EventKeyboard.h"
#include "engine/math/Vec2.h"

namespace desktop {

// The steps of a scripted run, read from text: one step per line, points in design coordinates (y up from the
// bottom).
//   wait SECONDS | tap X Y | drag X1 Y1 X2 Y2 [X3 Y3 ...] SECONDS | key back|backspace|LETTER|DIGIT
//   | screenshot NAME.png
//   | dump NAME.txt | tap-text TEXT | background SECONDS | wait-scene SECONDS NAME | wait-text SECONDS TEXT
// tap-text activates the topmost shown, enabled menu item whose label reads TEXT (the rest of the line, words joined
// by one space), as a tap on it would.
// background sends the game to the background, moves the calendar clock on by SECONDS and brings it back, as a
// player who leaves the game for that long would; no frame runs meanwhile.
// wait-scene and wait-text run frames until the scene of that name is running, or a shown label reads TEXT (the
// rest of the line), for what comes in at its own pace (a download, a server's answer), at most SECONDS of game time.
// A drag through more points visits them in turn, each stretch taking an equal share of the time.
// Blank lines and lines starting with '#' are skipped.
class RunScript {
public:
    enum class Kind { WAIT, TAP, DRAG, KEY, SCREENSHOT, DUMP, TAP_TEXT, BACKGROUND, WAIT_SCENE, WAIT_TEXT };
    struct Step {
        Kind kind = Kind::WAIT;
        engine::Vec2 from;
        engine::Vec2 to;
        // A drag's points after `from`, in order; `to` is the last.
        std::vector<engine::Vec2> through;
        float seconds = 0;
        engine::EventKeyboard::KeyCode key = engine::EventKeyboard::KeyCode::KEY_NONE;
        // Screenshot or dump file name, relative to the run's output folder; a tap-text's or wait-text's text, a
        // wait-scene's scene.
        std::string name;
        int line = 0;
    };

    // Nothing, with "line N: reason" in `error`, for the first line that is not a step.
    static std::optional<RunScript> parse(const std::string& text, std::string& error);

    const std::vector<Step>& getSteps() const { return _steps; }

private:
    std::vector<Step> _steps;
};

}  // namespace desktop
