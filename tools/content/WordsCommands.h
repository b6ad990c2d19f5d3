#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace content {

// "check-words": reads every level of a challenge word folder as the game does and reports what would go wrong.
class CheckWordsCommand {
public:
    static const char* const USAGE;

    static int run(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err);
};

// "make-levels": adds levels made from a plain word list to a challenge word folder's plain sources.
class MakeLevelsCommand {
public:
    static const char* const USAGE;

    static int run(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err);
};

}  // namespace content
