#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace content {

// "check-pack": checks a quiz pack folder as the game reads it: configuration, every language's values file,
// the pictures and sounds of its questions, the keyboard, the scene files and the resource list.
class CheckPackCommand {
public:
    static const char* const USAGE;

    static int run(const std::vector<std::string>& arguments, std::ostream& err);
};

}  // namespace content
