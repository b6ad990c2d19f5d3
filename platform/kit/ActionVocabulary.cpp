/*
 * Holds the table of known actions and checks calls against it, so that the factory can build
 * without further tests. For each call the order is fixed: the name is looked up, then the
 * argument counts and their order are checked, then the range of the first number, and last the
 * nested calls, each by the same steps. The first mistake found ends the check and comes back as a
 * sentence; an empty string means that none was found. Names are compared exactly, so they must
 * arrive in lower case.
 */
#include "kit/ActionVocabulary.h"

#include <cmath>
#include <vector>

namespace kit {

namespace {

using Kind = ActionVocabulary::Kind;

// Stands for "no upper limit" in the table; rangeText recognises it by equality and words it as
// "at least".
constexpr int ANY = 1 << 20;
// Rounds of an action that takes no time all run within one frame: a count far above any animation's
// would stall the game.
constexpr float MAX_REPEAT_COUNT = 100000;

// What the first number of a call means, and so which values it may take; INSTANT marks calls
// without time, which the wrappers (eases, repeatforever) cannot reshape.
enum class First { NOTHING, DURATION, RATE, COUNT, INSTANT };

// Numbers come first in a call, then actions: easein(rate, action), repeat(times, action).
struct Entry {
    const char* name;
    Kind kind;
    // Selects the range check for the first number and, as INSTANT, also bars the action from
    // being wrapped directly.
    First first;
    int minNumbers;
    int maxNumbers;
    int minActions;
    int maxActions;
    // True for the actions whose factory case casts the nested action to ActionInterval; setting
    // it wrongly would let an instant action reach that cast.
    bool wrapsTimedAction;
};

// Built on first use and then shared, so the entry pointers that findEntry returns stay valid. A
// new action needs a row here, a Kind and a case in the factory.
const std::vector<Entry>& entries() {
    static const std::vector<Entry> table = {
        {"sequence", Kind::SEQUENCE, First::NOTHING, 0, 0, 1, ANY, false},
        {"spawn", Kind::SPAWN, First::NOTHING, 0, 0, 1, ANY, false},
        {"delay", Kind::DELAY, First::DURATION, 1, 1, 0, 0, false},
        {"moveto", Kind::MOVE_TO, First::DURATION, 3, 3, 0, 0, false},
        {"moveby", Kind::MOVE_BY, First::DURATION, 3, 3, 0, 0, false},
        {"scaleto", Kind::SCALE_TO, First::DURATION, 2, 3, 0, 0, false},
        {"scaleby", Kind::SCALE_BY, First::DURATION, 2, 3, 0, 0, false},
        {"rotateto", Kind::ROTATE_TO, First::DURATION, 2, 2, 0, 0, false},
        {"rotateby", Kind::ROTATE_BY, First::DURATION, 2, 2, 0, 0, false},
        {"fadein", Kind::FADE_IN, First::DURATION, 1, 1, 0, 0, false},
        {"fadeout", Kind::FADE_OUT, First::DURATION, 1, 1, 0, 0, false},
        {"fadeto", Kind::FADE_TO, First::DURATION, 2, 2, 0, 0, false},
        {"tintto", Kind::TINT_TO, First::DURATION, 4, 4, 0, 0, false},
        {"easein", Kind::EASE_IN, First::RATE, 1, 1, 1, 1, true},
        {"easeout", Kind::EASE_OUT, First::RATE, 1, 1, 1, 1, true},
        {"easeinout", Kind::EASE_IN_OUT, First::RATE, 1, 1, 1, 1, true},
        {"easebackout", Kind::EASE_BACK_OUT, First::NOTHING, 0, 0, 1, 1, true},
        {"repeat", Kind::REPEAT, First::COUNT, 1, 1, 1, 1, false},
        {"repeatforever", Kind::REPEAT_FOREVER, First::NOTHING, 0, 0, 1, 1, true},
        {"show", Kind::SHOW, First::INSTANT, 0, 0, 0, 0, false},
        {"hide", Kind::HIDE, First::INSTANT, 0, 0, 0, 0, false},
        {"removeself", Kind::REMOVE_SELF, First::INSTANT, 0, 0, 0, 0, false},
    };
    return table;
}

const Entry* findEntry(const std::string& name) {
    for (const Entry& entry : entries()) {
        if (name == entry.name) return &entry;
    }
    return nullptr;
}

std::string countText(int count, const char* what) {
    return std::to_string(count) + " " + what + (count == 1 ? "" : "s");
}

// From the table: 2 and 3 give "2 to 3 numbers", 1 and 1 give "1 number", 1 and ANY give "at least
// 1 action".
std::string rangeText(int low, int high, const char* what) {
    if (high == ANY) return "at least " + countText(low, what);
    if (low == high) return countText(low, what);
    return std::to_string(low) + " to " + countText(high, what);
}

// Joins both ranges in the order the arguments must have: easein gives "1 number then 1 action",
// show gives "no arguments".
std::string expectation(const Entry& entry) {
    std::string text;
    if (entry.maxNumbers > 0) text += rangeText(entry.minNumbers, entry.maxNumbers, "number");
    if (entry.maxActions > 0) {
        text += (text.empty() ? "" : " then ") + rangeText(entry.minActions, entry.maxActions, "action");
    }
    return text.empty() ? "no arguments" : text;
}

std::string checkFirstNumber(const Entry& entry, const ActionCall& call) {
    // Calls without numbers, such as sequence or show, have nothing to check here.
    if (call.arguments.empty() || !call.arguments[0].isNumber) return "";
    float value = call.arguments[0].number;
    switch (entry.first) {
        case First::DURATION:
            // Zero is a valid duration.
            return value < 0 ? call.name + " cannot last less than 0 seconds" : "";
        case First::RATE:
            return value <= 0 ? call.name + " needs a rate above 0" : "";
        case First::COUNT:
            // The comparison with floor refuses fractions such as 2.5, which the factory's cast to
            // unsigned would cut to 2 unnoticed.
            return value < 1 || value > MAX_REPEAT_COUNT || value != std::floor(value)
                       ? call.name + " needs a whole number of times from 1 to " +
                             std::to_string(static_cast<int>(MAX_REPEAT_COUNT))
                       : "";
        case First::NOTHING:
        case First::INSTANT:
            break;
    }
    return "";
}

std::string checkArguments(const Entry& entry, const ActionCall& call) {
    int numbers = 0;
    int actions = 0;
    for (const ActionCall::Argument& argument : call.arguments) {
        // A number after an action is refused even when the counts fit, as in easein(delay(1),2):
        // the factory sorts numbers and actions apart, so the wrong order would otherwise go
        // unnoticed.
        if (argument.isNumber && actions > 0) return call.name + " takes " + expectation(entry);
        ++(argument.isNumber ? numbers : actions);
    }
    if (numbers < entry.minNumbers || numbers > entry.maxNumbers || actions < entry.minActions ||
        actions > entry.maxActions) {
        return call.name + " takes " + expectation(entry);
    }
    // Runs after the counts, so a required first number is known to be there.
    return checkFirstNumber(entry, call);
}

}  // namespace

std::optional<ActionVocabulary::Kind> ActionVocabulary::kindOf(const std::string& name) {
    const Entry* entry = findEntry(name);
    if (!entry) return std::nullopt;
    return entry->kind;
}

std::string ActionVocabulary::check(const ActionCall& call) {
    const Entry* entry = findEntry(call.name);
    if (!entry) return "unknown action '" + call.name + "'";
    std::string error = checkArguments(*entry, call);
    if (!error.empty()) return error;
    for (const ActionCall::Argument& argument : call.arguments) {
        if (argument.isNumber) continue;
        const ActionCall& inner = argument.call.front();
        // Tested for every parent, another repeatforever included, so it can stand only as the
        // outermost call.
        if (inner.name == "repeatforever") return "repeatforever never ends, so it cannot be part of " + call.name;
        const Entry* innerEntry = findEntry(inner.name);
        // Applies to wrappers alone: sequence(show) and repeat(3,show) pass. An unknown inner name
        // has no entry and is left to the recursive check, which reports it.
        if (entry->wrapsTimedAction && innerEntry && innerEntry->first == First::INSTANT) {
            return call.name + " needs an action that takes time, not " + inner.name;
        }
        // Goes depth first and left to right, so the message describes the first faulty nested
        // call and names that call, not its parent.
        std::string innerError = check(inner);
        if (!innerError.empty()) return innerError;
    }
    return "";
}

}  // namespace kit
