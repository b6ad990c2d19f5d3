/*
 * Turns the command line's words into a RunnerOptions, or into one line saying what is wrong, and
 * holds the help text. Parsing goes from left to right in one pass: switches are handled first,
 * then options that take the next word as their value. Paths are stored as they come, while
 * numbers pass a check of form and range before they are converted and stored. The first bad
 * argument ends the parse, and a repeated option keeps its last value. Whether options make sense
 * together is not checked here.
 */
#include "desktop/RunnerOptions.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace desktop {

namespace {

// Digits only: strtol alone would also take spaces and signs before the number.
bool isDigits(const std::string& text) {
    // The test for empty text is needed because all_of is true for an empty range.
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Five digits reach 99999 at most, which a long holds, so the conversion in parseFrame cannot
// overflow before its range check.
bool isPixelCount(const std::string& text) {
    return text.size() <= 5 && isDigits(text);
}

// Splits at the first 'x': "960x640" gives "960" and "640". A second 'x' stays in the height's
// text and fails the digit test, as does a missing number on either side. `width` and `height` are
// written only after both numbers have passed, so a refused value leaves them as they were.
bool parseFrame(const std::string& text, int& width, int& height) {
    size_t cross = text.find('x');
    if (cross == std::string::npos) return false;
    std::string widthText = text.substr(0, cross);
    std::string heightText = text.substr(cross + 1);
    if (!isPixelCount(widthText) || !isPixelCount(heightText)) return false;
    long w = std::strtol(widthText.c_str(), nullptr, 10);
    long h = std::strtol(heightText.c_str(), nullptr, 10);
    if (w < 1 || h < 1 || w > 16384 || h > 16384) return false;
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

}  // namespace

// A fixed text, not built from the options parse() accepts, so an option added or changed there
// has to be changed here by hand.
const char* RunnerOptions::usage() {
    return "usage: brivo-play [options]\n"
           "\n"
           "Runs the game from its launch, or previews one scene file, in a window or offscreen.\n"
           "\n"
           "options:\n"
           "  --offscreen          draw without a window or display (EGL surfaceless)\n"
           "  --frame WxH          frame size in pixels (default 960x640); a window too big for the\n"
           "                         screen opens scaled down, the game still sees WxH\n"
           "  --seconds S          stop after S seconds of play (offscreen default 5: the launch reaches\n"
           "                         the home screen)\n"
           "  --screenshot FILE    write the last frame to FILE (PNG) when the run stops\n"
           "  --scene PATH         preview the scene file PATH instead of playing (R or F5 reloads it)\n"
           "  --assets DIR         the game's asset folder (default: the sample assets)\n"
           "  --writable DIR       the saved game's folder (default $XDG_DATA_HOME/brivo or\n"
           "                         ~/.local/share/brivo); a fresh folder is a first start\n"
           "  --script FILE        play the steps of FILE, one per line; X and Y are design points\n"
           "                         from the bottom-left corner, y up (480 wide, 320 high at 960x640):\n"
           "                         wait S | tap X Y | drag X1 Y1 X2 Y2 [X3 Y3 ...] S\n"
           "                         | key back|backspace|LETTER|DIGIT | screenshot NAME.png\n"
           "                         | dump NAME.txt (the running scene's node tree)\n"
           "                         | tap-text TEXT (the topmost shown, enabled menu item whose label\n"
           "                         reads TEXT) | background S (away for S seconds: the game goes\n"
           "                         to the background, the clock moves on S seconds, the game comes back)\n"
           "  --output DIR         folder for a script's screenshots (default .)\n"
           "  --host-profile FILE  the earlier account the host reports (lines key = value: credits, uid,\n"
           "                         name, score, fbUid, levels)\n"
           "  --skip-videos        rewarded videos end skipped instead of watched\n"
           "  --auto-play          quiz questions answer themselves (for scripted play-throughs)\n"
           "  --seed N             the game's random draws start from N, so a run repeats exactly\n"
           "  --clock SECONDS      the calendar clock starts at SECONDS since 1970 (UTC) and moves with\n"
           "                         the frames' time, so the times the game shows repeat exactly\n"
           "  --frame-wait MS      a scripted or offscreen run waits MS milliseconds (0 to 1000) after each\n"
           "                         frame, as a slower machine would\n"
           "  --help               show this text\n"
           "\n"
           "Every time another scene runs, a line \"scene NAME\" is printed.\n"
           "In a window the mouse is a finger, Escape the back key, letters, digits and Backspace type an\n"
           "answer, F5 reloads the scene file and F6 rebuilds the GL context.\n";
}

std::optional<RunnerOptions> RunnerOptions::parse(const std::vector<std::string>& arguments, std::string& error) {
    RunnerOptions options;
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (argument == "--help" || argument == "-h") {
            // Help does not end the parse: the arguments after it are still checked, and a bad one
            // still gives an error instead of the options.
            options.help = true;
            continue;
        }
        if (argument == "--offscreen") {
            options.offscreen = true;
            continue;
        }
        if (argument == "--skip-videos") {
            options.skipVideos = true;
            continue;
        }
        if (argument == "--auto-play") {
            options.autoPlay = true;
            continue;
        }
        // Options whose value is stored as plain text share one path: `text` points at the field
        // to fill, and null means a switch already handled, a number or an unknown word. A new
        // text option needs just one more row here.
        std::string* text = argument == "--screenshot"     ? &options.screenshotPath
                            : argument == "--scene"        ? &options.scenePath
                            : argument == "--assets"       ? &options.assetsDir
                            : argument == "--script"       ? &options.scriptPath
                            : argument == "--output"       ? &options.outputDir
                            : argument == "--writable"     ? &options.writableDir
                            : argument == "--host-profile" ? &options.hostProfilePath
                                                           : nullptr;
        // Decided before the next word is looked at, so that an unknown option at the end of the
        // line is reported as unknown and not as lacking a value. An option with a checked value
        // has to be listed here as well as in the branches below.
        bool takesValue = text || argument == "--frame" || argument == "--seconds" || argument == "--seed" ||
                          argument == "--clock" || argument == "--frame-wait";
        if (!takesValue) {
            error = "unknown option " + argument + " (see --help)";
            return std::nullopt;
        }
        // An empty value counts as missing, so the branches below can rely on at least one
        // character.
        if (i + 1 >= arguments.size() || arguments[i + 1].empty()) {
            error = argument + " needs a value";
            return std::nullopt;
        }
        // Stepping `i` here keeps the loop from reading the value as an option. The value is taken
        // whatever it looks like: "--scene --offscreen" sets the scene path to "--offscreen" and
        // does not switch to offscreen.
        const std::string& value = arguments[++i];
        if (text) {
            *text = value;
        } else if (argument == "--frame") {
            if (!parseFrame(value, options.frameWidth, options.frameHeight)) {
                error = "--frame needs WIDTHxHEIGHT in pixels, 1 to 16384 each, not " + value;
                return std::nullopt;
            }
        } else if (argument == "--seed") {
            // Ten digits are as many as 4294967295 has, and they fit the 64-bit result, so the
            // comparison sees the true number: 4294967296 passes the length test and is refused by
            // the last one.
            if (value.size() > 10 || !isDigits(value) || std::strtoull(value.c_str(), nullptr, 10) > UINT32_MAX) {
                error = "--seed needs a whole number from 0 to 4294967295, not " + value;
                return std::nullopt;
            }
            options.seed = static_cast<std::uint32_t>(std::strtoull(value.c_str(), nullptr, 10));
        } else if (argument == "--clock") {
            // Twelve digits reach past the year 30000, far inside a 64-bit time.
            if (value.size() > 12 || !isDigits(value)) {
                error = "--clock needs whole seconds since 1970, 0 to 999999999999, not " + value;
                return std::nullopt;
            }
            options.clockStart = std::strtoll(value.c_str(), nullptr, 10);
        } else if (argument == "--frame-wait") {
            // Four digits let 1000 through and keep the conversion small; 1001 to 9999 then fail
            // the comparison. Leading zeros are accepted within that length, so "0050" means 50.
            if (value.size() > 4 || !isDigits(value) || std::strtol(value.c_str(), nullptr, 10) > 1000) {
                error = "--frame-wait needs whole milliseconds from 0 to 1000, not " + value;
                return std::nullopt;
            }
            options.frameWaitMilliseconds = static_cast<int>(std::strtol(value.c_str(), nullptr, 10));
        } else {
            // What remains here is --seconds, the one number that may have a fraction. An option
            // listed in `takesValue` without a branch of its own above would land here and be read
            // as seconds.
            char* end = nullptr;
            float seconds = std::strtof(value.c_str(), &end);
            // A leftover character as in "5s" fails the first test. "nan", "inf" and numbers too
            // large for a float fail the second, and 0 is accepted.
            if (*end || !std::isfinite(seconds) || seconds < 0) {
                error = "--seconds needs a number of seconds, not " + value;
                return std::nullopt;
            }
            options.seconds = seconds;
        }
    }
    // Fields no argument touched still hold the defaults of a fresh RunnerOptions; an empty
    // argument list returns exactly those.
    return options;
}

}  // namespace desktop
