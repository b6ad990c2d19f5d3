#pragma once

#include <cstdint>
#include <string>

namespace lexiLink {
namespace Words {

// How a word lies on the board. The prefixed names keep the enumerators apart without a scope.
enum DIRECTION : std::int32_t {
    DIRECTION_NONE = 0,        // not on the board
    DIRECTION_HORIZONTAL = 1,  // letter i at column x + i, row y
    DIRECTION_VERTICAL = 2,    // letter i at column x, row y - i (rows grow upwards)
};

// Board coordinates: x is the column, y the row. Always whole numbers.
struct Position {
    float x = 0;
    float y = 0;

    constexpr bool operator==(const Position& other) const { return x == other.x && y == other.y; }
    constexpr bool operator!=(const Position& other) const { return !(*this == other); }
};

// One word of a level and its place on the board.
struct Word {
    std::u32string text;
    DIRECTION direction = DIRECTION_NONE;
    Position position;
    bool answered = false;
};

}  // namespace Words
}  // namespace lexiLink
