/*
 * Builds a crossword board as the measure for the real layout. The constructor places the words in
 * the given order: each takes the first crossing with an earlier word that fits, and one without
 * such a crossing is tried below the board. The letters go into a map from cell to byte against
 * which later words are tested, so word order decides the board. x grows to the right and y falls
 * downwards.
 */
#pragma once

#include <algorithm>
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "lexilink/CrosswordLayout.h"

namespace testsupport {

// The crossword's first-fit rules written the plain way, every placed word scanned for every cell of every
// candidate. The layout's cell indexes must give the same board from it, placement for placement.
class ReferenceCrossword {
public:
    // Position of the first letter. DIRECTION_NONE remains for a word that was not placed, and
    // later words skip it.
    struct Placement {
        lexiLink::Words::DIRECTION direction = lexiLink::Words::DIRECTION_NONE;
        float x = 0;
        float y = 0;
        bool operator==(const Placement& other) const {
            return direction == other.direction && x == other.x && y == other.y;
        }
    };

    explicit ReferenceCrossword(const std::vector<std::u32string>& words) : _texts(words), _placed(words.size()) {
        for (int index = 0; index < static_cast<int>(words.size()); ++index) place(index);
    }

    const std::vector<Placement>& placements() const { return _placed; }
    int cells() const { return static_cast<int>(_grid.size()); }

    // Where the layout put each word, in the same form.
    static std::vector<Placement> placementsOf(const lexiLink::CrosswordLayout& layout) {
        std::vector<Placement> placements;
        for (const auto& [index, word] : layout.getWords()) {
            placements.push_back({word.direction, word.position.x, word.position.y});
        }
        return placements;
    }

private:
    using DIRECTION = lexiLink::Words::DIRECTION;
    static constexpr int EMPTY = lexiLink::CrosswordLayout::EMPTY_CELL;

    // Only the low byte counts, so U+0141 and A (0x41) are the same letter here.
    static std::uint8_t byteOf(char32_t letter) { return static_cast<std::uint8_t>(letter & 0xFF); }

    int at(float x, float y) const {
        auto found = _grid.find({static_cast<int>(x), static_cast<int>(y)});
        return found == _grid.end() ? EMPTY : found->second;
    }

    void place(int index) {
        const std::u32string& word = _texts[index];
        if (index == 0) return commit(index, 0, 0, lexiLink::Words::DIRECTION_HORIZONTAL);
        // The first fit wins, so the nesting is part of the rule: the word's own letters, then the
        // earlier words in order, then their letters. Swapping the loops could give another board.
        for (std::size_t i = 0; i < word.size(); ++i) {
            for (int earlier = 0; earlier < index; ++earlier) {
                const Placement& crossed = _placed[earlier];
                if (crossed.direction == lexiLink::Words::DIRECTION_NONE) continue;
                for (std::size_t k = 0; k < _texts[earlier].size(); ++k) {
                    if (byteOf(_texts[earlier][k]) != byteOf(word[i])) continue;
                    const bool acrossHorizontal = crossed.direction == lexiLink::Words::DIRECTION_HORIZONTAL;
                    // Puts letter i of the word on letter k of the crossed one. SAL over a
                    // horizontal CASA at (0, 0) with i = 1 and k = 3 starts at (3, 1), so its A
                    // falls on (3, 0).
                    const float x = acrossHorizontal ? crossed.x + k : crossed.x - i;
                    const float y = acrossHorizontal ? crossed.y + i : crossed.y - k;
                    const DIRECTION direction =
                        acrossHorizontal ? lexiLink::Words::DIRECTION_VERTICAL : lexiLink::Words::DIRECTION_HORIZONTAL;
                    if (fits(word, x, y, direction)) return commit(index, x, y, direction);
                }
            }
        }
        // One row stays empty between the lowest letters and this new row.
        if (fits(word, _minX, _minY - 2, lexiLink::Words::DIRECTION_HORIZONTAL)) {
            commit(index, _minX, _minY - 2, lexiLink::Words::DIRECTION_HORIZONTAL);
        }
    }

    bool fits(const std::u32string& word, float x, float y, DIRECTION direction) const {
        const bool horizontal = direction == lexiLink::Words::DIRECTION_HORIZONTAL;
        std::size_t crossings = 0;
        for (std::size_t t = 0; t < word.size(); ++t) {
            const float cx = horizontal ? x + t : x;
            const float cy = horizontal ? y : y - t;
            const int held = at(cx, cy);
            if (held != EMPTY) {
                // A held cell must have the same byte, and a word lying wholly on held cells is
                // refused. Side neighbours are checked for new cells only, since at a crossing
                // they belong to the crossed word.
                if (held != byteOf(word[t]) || ++crossings == word.size()) return false;
            } else if (horizontal ? at(cx, cy + 1) != EMPTY || at(cx, cy - 1) != EMPTY
                                  : at(cx - 1, cy) != EMPTY || at(cx + 1, cy) != EMPTY) {
                return false;
            }
            // The cells before the first and after the last letter must be empty, or the word
            // would run on into another one.
            if (t == 0 && (horizontal ? at(cx - 1, cy) : at(cx, cy + 1)) != EMPTY) return false;
            if (t + 1 == word.size() && (horizontal ? at(cx + 1, cy) : at(cx, cy - 1)) != EMPTY) return false;
            // Refuses to cover another word of the same direction: with SA placed, CASA may not
            // lie over it from t = 2, where 2 letters remain. The same text is let through.
            for (std::size_t other = 0; other < _placed.size(); ++other) {
                const Placement& placed = _placed[other];
                if (placed.direction == direction && placed.x == cx && placed.y == cy && _texts[other] != word &&
                    _texts[other].size() <= word.size() - t) {
                    return false;
                }
            }
        }
        return true;
    }

    void commit(int index, float x, float y, DIRECTION direction) {
        const std::u32string& word = _texts[index];
        const bool horizontal = direction == lexiLink::Words::DIRECTION_HORIZONTAL;
        _minX = std::min(_minX, x);
        _minY = std::min(_minY, y);
        // A vertical word reaches down from y: three letters starting at 0 end at -2.
        if (!horizontal) _minY = std::min(_minY, y - (static_cast<float>(word.size()) - 1));
        _placed[index] = {direction, x, y};
        for (std::size_t t = 0; t < word.size(); ++t) {
            const float cx = horizontal ? x + t : x;
            const float cy = horizontal ? y : y - t;
            // At a crossing the cell keeps its entry, so cells() counts it once.
            _grid.emplace(std::make_pair(static_cast<int>(cx), static_cast<int>(cy)), byteOf(word[t]));
        }
    }

    std::vector<std::u32string> _texts;
    std::vector<Placement> _placed;
    std::map<std::pair<int, int>, std::uint8_t> _grid;
    float _minX = 0;
    float _minY = 0;
};

}  // namespace testsupport
