#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace content {

// "board": lays words out as the game does and prints the placements, the board's size and the grid.
class BoardCommand {
public:
    static const char* const USAGE;

    static int run(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err);
};

}  // namespace content
