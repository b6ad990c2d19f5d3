/*
 * Turns the text of a run script into an ordered list of steps, checking each line before anything
 * is run. Each line is split into words at white space; the first word picks the kind of step, and
 * the helpers above the parser check and convert the rest. A line that does not fit sets a problem
 * text, and the first such line ends the parse with its number, so a caller gets a whole script or
 * none. Playing the steps is left to the caller.
 */
#include "desktop/RunScript.h"

#include <cmath>
#include <cstdlib>
#include <sstream>

namespace desktop {

namespace {

// The whole word has to be a number: strtof stops at the first character it cannot use, so "1.5x"
// leaves `end` on the x and fails. An empty word would leave `end` on the terminator and pass as
// 0, hence the first test. "inf", "nan" and overflowing words such as 1e50 fail as not finite.
// `value` may be overwritten even when the result is false.
bool readNumber(const std::string& word, float& value) {
    if (word.empty()) return false;
    char* end = nullptr;
    value = std::strtof(word.c_str(), &end);
    return *end == '\0' && std::isfinite(value);
}

// `words` still holds the verb at index 0, so "tap 10 20" has three words for a count of 2. Extra
// words fail as well as missing ones.
bool readNumbers(const std::vector<std::string>& words, float* values, size_t count) {
    if (words.size() != count + 1) return false;
    for (size_t i = 0; i < count; ++i) {
        if (!readNumber(words[i + 1], values[i])) return false;
    }
    return true;
}

// Screenshots and dumps stay inside the output folder: a plain relative name without parent steps.
bool isSafeName(const std::string& name, const std::string& extension) {
    if (name.empty() || name[0] == '/' || name.find('\\') != std::string::npos) return false;
    std::istringstream parts(name);
    std::string part;
    while (std::getline(parts, part, '/')) {
        // Empty parts come from a doubled slash, as in "a//b.png". A slash at the very end yields
        // no empty part here, but such a name then fails the extension test.
        if (part.empty() || part == "." || part == "..") return false;
    }
    size_t length = extension.size();
    return name.size() > length && name.compare(name.size() - length, length, extension) == 0;
}

using KeyCode = engine::EventKeyboard::KeyCode;

// back, backspace, a letter A to Z (either case), a digit or Ç; KEY_NONE for anything else.
KeyCode keyNamed(const std::string& name) {
    if (name == "back") return KeyCode::KEY_BACK;
    if (name == "backspace") return KeyCode::KEY_BACKSPACE;
    // Ç and ç in UTF-8 take two bytes each, so they have to be matched before the one-byte test
    // below.
    if (name == "\xC3\x87" || name == "\xC3\xA7") return KeyCode::KEY_C_CEDILLA;
    if (name.size() != 1) return KeyCode::KEY_NONE;
    char c = name[0];
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    // Counts on the engine's letter codes being consecutive: "c" becomes 'C' and then KEY_A + 2.
    // The digits below depend on the same for KEY_0.
    if (c >= 'A' && c <= 'Z') return static_cast<KeyCode>(static_cast<int>(KeyCode::KEY_A) + (c - 'A'));
    if (c >= '0' && c <= '9') return static_cast<KeyCode>(static_cast<int>(KeyCode::KEY_0) + (c - '0'));
    return KeyCode::KEY_NONE;
}

// The words after the first `skipped`, joined by one space.
std::string restOfLine(const std::vector<std::string>& words, size_t skipped) {
    std::string rest;
    for (size_t i = skipped; i < words.size(); ++i) rest += (i > skipped ? " " : "") + words[i];
    return rest;
}

}  // namespace

std::optional<RunScript> RunScript::parse(const std::string& text, std::string& error) {
    RunScript script;
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        // Blank and comment lines are counted too, so the number in an error matches the line in
        // the script's text.
        ++number;
        std::istringstream wordStream(line);
        std::vector<std::string> words;
        for (std::string word; wordStream >> word;) words.push_back(word);
        // A '#' counts as a comment only at the start of the first word; "wait 1 # pause" has four
        // words and is refused.
        if (words.empty() || words[0][0] == '#') continue;

        Step step;
        step.line = number;
        float values[5] = {};
        const std::string& verb = words[0];
        std::string problem;
        if (verb == "wait") {
            step.kind = Kind::WAIT;
            if (!readNumbers(words, values, 1) || values[0] < 0) problem = "wait needs seconds (0 or more)";
            step.seconds = values[0];
        } else if (verb == "tap") {
            step.kind = Kind::TAP;
            if (!readNumbers(words, values, 2)) problem = "tap needs x and y";
            step.from = step.to = {values[0], values[1]};
        } else if (verb == "drag") {
            step.kind = Kind::DRAG;
            std::vector<float> numbers(words.size() - 1);
            // The verb, the coordinate pairs and the seconds always add up to an even count, at
            // least 6 with two points. "drag 0 0 10 0 10 10 2" has 8 words and visits two points
            // after the start.
            bool read = words.size() >= 6 && words.size() % 2 == 0;
            for (size_t i = 0; read && i < numbers.size(); ++i) read = readNumber(words[i + 1], numbers[i]);
            // Testing `read` first matters: a bare "drag" leaves `numbers` empty, and back() must
            // not be called on it.
            if (!read || numbers.back() < 0) {
                problem = "drag needs x1 y1 x2 y2 (more points allowed) and seconds";
            } else {
                step.from = {numbers[0], numbers[1]};
                // The bound leaves out the trailing seconds: with five numbers, i = 2 takes the
                // pair at 2 and 3, and i = 4 stops. The word count checked above ensures at least
                // one pair, so back() below has a point to return.
                for (size_t i = 2; i + 1 < numbers.size(); i += 2)
                    step.through.emplace_back(numbers[i], numbers[i + 1]);
                step.to = step.through.back();
                step.seconds = numbers.back();
            }
        } else if (verb == "key") {
            step.kind = Kind::KEY;
            step.key = words.size() == 2 ? keyNamed(words[1]) : KeyCode::KEY_NONE;
            if (step.key == KeyCode::KEY_NONE) problem = "key needs back, backspace, a letter or a digit";
        } else if (verb == "screenshot") {
            step.kind = Kind::SCREENSHOT;
            if (words.size() != 2 || !isSafeName(words[1], ".png")) {
                problem = "screenshot needs a relative NAME.png without '..'";
            } else {
                step.name = words[1];
            }
        } else if (verb == "dump") {
            step.kind = Kind::DUMP;
            if (words.size() != 2 || !isSafeName(words[1], ".txt")) {
                problem = "dump needs a relative NAME.txt without '..'";
            } else {
                step.name = words[1];
            }
        } else if (verb == "tap-text") {
            step.kind = Kind::TAP_TEXT;
            step.name = restOfLine(words, 1);
            if (step.name.empty()) problem = "tap-text needs the text of a menu item's label";
        } else if (verb == "wait-scene" || verb == "wait-text") {
            const bool scene = verb == "wait-scene";
            step.kind = scene ? Kind::WAIT_SCENE : Kind::WAIT_TEXT;
            step.name = restOfLine(words, 2);
            bool read = words.size() >= 3 && readNumber(words[1], step.seconds) && step.seconds >= 0;
            // A scene name has to be a single word, while a label's text may have several.
            if (!read || (scene && words.size() != 3)) {
                problem = scene ? "wait-scene needs the longest wait in seconds and a scene name"
                                : "wait-text needs the longest wait in seconds and the text of a label";
            }
        } else if (verb == "background") {
            step.kind = Kind::BACKGROUND;
            if (!readNumbers(words, values, 1) || values[0] < 0) problem = "background needs seconds (0 or more)";
            step.seconds = values[0];
        } else {
            problem = "unknown step '" + verb +
                      "' (wait, tap, drag, key, screenshot, dump, tap-text, background, wait-scene, wait-text)";
        }
        if (!problem.empty()) {
            error = "line " + std::to_string(number) + ": " + problem;
            return std::nullopt;
        }
        script._steps.push_back(step);
    }
    return script;
}

}  // namespace desktop
