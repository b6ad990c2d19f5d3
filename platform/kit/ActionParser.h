#pragma once

#include <optional>
#include <string>

#include "kit/ActionCall.h"

namespace kit {

// Reads the compact action syntax: name(arg, ...), where an argument is a number or another call;
// names are case-insensitive and "()" may be left out of a call without arguments.
class ActionParser {
public:
    struct Result {
        std::optional<ActionCall> call;
        std::string error;  // what is wrong and where, when there is no call
    };

    static Result parse(const std::string& text);
};

}  // namespace kit
