/*
 * Keeps the letters of one drag as ring indices in the order they were touched. A successful begin
 * opens the chain, move appends to it, and end turns it into text and empties it.
 */
#include "lexilink/LetterChain.h"

#include <algorithm>

namespace lexiLink {

LetterChain::LetterChain(const LetterRing& ring) : _ring(ring) {}

bool LetterChain::begin(LetterRing::Point point) {
    _selection.clear();
    // The holders only start growing once a letter is chosen, so the first touch meets them at rest.
    const std::optional<int> letter = _ring.letterAt(point, 1, [](int) { return false; });
    if (!letter) return false;
    _selection.push_back(*letter);
    return true;
}

std::optional<int> LetterChain::move(LetterRing::Point point) {
    // A drag that began off the letters stays without a chain, even when it later crosses one.
    if (_selection.empty()) return std::nullopt;
    const std::optional<int> letter =
        _ring.letterAt(point, holderScale(), [this](int candidate) { return isChained(candidate); });
    if (letter) _selection.push_back(*letter);
    return letter;
}

std::u32string LetterChain::end() {
    std::u32string word;
    for (int letter : _selection) {
        // A code of 0 means the letter has no shown form, so it is left out of the word.
        if (const char32_t code = _ring.shownCode(letter)) word += code;
    }
    _selection.clear();
    return word;
}

std::string LetterChain::answerText() const {
    std::string text;
    for (int letter : _selection) text += _ring.shownLetter(letter);
    return text;
}

float LetterChain::holderScale() const {
    // The scale follows from the selection, so hit tests switch to the grown size right after the
    // first letter.
    return !_selection.empty() && _ring.size() >= LetterRing::GROWING_RING_LETTERS ? LetterRing::GROWN_SCALE : 1;
}

bool LetterChain::isChained(int letter) const {
    return std::find(_selection.begin(), _selection.end(), letter) != _selection.end();
}

}  // namespace lexiLink
