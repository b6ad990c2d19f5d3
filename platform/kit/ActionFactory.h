#pragma once

#include <string>

#include "kit/ActionCall.h"

namespace engine {
class Action;
}

namespace kit {

// Turns action texts into engine actions, with the vocabulary of ActionVocabulary.
class ActionFactory {
public:
    // A new autoreleased action, or null when the vocabulary finds a mistake in the call.
    static engine::Action* create(const ActionCall& call);
    // Parses and builds in one step; a mistake is logged with the text and gives null.
    static engine::Action* createFromText(const std::string& text);
};

}  // namespace kit
