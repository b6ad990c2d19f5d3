/*
 * Builds a crossword by placing words one at a time on a grid where y falls as a vertical word
 * runs on. layOut registers each word and addWordToMatrix looks for a crossing with the words
 * already placed, asking checkIfWordFitsPosition about each candidate and passing the first that
 * fits to finalAddWordToMatrix. That last step updates the letters, the crossing lists, the start
 * index, the cover counts and the board bounds, which the next word's search and the geometry
 * getters read. The order of the words therefore decides the board.
 */
#include "lexilink/CrosswordLayout.h"

#include <algorithm>
#include <utility>

namespace lexiLink {

namespace {
// Letters that differ only above the low byte compare equal: U+0141 and U+0041 both give 0x41.
std::uint8_t letterByte(char32_t letter) {
    return static_cast<std::uint8_t>(letter & 0xFF);
}

// Distinct letters a language's levels use, and how often one letter comes in a level's words.
constexpr std::size_t ALPHABET = 32;
constexpr std::size_t LETTERS_OF_A_LEVEL = 8;

// One step along a word.
Words::Position step(Words::Position position, Words::DIRECTION direction, float count = 1) {
    // Any direction other than horizontal steps downwards, so the third letter of a vertical word
    // starting at (2, 1) is at (2, -1).
    if (direction == Words::DIRECTION_HORIZONTAL) return {position.x + count, position.y};
    return {position.x, position.y - count};
}
}  // namespace

CrosswordLayout::CrosswordLayout(NewCellCallback onNewCell) : _onNewCell(std::move(onNewCell)) {
    _crossingList.fill(-1);
    _crossings.reserve(ALPHABET);
}

void CrosswordLayout::layOut(const std::vector<std::u32string>& words) {
    for (const std::u32string& text : words) {
        // Numbering goes on from the words already held, so a second call adds to the same board
        // instead of starting a new one.
        const int index = static_cast<int>(_words.size());
        Words::Word word;
        word.text = text;
        _words[index] = word;
        addWordToMatrix(index);
    }
}

void CrosswordLayout::addWordToMatrix(int index) {
    const auto found = _words.find(index);
    if (found == _words.end()) return;
    const Words::Word word = found->second;
    if (index == 0) {
        finalAddWordToMatrix(index, word, {0, 0}, Words::DIRECTION_HORIZONTAL);
        return;
    }
    // First letters of the new word are preferred as crossing points, and among them lower-indexed words.
    for (std::size_t i = 0; i < word.text.size(); ++i) {
        const std::vector<Crossing>* crossings = findCrossings(letterByte(word.text[i]));
        if (crossings == nullptr) continue;
        for (const Crossing& crossed : *crossings) {
            // The list is sorted by word index, so from here on it holds only this word itself or
            // later ones. This matters when a word that is already placed is handled again.
            if (crossed.index >= index) break;
            const float along = static_cast<float>(crossed.along);
            const float back = static_cast<float>(i);
            const bool acrossHorizontal = crossed.direction == Words::DIRECTION_HORIZONTAL;
            // The start is moved back from the shared cell by the letter's place in the new word.
            // Crossing the third letter of a horizontal word at (0, 0) with the new word's second
            // letter gives the start (2, 1), and one step down the word reaches (2, 0).
            const Words::Position candidate =
                acrossHorizontal ? Words::Position{crossed.position.x + along, crossed.position.y + back}
                                 : Words::Position{crossed.position.x - back, crossed.position.y - along};
            const Words::DIRECTION direction =
                acrossHorizontal ? Words::DIRECTION_VERTICAL : Words::DIRECTION_HORIZONTAL;
            // A word already running that way through the crossing cell rules it out: a new word there would
            // swallow it, end inside it or start inside it.
            const int crossingX = static_cast<int>(crossed.position.x + (acrossHorizontal ? along : 0));
            const int crossingY = static_cast<int>(crossed.position.y - (acrossHorizontal ? 0 : along));
            if (coverIn(direction).at(crossingX, crossingY) != 0) continue;
            if (checkIfWordFitsPosition(word, candidate, direction)) {
                // The return has to follow at once: placing the word inserts into the crossing
                // lists, which can invalidate the list and the iterator this loop is using.
                finalAddWordToMatrix(index, word, candidate, direction);
                return;
            }
        }
    }
    // No crossing fits: the leftmost column, leaving one empty row under the lowest one.
    const Words::Position fallback{_boardMin.x, _boardMin.y - 2};
    if (checkIfWordFitsPosition(word, fallback, Words::DIRECTION_HORIZONTAL)) {
        finalAddWordToMatrix(index, word, fallback, Words::DIRECTION_HORIZONTAL);
    }
}

// Walks the word's cells once and rejects it at the first broken rule; nothing is written, so a
// candidate can be tested freely. Cells that already hold the right letter count as crossings, and
// the cells just before and after the word must be empty, or it would read as part of a longer
// one.
bool CrosswordLayout::checkIfWordFitsPosition(const Words::Word& word, Words::Position position,
                                              Words::DIRECTION direction) const {
    const std::size_t length = word.text.size();
    const bool horizontal = direction == Words::DIRECTION_HORIZONTAL;
    const auto isEmpty = [this](float x, float y) { return getCharByPosition({x, y}) == EMPTY_CELL; };
    std::size_t crossings = 0;
    Words::Position cell = position;
    for (std::size_t t = 0; t < length; ++t, cell = step(cell, direction)) {
        const int held = getCharByPosition(cell);
        const bool crossing = held != EMPTY_CELL;
        if (crossing) {
            if (held != letterByte(word.text[t])) return false;
            // A word lying wholly on existing letters adds nothing to the board.
            if (++crossings == length) return false;
        }
        if (t == 0) {
            const bool clearBefore = horizontal ? isEmpty(cell.x - 1, cell.y) : isEmpty(cell.x, cell.y + 1);
            if (!clearBefore) return false;
        }
        // Only a newly filled cell needs empty sides. At a crossing the neighbours belong to the
        // word being crossed and are expected to hold letters.
        if (!crossing) {
            const bool clearSides = horizontal ? isEmpty(cell.x, cell.y + 1) && isEmpty(cell.x, cell.y - 1)
                                               : isEmpty(cell.x - 1, cell.y) && isEmpty(cell.x + 1, cell.y);
            if (!clearSides) return false;
        }
        if (t == length - 1) {
            const bool clearAfter = horizontal ? isEmpty(cell.x + 1, cell.y) : isEmpty(cell.x, cell.y - 1);
            if (!clearAfter) return false;
        }
        // The new word must not swallow a shorter placed word that starts here in the same direction.
        const std::size_t remaining = length - t;
        // The flag is only a quick filter. forgetPlacement leaves it set, so the index below has
        // the final say on whether a word still starts here.
        if ((_startFlags.at(static_cast<int>(cell.x), static_cast<int>(cell.y)) & startFlag(direction)) == 0) continue;
        const CellIndex& starts = wordsStartingIn(direction);
        const auto startingHere = starts.find(cellKey(cell));
        if (startingHere == starts.end()) continue;
        for (int placedIndex : startingHere->second) {
            const Words::Word& placed = _words.at(placedIndex);
            // At the third letter of a six-letter word 4 letters remain, so a different word of up
            // to 4 letters starting here in the same direction rules the place out.
            if (placed.text != word.text && placed.text.size() <= remaining) return false;
        }
    }
    return true;
}

void CrosswordLayout::finalAddWordToMatrix(int index, const Words::Word& word, Words::Position position,
                                           Words::DIRECTION direction) {
    _boardMin.x = std::min(_boardMin.x, position.x);
    _boardMin.y = std::min(_boardMin.y, position.y);
    _boardMax.y = std::max(_boardMax.y, position.y);

    // This must come before the entry is overwritten, because it reads the old text, position and
    // direction to find what to remove.
    forgetPlacement(index);
    Words::Word& placed = _words[index];
    placed = word;
    placed.direction = direction;
    placed.position = position;
    if (direction != Words::DIRECTION_NONE) {
        wordsStartingIn(direction)[cellKey(position)].push_back(index);
        const int x = static_cast<int>(position.x);
        const int y = static_cast<int>(position.y);
        _startFlags.set(x, y, static_cast<std::uint8_t>(_startFlags.at(x, y) | startFlag(direction)));
        for (std::size_t t = 0; t < word.text.size(); ++t) {
            std::vector<Crossing>& crossings = crossingsOf(letterByte(word.text[t]));
            const Crossing crossing{index, direction, position, static_cast<int>(t)};
            // Inserting in sorted order keeps the preference for lower-indexed words, and the
            // early break in addWordToMatrix, valid even when words are placed out of order.
            const auto later = std::upper_bound(crossings.begin(), crossings.end(), crossing, comesBefore);
            crossings.insert(later, crossing);
        }
    }

    const std::size_t length = word.text.size();
    for (std::size_t t = 0; t < length; ++t) {
        const Words::Position cell = step(position, direction, static_cast<float>(t));
        auto& row = _matrix[static_cast<int>(cell.y)];
        // A crossing keeps the letter already there and is not counted again.
        const int x = static_cast<int>(cell.x);
        const int y = static_cast<int>(cell.y);
        // Cover is counted before the check for an existing letter, as a crossing cell leaves the
        // loop there and would otherwise miss the count for this direction.
        if (direction != Words::DIRECTION_NONE) addCover(direction, x, y, 1);
        if (!row.emplace(static_cast<int>(cell.x), letterByte(word.text[t])).second) continue;
        _letters.set(x, y, letterByte(word.text[t]));
        if (_onNewCell) _onNewCell();
    }

    const float last = static_cast<float>(length) - 1;
    if (direction == Words::DIRECTION_HORIZONTAL) {
        _boardMax.x = std::max(_boardMax.x, position.x + last);
    } else {
        _boardMin.y = std::min(_boardMin.y, position.y - last);
    }
}

// Packs a cell into one key, column in the high half and row in the low half. Going through signed
// and then unsigned 32-bit values keeps negative coordinates distinct and stops a negative row
// from spreading its sign bits over the column.
std::uint64_t CrosswordLayout::cellKey(Words::Position position) {
    const auto column = static_cast<std::uint32_t>(static_cast<std::int32_t>(position.x));
    const auto row = static_cast<std::uint32_t>(static_cast<std::int32_t>(position.y));
    return static_cast<std::uint64_t>(column) << 32 | row;
}

CrosswordLayout::CellIndex& CrosswordLayout::wordsStartingIn(Words::DIRECTION direction) {
    return direction == Words::DIRECTION_HORIZONTAL ? _horizontalStarts : _verticalStarts;
}

const CrosswordLayout::CellIndex& CrosswordLayout::wordsStartingIn(Words::DIRECTION direction) const {
    return direction == Words::DIRECTION_HORIZONTAL ? _horizontalStarts : _verticalStarts;
}

// Takes a placed word out of the start index, the crossing lists and the cover counts; a word
// without a direction was never entered there. A repeated letter is harmless, since the first pass
// over its list removes all entries of the word.
void CrosswordLayout::forgetPlacement(int index) {
    const auto found = _words.find(index);
    if (found == _words.end() || found->second.direction == Words::DIRECTION_NONE) return;
    std::vector<int>& starting = wordsStartingIn(found->second.direction)[cellKey(found->second.position)];
    starting.erase(std::remove(starting.begin(), starting.end(), index), starting.end());
    const Words::Word& old = found->second;
    for (char32_t letter : old.text) {
        std::vector<Crossing>& crossings = crossingsOf(letterByte(letter));
        crossings.erase(std::remove_if(crossings.begin(), crossings.end(),
                                       [index](const Crossing& crossing) { return crossing.index == index; }),
                        crossings.end());
    }
    for (std::size_t t = 0; t < old.text.size(); ++t) {
        const Words::Position cell = step(old.position, old.direction, static_cast<float>(t));
        addCover(old.direction, static_cast<int>(cell.x), static_cast<int>(cell.y), -1);
    }
}

LetterGrid& CrosswordLayout::coverIn(Words::DIRECTION direction) {
    return direction == Words::DIRECTION_HORIZONTAL ? _horizontalCover : _verticalCover;
}

void CrosswordLayout::addCover(Words::DIRECTION direction, int x, int y, int change) {
    LetterGrid& cover = coverIn(direction);
    const int count = cover.at(x, y);
    // A count that reached the top stays there: the cell then counts as covered for good.
    if (count == 255) return;
    cover.set(x, y, static_cast<std::uint8_t>(std::max(0, count + change)));
}

bool CrosswordLayout::comesBefore(const Crossing& first, const Crossing& second) {
    return first.index != second.index ? first.index < second.index : first.along < second.along;
}

const std::vector<CrosswordLayout::Crossing>* CrosswordLayout::findCrossings(std::uint8_t letter) const {
    const std::int16_t list = _crossingList[letter];
    return list < 0 ? nullptr : &_crossings[static_cast<std::size_t>(list)];
}

// The returned reference lasts only until another letter gets its first list, as growing
// `_crossings` may move the lists. The position is recorded before the list is added, while the
// size still equals the new list's index.
std::vector<CrosswordLayout::Crossing>& CrosswordLayout::crossingsOf(std::uint8_t letter) {
    if (_crossingList[letter] < 0) {
        _crossingList[letter] = static_cast<std::int16_t>(_crossings.size());
        // Room for the few times a letter comes in a real level, so a small board grows no list.
        _crossings.emplace_back().reserve(LETTERS_OF_A_LEVEL);
    }
    return _crossings[static_cast<std::size_t>(_crossingList[letter])];
}

std::uint8_t CrosswordLayout::startFlag(Words::DIRECTION direction) {
    // Each direction has its own bit, so a cell where both a horizontal and a vertical word start
    // holds 3.
    return direction == Words::DIRECTION_HORIZONTAL ? 1 : 2;
}

void CrosswordLayout::setAnswered(int index) {
    const auto found = _words.find(index);
    if (found != _words.end()) found->second.answered = true;
}

int CrosswordLayout::getColumns() const {
    // Both edges belong to the board, hence the one added: from -2 to 3 there are 6 columns.
    return static_cast<int>(_boardMax.x - _boardMin.x) + 1;
}

int CrosswordLayout::getRows() const {
    return static_cast<int>(_boardMax.y - _boardMin.y) + 1;
}

float CrosswordLayout::getScale() const {
    const float largest = static_cast<float>(std::max(getColumns(), getRows()));
    // The longer side decides: 10 cells give 105 / 10 * 0.048 = 0.504, while 5 cells give 1.008
    // and are capped at 1.
    return std::min(105.0f / largest * 0.048f, 1.0f);
}

Words::Position CrosswordLayout::getPositionOfCell(int row, int column) const {
    // With the board's minimum at (-1, -3), row 2 and column 4 give (3, -1); the two getters below
    // subtract the same minimum to get back.
    return {_boardMin.x + static_cast<float>(column), _boardMin.y + static_cast<float>(row)};
}

int CrosswordLayout::getRowOfPosition(Words::Position position) const {
    return static_cast<int>(position.y - _boardMin.y);
}

int CrosswordLayout::getColumnOfPosition(Words::Position position) const {
    return static_cast<int>(position.x - _boardMin.x);
}

}  // namespace lexiLink
