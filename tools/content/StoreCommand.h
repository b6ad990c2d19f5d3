#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace content {

// "store": reads and writes the user defaults of a saved game (a writable folder), typed as the game stores them.
class StoreCommand {
public:
    static const char* const USAGE;

    static int run(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err);
};

}  // namespace content
