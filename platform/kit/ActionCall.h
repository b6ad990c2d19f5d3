#pragma once

#include <string>
#include <vector>

namespace kit {

// One call of an action text such as "moveby(0.3,0,20)": a name and its arguments in order,
// each a number or a nested call.
struct ActionCall {
    struct Argument {
        bool isNumber = true;
        float number = 0;
        std::vector<ActionCall> call;  // exactly one element when the argument is a call
    };

    std::string name;
    std::vector<Argument> arguments;
};

}  // namespace kit
