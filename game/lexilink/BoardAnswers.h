#pragma once

#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "lexilink/CrosswordLayout.h"

namespace lexiLink {

// Which board cells are visible, and what an answer or a hint uncovers. The board layer draws what this reports
// and tells the play controller; nothing here needs the engine.
class BoardAnswers {
public:
    // What `onTryAnswer` found, with the codes the play controller expects.
    enum RESULT {
        RESULT_NEW_CELLS = 1,        // a board word with at least one hidden cell
        RESULT_NOT_ON_BOARD = 2,     // not a word of the level, a word without a place, or a board without words
        RESULT_ALREADY_VISIBLE = 3,  // a board word whose cells were all visible
    };

    // One cell of a found word: its place, its shown letter (UTF-8) and whether the answer uncovered it.
    struct Cell {
        Words::Position position;
        std::string letter;
        bool uncovered = false;
    };

    struct Answer {
        RESULT result = RESULT_NOT_ON_BOARD;
        // True when the answer marked a board word found for the first time; the controller records it before
        // any cell is counted down.
        bool firstTime = false;
        // Every cell of every matching word, in word and letter order, hidden or not: all of them animate.
        std::vector<Cell> cells;
    };

    // Does not own the layout; it must outlive this and stay laid out.
    explicit BoardAnswers(CrosswordLayout& layout);

    // Matches `answer` exactly (code point for code point, in shown letters) against the placed words, marks
    // them answered and uncovers their cells. A word of the same text that has no place on the board is skipped.
    Answer onTryAnswer(const std::u32string& answer);
    // Uncovers the first hidden cell of the placed words in word and letter order; nothing when all are visible.
    // Costs nothing and answers no word.
    std::optional<Cell> hint();

    bool isVisible(Words::Position position) const;
    // Cells of placed words still hidden.
    int hiddenCount() const;

    // The cells of a placed word, in letter order; none for a word without a place.
    static std::vector<Words::Position> cellsOf(const Words::Word& word);

private:
    CrosswordLayout& _layout;
    std::set<std::pair<int, int>> _visible;
};

}  // namespace lexiLink
