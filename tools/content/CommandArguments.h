#pragma once

#include <optional>
#include <string>

namespace content {

// Reading numbers from the command line, strictly: the whole text must be the number.
class CommandArguments {
public:
    static std::optional<int> integer(const std::string& text);
};

}  // namespace content
