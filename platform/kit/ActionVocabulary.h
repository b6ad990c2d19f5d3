#pragma once

#include <optional>
#include <string>

#include "kit/ActionCall.h"

namespace kit {

// The calls an action text may use and the arguments each takes.
class ActionVocabulary {
public:
    enum class Kind {
        SEQUENCE,
        SPAWN,
        DELAY,
        MOVE_TO,
        MOVE_BY,
        SCALE_TO,
        SCALE_BY,
        ROTATE_TO,
        ROTATE_BY,
        FADE_IN,
        FADE_OUT,
        FADE_TO,
        TINT_TO,
        EASE_IN,
        EASE_OUT,
        EASE_IN_OUT,
        EASE_BACK_OUT,
        REPEAT,
        REPEAT_FOREVER,
        SHOW,
        HIDE,
        REMOVE_SELF,
    };

    static std::optional<Kind> kindOf(const std::string& name);
    // What is wrong with the call and its nested calls, or "" when all of it can be built.
    static std::string check(const ActionCall& call);
};

}  // namespace kit
