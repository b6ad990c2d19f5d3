/*
 * Keeps the set of uncovered board cells and works out which cells an answer or a hint adds to it.
 * Both walk the layout's words through `cellsOf` and insert each cell's key into `_visible`, where
 * a successful insert means the cell was hidden until then. Words that cross share a key, so a
 * shared cell is uncovered once. The layout must be laid out first, because cells come from the
 * words' stored places.
 */
#include "lexilink/BoardAnswers.h"

#include "lexilink/LetterMap.h"

namespace lexiLink {

namespace {
// Whole-number (x, y) keys make equal cells compare equal in the set; the fraction is cut off, so
// positions must be whole.
std::pair<int, int> keyOf(Words::Position position) {
    return {static_cast<int>(position.x), static_cast<int>(position.y)};
}
}  // namespace

BoardAnswers::BoardAnswers(CrosswordLayout& layout) : _layout(layout) {}

std::vector<Words::Position> BoardAnswers::cellsOf(const Words::Word& word) {
    std::vector<Words::Position> cells;
    if (word.direction == Words::DIRECTION_NONE) return cells;
    for (std::size_t k = 0; k < word.text.size(); ++k) {
        const float step = static_cast<float>(k);
        if (word.direction == Words::DIRECTION_HORIZONTAL) {
            cells.push_back({word.position.x + step, word.position.y});
        } else {
            // Vertical words run downwards while y grows upwards: three letters from (2, 1) lie at
            // (2, 1), (2, 0) and (2, -1).
            cells.push_back({word.position.x, word.position.y - step});
        }
    }
    return cells;
}

BoardAnswers::Answer BoardAnswers::onTryAnswer(const std::u32string& answer) {
    Answer outcome;
    // Copy the indices first: marking a word answered writes into the layout's map.
    std::vector<int> matching;
    for (const auto& [index, word] : _layout.getWords()) {
        // A repeated word that found no place must not undo what its placed twin uncovered.
        if (word.text == answer && word.direction != Words::DIRECTION_NONE) matching.push_back(index);
    }
    for (int index : matching) {
        const Words::Word& word = _layout.getWords().at(index);
        if (!word.answered) {
            _layout.setAnswered(index);
            outcome.firstTime = true;
        }
        const std::vector<Words::Position> cells = cellsOf(word);
        for (std::size_t k = 0; k < cells.size(); ++k) {
            Cell cell{cells[k], Words::getLetterMapOnIndex(word.text, static_cast<int>(k)).second, false};
            // The insert tests and uncovers in one step; a cell met again through a second
            // matching word reports false.
            cell.uncovered = _visible.insert(keyOf(cell.position)).second;
            if (cell.uncovered) {
                // One new cell decides the result for the whole answer; visible cells met later
                // cannot lower it.
                outcome.result = RESULT_NEW_CELLS;
            } else if (outcome.result != RESULT_NEW_CELLS) {
                outcome.result = RESULT_ALREADY_VISIBLE;
            }
            outcome.cells.push_back(cell);
        }
    }
    return outcome;
}

std::optional<BoardAnswers::Cell> BoardAnswers::hint() {
    for (const auto& [index, word] : _layout.getWords()) {
        const std::vector<Words::Position> cells = cellsOf(word);
        for (std::size_t k = 0; k < cells.size(); ++k) {
            // Stops at the first successful insert, so one call uncovers at most one cell.
            if (_visible.insert(keyOf(cells[k])).second) {
                return Cell{cells[k], Words::getLetterMapOnIndex(word.text, static_cast<int>(k)).second, true};
            }
        }
    }
    return std::nullopt;
}

bool BoardAnswers::isVisible(Words::Position position) const {
    return _visible.count(keyOf(position)) > 0;
}

int BoardAnswers::hiddenCount() const {
    int hidden = 0;
    for (const auto& [row, columns] : _layout.getMatrix()) {
        for (const auto& [column, letter] : columns) {
            // The matrix is keyed row first, the visible set x first, hence the swapped pair.
            // Crossings count once, as the matrix holds one entry per cell.
            if (_visible.count({column, row}) == 0) ++hidden;
        }
    }
    return hidden;
}

}  // namespace lexiLink
