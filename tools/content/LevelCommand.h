#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace content {

// "level": reads one level of a challenge word folder as the game does and prints its words.
class LevelCommand {
public:
    static const char* const USAGE;

    static int run(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err);
};

}  // namespace content
