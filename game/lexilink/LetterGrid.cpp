/*
 * Stores cells row by row in one block whose lowest column and row may be negative. A write first
 * makes the rectangle cover its cell, then turns the coordinates into an offset from that corner.
 */
#include "lexilink/LetterGrid.h"

#include <algorithm>

namespace lexiLink {

void LetterGrid::set(int column, int row, std::uint8_t letter) {
    growToHold(column, row);
    _cells[static_cast<std::size_t>(row - _minRow) * _columns + static_cast<std::size_t>(column - _minColumn)] = letter;
}

void LetterGrid::growToHold(int column, int row) {
    if (_columns > 0 && column >= _minColumn && column < _minColumn + _columns && row >= _minRow &&
        row < _minRow + _rows) {
        return;
    }
    // The first cell written becomes the corner, so a board far from (0, 0) does not allocate the
    // space between.
    if (_columns == 0) {
        _minColumn = column;
        _minRow = row;
    }
    // Room to spare on the side that grew, so a board growing one row at a time is copied only now and then.
    const int lowColumn = std::min(_minColumn, column);
    const int lowRow = std::min(_minRow, row);
    const int highColumn = std::max(_minColumn + _columns, column + 1);
    const int highRow = std::max(_minRow + _rows, row + 1);
    // The spare is half the new span but at least 8. A first write at column 0 gives columns -8 to
    // 8; writing column 9 then adds 9 spare ones, up to 18.
    const int spareColumns = std::max(8, (highColumn - lowColumn) / 2);
    const int spareRows = std::max(8, (highRow - lowRow) / 2);
    const int minColumn = column < _minColumn || _columns == 0 ? lowColumn - spareColumns : _minColumn;
    const int minRow = row < _minRow || _columns == 0 ? lowRow - spareRows : _minRow;
    const int columns = (column >= _minColumn + _columns ? highColumn + spareColumns : highColumn) - minColumn;
    const int rows = (row >= _minRow + _rows ? highRow + spareRows : highRow) - minRow;

    std::vector<std::uint8_t> cells(static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows), _empty);
    // Old rows are copied one at a time because both the row width and the corner may have
    // changed.
    for (int y = 0; y < _rows; ++y) {
        const auto from = _cells.begin() + static_cast<std::ptrdiff_t>(y) * _columns;
        std::copy(
            from, from + _columns,
            cells.begin() + static_cast<std::ptrdiff_t>(y + _minRow - minRow) * columns + (_minColumn - minColumn));
    }
    _cells.swap(cells);
    _minColumn = minColumn;
    _minRow = minRow;
    _columns = columns;
    _rows = rows;
}

}  // namespace lexiLink
