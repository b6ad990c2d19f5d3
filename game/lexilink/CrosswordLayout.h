#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "lexilink/LetterGrid.h"
#include "lexilink/Word.h"

namespace lexiLink {

// The crossword of a level: lays its words out on a sparse letter grid by a deterministic first-fit search
// (no backtracking, so the same words always give the same board) and derives the board's size and scale.
// Letters are compared by the low 8 bits of their code points (the Latin-1 byte of a shown letter); a letter
// whose low byte is 0xFF could not be told from an empty cell, and no shown letter has it.
class CrosswordLayout {
public:
    // Byte of a cell that holds no letter.
    static constexpr std::uint8_t EMPTY_CELL = 255;

    // Called once for every cell that receives its first letter: the play controller counts cells to uncover.
    using NewCellCallback = std::function<void()>;

    explicit CrosswordLayout(NewCellCallback onNewCell = nullptr);

    // Adds the words in the order given, each placed before the next one exists.
    void layOut(const std::vector<std::u32string>& words);

    // Places the word of `index`, given that the words before it have been handled. An index the layout does not
    // hold is ignored.
    void addWordToMatrix(int index);
    // True when `word` may lie at `position` in `direction` under the crossword rules.
    bool checkIfWordFitsPosition(const Words::Word& word, Words::Position position, Words::DIRECTION direction) const;
    // Records the placement of `word` as the word of `index` and writes its letters into the grid.
    void finalAddWordToMatrix(int index, const Words::Word& word, Words::Position position, Words::DIRECTION direction);
    // The letter byte at `position`, or EMPTY_CELL.
    int getCharByPosition(Words::Position position) const {
        return _letters.at(static_cast<int>(position.x), static_cast<int>(position.y));
    }

    // Marks a word found; an index the layout does not hold is ignored.
    void setAnswered(int index);

    const std::map<int, Words::Word>& getWords() const { return _words; }
    // Rows (y) to columns (x) to letter bytes; only cells of placed words have entries.
    const std::map<int, std::map<int, std::uint8_t>>& getMatrix() const { return _matrix; }
    Words::Position getBoardMin() const { return _boardMin; }
    Words::Position getBoardMax() const { return _boardMax; }

    // Board geometry: columns and rows of the bounding box, and the layer scale that fits it on screen.
    int getColumns() const;
    int getRows() const;
    float getScale() const;
    // The board position shown by the display cell (row 0 is the lowest row), and back.
    Words::Position getPositionOfCell(int row, int column) const;
    int getRowOfPosition(Words::Position position) const;
    int getColumnOfPosition(Words::Position position) const;

private:
    using CellIndex = std::unordered_map<std::uint64_t, std::vector<int>>;
    static std::uint64_t cellKey(Words::Position position);
    // The placed words starting on a cell in one direction, so a fit test looks only at its own cells.
    CellIndex& wordsStartingIn(Words::DIRECTION direction);
    const CellIndex& wordsStartingIn(Words::DIRECTION direction) const;
    void forgetPlacement(int index);

    // One letter of a placed word as the search for crossings reads it. The letters of the placed words are kept
    // by letter byte, each list in index order and along each word, so a new word's letter looks only at the
    // letters equal to it, in the order a scan of every placed word would meet them.
    struct Crossing {
        int index;
        Words::DIRECTION direction;
        Words::Position position;
        int along;
    };
    // The order of a list: by word index, then along the word.
    static bool comesBefore(const Crossing& first, const Crossing& second);
    // The list of one letter byte; null when no placed word holds it.
    const std::vector<Crossing>* findCrossings(std::uint8_t letter) const;
    // The same, made empty when missing.
    std::vector<Crossing>& crossingsOf(std::uint8_t letter);
    static std::uint8_t startFlag(Words::DIRECTION direction);
    LetterGrid& coverIn(Words::DIRECTION direction);
    void addCover(Words::DIRECTION direction, int x, int y, int change);

    NewCellCallback _onNewCell;
    std::map<int, Words::Word> _words;
    std::map<int, std::map<int, std::uint8_t>> _matrix;
    // The letters of `_matrix` again, for lookups that cost the same however large the board grows.
    LetterGrid _letters{EMPTY_CELL};
    CellIndex _horizontalStarts;
    CellIndex _verticalStarts;
    // Which directions have a word starting on a cell, so most cells skip the lookup in the index above.
    LetterGrid _startFlags{0};
    // How many placed words run through a cell in each direction.
    LetterGrid _horizontalCover{0};
    LetterGrid _verticalCover{0};
    std::vector<std::vector<Crossing>> _crossings;
    // Where each letter byte's list is in `_crossings`; -1 for none yet.
    std::array<std::int16_t, 256> _crossingList;
    Words::Position _boardMin;
    Words::Position _boardMax;
};

}  // namespace lexiLink
