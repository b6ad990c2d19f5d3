#pragma once

#include <string>

namespace kit {

// Process-wide text macros: "##name##" in a text stands for the value set under name.
class Macros {
public:
    // Sets or replaces the value of a macro; a value may itself hold macros.
    static void set(const std::string& name, const std::string& value);
    // Replaces every "##name##" by its value, expanding values again; unknown names stay as written.
    // A macro that keeps expanding into itself stops at a fixed depth, logs once and stays as written.
    static std::string parse(const std::string& text);
};

}  // namespace kit
