#include "kit/ActionFactory.h"

#include <algorithm>
#include <functional>
#include <vector>

#include "engine/actions/DelayTime.h"
#include "engine/actions/EaseBackOut.h"
#include "engine/actions/EaseIn.h"
#include "engine/actions/EaseInOut.h"
#include "engine/actions/EaseOut.h"
#include "engine/actions/FadeIn.h"
#include "engine/actions/FadeOut.h"
#include "engine/actions/FadeTo.h"
#include "engine/actions/Hide.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/RemoveSelf.h"
#include "engine/actions/Repeat.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/RotateBy.h"
#include "engine/actions/RotateTo.h"
#include "engine/actions/ScaleBy.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Show.h"
#include "engine/actions/Spawn.h"
#include "engine/actions/TintTo.h"
#include "engine/base/Log.h"
#include "kit/ActionParser.h"

namespace kit {

namespace {

using engine::FiniteTimeAction;
using Numbers = std::vector<float>;
using Actions = std::vector<FiniteTimeAction*>;
using Builder = std::function<engine::Action*(const Numbers&, const Actions&)>;

constexpr int ANY = 1 << 20;

// What the first number of a call means, and so which values it may take; INSTANT marks
// calls without time, which the wrappers (ease, repeat forever) cannot reshape.
enum class First { NOTHING, DURATION, RATE, COUNT, INSTANT };

// Numbers come first in a call, then actions: easein(rate, action), repeat(times, action).
struct Entry {
    const char* name;
    First first;
    int minNumbers;
    int maxNumbers;
    int minActions;
    int maxActions;
    Builder build;
};

uint8_t channel(float value) {
    return static_cast<uint8_t>(std::clamp(value, 0.0f, 255.0f));
}

engine::ActionInterval* timed(FiniteTimeAction* action) {
    // check() lets only actions that take time reach the wrappers.
    return static_cast<engine::ActionInterval*>(action);
}

const std::vector<Entry>& vocabulary() {
    using namespace engine;
    static const std::vector<Entry> entries = {
        {"sequence", First::NOTHING, 0, 0, 1, ANY, [](const Numbers&, const Actions& a) { return Sequence::create(a); }},
        {"spawn", First::NOTHING, 0, 0, 1, ANY, [](const Numbers&, const Actions& a) { return Spawn::create(a); }},
        {"delay", First::DURATION, 1, 1, 0, 0, [](const Numbers& n, const Actions&) { return DelayTime::create(n[0]); }},
        {"moveto", First::DURATION, 3, 3, 0, 0,
         [](const Numbers& n, const Actions&) { return MoveTo::create(n[0], {n[1], n[2]}); }},
        {"moveby", First::DURATION, 3, 3, 0, 0,
         [](const Numbers& n, const Actions&) { return MoveBy::create(n[0], {n[1], n[2]}); }},
        {"scaleto", First::DURATION, 2, 3, 0, 0,
         [](const Numbers& n, const Actions&) { return ScaleTo::create(n[0], n[1], n.size() > 2 ? n[2] : n[1]); }},
        {"scaleby", First::DURATION, 2, 3, 0, 0,
         [](const Numbers& n, const Actions&) { return ScaleBy::create(n[0], n[1], n.size() > 2 ? n[2] : n[1]); }},
        {"rotateto", First::DURATION, 2, 2, 0, 0,
         [](const Numbers& n, const Actions&) { return RotateTo::create(n[0], n[1]); }},
        {"rotateby", First::DURATION, 2, 2, 0, 0,
         [](const Numbers& n, const Actions&) { return RotateBy::create(n[0], n[1]); }},
        {"fadein", First::DURATION, 1, 1, 0, 0, [](const Numbers& n, const Actions&) { return FadeIn::create(n[0]); }},
        {"fadeout", First::DURATION, 1, 1, 0, 0, [](const Numbers& n, const Actions&) { return FadeOut::create(n[0]); }},
        {"fadeto", First::DURATION, 2, 2, 0, 0,
         [](const Numbers& n, const Actions&) { return FadeTo::create(n[0], channel(n[1])); }},
        {"tintto", First::DURATION, 4, 4, 0, 0,
         [](const Numbers& n, const Actions&) { return TintTo::create(n[0], channel(n[1]), channel(n[2]), channel(n[3])); }},
        {"easein", First::RATE, 1, 1, 1, 1,
         [](const Numbers& n, const Actions& a) { return EaseIn::create(timed(a[0]), n[0]); }},
        {"easeout", First::RATE, 1, 1, 1, 1,
         [](const Numbers& n, const Actions& a) { return EaseOut::create(timed(a[0]), n[0]); }},
        {"easeinout", First::RATE, 1, 1, 1, 1,
         [](const Numbers& n, const Actions& a) { return EaseInOut::create(timed(a[0]), n[0]); }},
        {"easebackout", First::NOTHING, 0, 0, 1, 1,
         [](const Numbers&, const Actions& a) { return EaseBackOut::create(timed(a[0])); }},
        {"repeat", First::COUNT, 1, 1, 1, 1,
         [](const Numbers& n, const Actions& a) { return Repeat::create(a[0], static_cast<unsigned>(n[0])); }},
        {"repeatforever", First::NOTHING, 0, 0, 1, 1,
         [](const Numbers&, const Actions& a) { return RepeatForever::create(timed(a[0])); }},
        {"show", First::INSTANT, 0, 0, 0, 0, [](const Numbers&, const Actions&) { return Show::create(); }},
        {"hide", First::INSTANT, 0, 0, 0, 0, [](const Numbers&, const Actions&) { return Hide::create(); }},
        {"removeself", First::INSTANT, 0, 0, 0, 0, [](const Numbers&, const Actions&) { return RemoveSelf::create(); }},
    };
    return entries;
}

const Entry* findEntry(const std::string& name) {
    for (const Entry& entry : vocabulary()) {
        if (name == entry.name) return &entry;
    }
    return nullptr;
}

std::string countText(int count, const char* what) {
    return std::to_string(count) + " " + what + (count == 1 ? "" : "s");
}

std::string expectation(const Entry& entry) {
    std::string text;
    auto range = [](int low, int high, const char* what) {
        if (high == ANY) return "at least " + countText(low, what);
        if (low == high) return countText(low, what);
        return std::to_string(low) + " to " + countText(high, what);
    };
    if (entry.maxNumbers > 0) text += range(entry.minNumbers, entry.maxNumbers, "number");
    if (entry.maxActions > 0) text += (text.empty() ? "" : " then ") + range(entry.minActions, entry.maxActions, "action");
    return text.empty() ? "no arguments" : text;
}

std::string checkFirstNumber(const Entry& entry, const ActionCall& call) {
    if (call.arguments.empty() || !call.arguments[0].isNumber) return "";
    float value = call.arguments[0].number;
    switch (entry.first) {
        case First::DURATION:
            return value < 0 ? call.name + " cannot last less than 0 seconds" : "";
        case First::RATE:
            return value <= 0 ? call.name + " needs a rate above 0" : "";
        case First::COUNT:
            return value < 1 || value != static_cast<float>(static_cast<int>(value))
                       ? call.name + " needs a whole number of times, at least 1"
                       : "";
        case First::NOTHING:
        case First::INSTANT:
            break;
    }
    return "";
}

std::string checkCall(const ActionCall& call) {
    const Entry* entry = findEntry(call.name);
    if (!entry) return "unknown action '" + call.name + "'";
    int numbers = 0;
    int actions = 0;
    for (const ActionCall::Argument& argument : call.arguments) {
        if (argument.isNumber) {
            if (actions > 0) return call.name + " takes " + expectation(*entry);
            ++numbers;
        } else {
            ++actions;
        }
    }
    if (numbers < entry->minNumbers || numbers > entry->maxNumbers || actions < entry->minActions ||
        actions > entry->maxActions) {
        return call.name + " takes " + expectation(*entry);
    }
    std::string firstError = checkFirstNumber(*entry, call);
    if (!firstError.empty()) return firstError;
    for (const ActionCall::Argument& argument : call.arguments) {
        if (argument.isNumber) continue;
        const ActionCall& inner = argument.call.front();
        if (inner.name == "repeatforever") return "repeatforever never ends, so it cannot be part of " + call.name;
        const Entry* innerEntry = findEntry(inner.name);
        bool wrapper = entry->first == First::RATE || call.name == "easebackout" || call.name == "repeatforever";
        if (wrapper && innerEntry && innerEntry->first == First::INSTANT) {
            return call.name + " needs an action that takes time, not " + inner.name;
        }
        std::string innerError = checkCall(inner);
        if (!innerError.empty()) return innerError;
    }
    return "";
}

engine::Action* build(const ActionCall& call) {
    const Entry* entry = findEntry(call.name);
    Numbers numbers;
    Actions actions;
    for (const ActionCall::Argument& argument : call.arguments) {
        if (argument.isNumber) {
            numbers.push_back(argument.number);
        } else {
            actions.push_back(static_cast<FiniteTimeAction*>(build(argument.call.front())));
        }
    }
    return entry->build(numbers, actions);
}

}  // namespace

std::string ActionFactory::check(const ActionCall& call) {
    return checkCall(call);
}

engine::Action* ActionFactory::create(const ActionCall& call) {
    if (!check(call).empty()) return nullptr;
    return build(call);
}

engine::Action* ActionFactory::createFromText(const std::string& text) {
    ActionParser::Result parsed = ActionParser::parse(text);
    std::string error = parsed.call ? check(*parsed.call) : parsed.error;
    if (!error.empty()) {
        engine::log("action text \"%s\": %s", text.c_str(), error.c_str());
        return nullptr;
    }
    return build(*parsed.call);
}

}  // namespace kit
