/*
 * Walks a finished crossword layout in two passes and stops at the first broken rule. The first
 * pass goes word by word, compares the letters with the grid and records which word covers a cell
 * in either direction. The second pass goes over the grid and uses those records to find stray
 * cells and wrong neighbours, so it needs the first to be complete.
 */
#pragma once

#include <cmath>
#include <map>
#include <string>
#include <utility>

#include "lexilink/CrosswordLayout.h"

namespace testsupport {

// Checks a finished layout against the crossword rules; returns the first broken rule, or "" when all hold.
// `countedCells` is how often the layout reported a new cell.
inline std::string findLayoutViolation(const lexiLink::CrosswordLayout& layout, int countedCells) {
    using namespace lexiLink::Words;
    const auto min = layout.getBoardMin();
    const auto max = layout.getBoardMax();
    // Cells per direction, to see that words of one direction never share a cell and touching cells belong to
    // one word.
    std::map<std::pair<int, int>, int> horizontalOwner;
    std::map<std::pair<int, int>, int> verticalOwner;
    for (const auto& [index, word] : layout.getWords()) {
        const std::string name = "word " + std::to_string(index);
        // Whole coordinates are required first because the casts to int below would otherwise drop
        // a fraction and look at the wrong cell.
        if (word.position.x != std::floor(word.position.x) || word.position.y != std::floor(word.position.y)) {
            return name + " is not on whole coordinates";
        }
        // An unplaced word covers no cell, so it skips the letter checks, but it must still stand
        // at the origin.
        if (word.direction == DIRECTION_NONE) {
            if (word.position != Position{0, 0}) return name + " is unplaced but has a position";
            continue;
        }
        // A crossing cell is entered once in either map, so crossings pass, while an overlap
        // within one direction makes emplace fail.
        auto& owners = word.direction == DIRECTION_HORIZONTAL ? horizontalOwner : verticalOwner;
        for (std::size_t t = 0; t < word.text.size(); ++t) {
            const bool horizontal = word.direction == DIRECTION_HORIZONTAL;
            const int x = static_cast<int>(word.position.x) + (horizontal ? static_cast<int>(t) : 0);
            // Vertical words run towards smaller y: one that starts at (2, 5) has its third letter
            // at (2, 3).
            const int y = static_cast<int>(word.position.y) - (horizontal ? 0 : static_cast<int>(t));
            if (layout.getCharByPosition({static_cast<float>(x), static_cast<float>(y)}) !=
                static_cast<int>(word.text[t] & 0xFF)) {
                return name + " letter " + std::to_string(t) + " is not in its cell";
            }
            if (!owners.emplace(std::make_pair(x, y), index).second) {
                return name + " shares a cell with a word of its own direction";
            }
        }
    }
    int cells = 0;
    for (const auto& [y, row] : layout.getMatrix()) {
        for (const auto& [x, letter] : row) {
            ++cells;
            if (x < min.x || x > max.x || y < min.y || y > max.y) return "a cell lies outside the bounding box";
            const auto cell = std::make_pair(x, y);
            if (!horizontalOwner.count(cell) && !verticalOwner.count(cell)) return "a cell belongs to no word";
            const auto right = std::make_pair(x + 1, y);
            // Two filled neighbours in a row must lie in the same horizontal word. Looking right
            // and below is enough, since a touching pair is met from its left or upper cell.
            if (row.count(x + 1) && (!horizontalOwner.count(cell) || !horizontalOwner.count(right) ||
                                     horizontalOwner.at(cell) != horizontalOwner.at(right))) {
                return "two cells touch side by side outside a word";
            }
            const auto below = std::make_pair(x, y - 1);
            const auto rowBelow = layout.getMatrix().find(y - 1);
            if (rowBelow != layout.getMatrix().end() && rowBelow->second.count(x) &&
                (!verticalOwner.count(cell) || !verticalOwner.count(below) ||
                 verticalOwner.at(cell) != verticalOwner.at(below))) {
                return "two cells touch one above the other outside a word";
            }
        }
    }
    // A crossing counts as one cell: two words of three letters that cross once fill five cells,
    // so five must have been reported, not six.
    if (cells != countedCells) return "reported new cells differ from the cells of the grid";
    return "";
}

}  // namespace testsupport
