#pragma once

#include <map>
#include <pugixml.hpp>
#include <string>
#include <vector>

#include "kit/ActionCall.h"

namespace kit {

class SceneDocument;

// One thing a scene event does, as read from its scene file.
struct EventStep {
    enum class Kind { ACTION, SOUND, SHOW, HIDE, RUN };

    Kind kind = Kind::ACTION;
    std::string target;  // node path from the screen; empty = the screen itself
    std::string value;   // the action text, sound name or event name
    ActionCall action;   // the parsed action text, for ACTION
    float delay = 0;     // seconds after the event starts
    std::string location;
};

// The named event lists declared by the scene files a screen loaded.
class SceneEvents {
public:
    // Reads an <events> element; steps with mistakes are logged and left out.
    void declare(const SceneDocument& document, const pugi::xml_node& events);
    // Null when no file declared the name.
    const std::vector<EventStep>* find(const std::string& name) const;

private:
    std::map<std::string, std::vector<EventStep>> _events;
    // Where each name was declared, so loading the same file again replaces its events quietly.
    std::map<std::string, std::string> _declaredAt;
};

}  // namespace kit
