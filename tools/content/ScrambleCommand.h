#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace content {

// "scramble" and "unscramble": turns plain content files into the stored form the game reads, and back.
class ScrambleCommand {
public:
    static const char* const SCRAMBLE_USAGE;
    static const char* const UNSCRAMBLE_USAGE;

    // `scramble` chooses the direction; the arguments follow the command name.
    static int run(bool scramble, const std::vector<std::string>& arguments, std::ostream& err);
};

}  // namespace content
