#pragma once

#include <cstdint>
#include <vector>

namespace lexiLink {

// The crossword's letters in a dense rectangle that grows to hold every cell written, so reading a cell costs
// one index however many words the board holds.
class LetterGrid {
public:
    explicit LetterGrid(std::uint8_t empty) : _empty(empty) {}

    // The byte at (column, row), or the empty byte outside what was written.
    std::uint8_t at(int column, int row) const {
        const long long x = static_cast<long long>(column) - _minColumn;
        const long long y = static_cast<long long>(row) - _minRow;
        if (x < 0 || y < 0 || x >= _columns || y >= _rows) return _empty;
        return _cells[static_cast<std::size_t>(y * _columns + x)];
    }
    void set(int column, int row, std::uint8_t letter);

private:
    void growToHold(int column, int row);

    std::uint8_t _empty;
    std::vector<std::uint8_t> _cells;
    int _minColumn = 0;
    int _minRow = 0;
    int _columns = 0;
    int _rows = 0;
};

}  // namespace lexiLink
