/*
 * Collects the wheel's letters from a level's words and keeps which letter sits in which slot. The
 * constructor builds the letters once and starts the slot order at 0..n-1; a shuffle rewrites only
 * that order, so letter indices held by a running chain stay valid.
 */
#include "lexilink/LetterRing.h"

#include <algorithm>
#include <utility>

#include "lexilink/LetterMap.h"

namespace lexiLink {

namespace {
// Sign-extended low byte: the comparison the wheel makes between letters.
int letterKey(char32_t letter) {
    // Both casts are needed: 0xE9 and its sign-extended form 0xFFFFFFE9 each give -23.
    return static_cast<signed char>(static_cast<unsigned char>(letter & 0xFF));
}

}  // namespace

std::vector<std::u32string> LetterRing::buildLetters(const std::vector<std::u32string>& words) {
    std::vector<std::u32string> letters;
    for (const std::u32string& word : words) {
        // Each word may use every letter collected so far once, and only its surplus is added: ABA
        // then BOB gives A, B, A, O, B.
        std::vector<int> unused;
        for (const std::u32string& letter : letters) unused.push_back(letterKey(letter[0]));
        for (char32_t letter : word) {
            auto found = std::find(unused.begin(), unused.end(), letterKey(letter));
            if (found != unused.end()) {
                unused.erase(found);
            } else {
                letters.emplace_back(1, letter);
            }
        }
    }
    return letters;
}

float LetterRing::dotRadius(int letterCount) {
    if (letterCount <= 0) return 0;
    // One letter gives 50, six give 75 / 6 = 12.5.
    return (static_cast<float>(letterCount - 1) * 5 + 50) / static_cast<float>(letterCount);
}

LetterRing::LetterRing(const std::vector<std::u32string>& words) : _letters(buildLetters(words)) {
    for (int letter = 0; letter < size(); ++letter) _slotOrder.push_back(letter);
}

std::string LetterRing::shownLetter(int letter) const {
    if (letter < 0 || letter >= size()) return {};
    return Words::getLetterMapOnIndex(_letters[static_cast<std::size_t>(letter)], 0).second;
}

void LetterRing::shuffle(const RandomDraw& draw) {
    const int count = size();
    // Every shuffle starts from the letters' own order, so an arrangement depends only on the draws.
    for (int letter = 0; letter < count; ++letter) _slotOrder[static_cast<std::size_t>(letter)] = letter;
    for (int p = 0; p + 1 < count; ++p) {
        // The upper bound shrinks as p grows, which keeps p + d at most count - 1.
        const int d = drawInRange(draw, 0, count - 1 - p);
        if (d > 0) std::swap(_slotOrder[static_cast<std::size_t>(p)], _slotOrder[static_cast<std::size_t>(p + d)]);
    }
}

float LetterRing::slotAngle(int slot) const {
    if (size() == 0) return 0;
    return 360.0f / static_cast<float>(size()) * static_cast<float>(slot);
}

}  // namespace lexiLink
