/*
 * Turns the events elements of scene files into lists of steps that are looked up by event name. A
 * table maps each step's tag to its kind and to the attribute that holds its value. Action texts
 * are parsed and checked while the file loads, so a mistake is logged with its place in the file.
 * A faulty step is dropped while its siblings stay in the list.
 */
#include "kit/SceneEvents.h"

#include <cstring>

#include "kit/ActionParser.h"
#include "kit/ActionVocabulary.h"
#include "kit/ElementReader.h"
#include "kit/SceneDocument.h"

namespace kit {

namespace {

struct StepKind {
    const char* tag;
    EventStep::Kind kind;
    const char* valueAttribute;  // nullptr when the step has no value
};

const StepKind STEP_KINDS[] = {
    {"action", EventStep::Kind::ACTION, "value"}, {"sound", EventStep::Kind::SOUND, "name"},
    {"show", EventStep::Kind::SHOW, nullptr},     {"hide", EventStep::Kind::HIDE, nullptr},
    {"run", EventStep::Kind::RUN, "event"},
};

const StepKind* findKind(const char* tag) {
    for (const StepKind& kind : STEP_KINDS) {
        if (std::strcmp(kind.tag, tag) == 0) return &kind;
    }
    return nullptr;
}

// On false the step may be half filled, so the caller has to discard it.
bool readStep(const ElementReader& reader, EventStep& step) {
    const StepKind* kind = findKind(reader.element().name());
    if (!kind) {
        reader.warn("unknown event step; use action, sound, show, hide or run");
        return false;
    }
    step.kind = kind->kind;
    step.location = reader.location();
    step.target = reader.text("target");
    step.delay = reader.number("delay", 0);
    if (step.delay < 0) {
        reader.warn("delay below 0 counts as 0");
        step.delay = 0;
    }
    if (kind->valueAttribute) {
        step.value = reader.text(kind->valueAttribute);
        if (step.value.empty()) {
            reader.warn(std::string("needs ") + kind->valueAttribute);
            return false;
        }
    }
    if (step.kind == EventStep::Kind::ACTION) {
        ActionParser::Result parsed = ActionParser::parse(step.value);
        if (!parsed.call) {
            reader.warn("action text \"" + step.value + "\": " + parsed.error);
            return false;
        }
        std::string mistake = ActionVocabulary::check(*parsed.call);
        if (!mistake.empty()) {
            reader.warn("action text \"" + step.value + "\": " + mistake);
            return false;
        }
        // The call is moved out only after the vocabulary check has read it.
        step.action = std::move(*parsed.call);
    }
    return true;
}

}  // namespace

void SceneEvents::declare(const SceneDocument& document, const pugi::xml_node& events) {
    for (pugi::xml_node event : events.children()) {
        if (event.type() != pugi::node_element) continue;
        ElementReader reader(event, document);
        if (std::strcmp(event.name(), "event") != 0) {
            reader.warn("only <event> elements belong in <events>");
            continue;
        }
        std::string name = reader.text("name");
        if (name.empty()) {
            reader.warn("an event needs a name");
            continue;
        }
        std::vector<EventStep> steps;
        for (pugi::xml_node child : event.children()) {
            if (child.type() != pugi::node_element) continue;
            // A fresh step for each child keeps the fields of a rejected one from leaking into the
            // next.
            EventStep step;
            if (readStep(reader.childReader(child), step)) steps.push_back(std::move(step));
        }
        auto earlier = _declaredAt.find(name);
        // An equal location means the same file was loaded again; the name at "a.xml:3" and later
        // at "a.xml:9" does warn.
        if (earlier != _declaredAt.end() && earlier->second != reader.location()) {
            reader.warn("event declared again (first at " + earlier->second + "); this later list replaces it");
        }
        _declaredAt[name] = reader.location();
        // An event whose steps were all rejected is still stored, so find gives an empty list for
        // it, not null.
        _events[name] = std::move(steps);
    }
}

// The pointer leads into the map: it stays valid when other names are added, but declaring this
// name again replaces the steps behind it.
const std::vector<EventStep>* SceneEvents::find(const std::string& name) const {
    auto found = _events.find(name);
    return found == _events.end() ? nullptr : &found->second;
}

}  // namespace kit
