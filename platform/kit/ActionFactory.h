#pragma once

#include <string>

#include "kit/ActionCall.h"

namespace engine {
class Action;
}

namespace kit {

// Turns action texts into engine actions; the vocabulary is the one scene files document.
class ActionFactory {
public:
    // What is wrong with the call (unknown name, wrong arguments), or "" when it can be built.
    static std::string check(const ActionCall& call);
    // A new autoreleased action, or null when check() finds a mistake.
    static engine::Action* create(const ActionCall& call);
    // Parses and builds in one step; a mistake is logged with the text and gives null.
    static engine::Action* createFromText(const std::string& text);
};

}  // namespace kit
