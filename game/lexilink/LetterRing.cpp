#include "lexilink/LetterRing.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "lexilink/LetterMap.h"

namespace lexiLink {

namespace {
// Sign-extended low byte: the comparison the wheel makes between letters.
int letterKey(char32_t letter) {
    return static_cast<signed char>(static_cast<unsigned char>(letter & 0xFF));
}

constexpr float PI = 3.14159265358979f;
}  // namespace

std::vector<std::u32string> LetterRing::buildLetters(const std::vector<std::u32string>& words) {
    std::vector<std::u32string> letters;
    for (const std::u32string& word : words) {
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
    return (static_cast<float>(letterCount - 1) * 5 + 50) / static_cast<float>(letterCount);
}

LetterRing::LetterRing(const std::vector<std::u32string>& words) : _letters(buildLetters(words)) {
    for (int letter = 0; letter < size(); ++letter) _slotOrder.push_back(letter);
}

std::string LetterRing::shownLetter(int letter) const {
    if (letter < 0 || letter >= size()) return {};
    return Words::getLetterMapOnIndex(_letters[static_cast<std::size_t>(letter)], 0).second;
}

char32_t LetterRing::shownCode(int letter) const {
    const std::string shown = shownLetter(letter);
    if (shown.size() == 2) return static_cast<char32_t>(((shown[0] & 0x1F) << 6) | (shown[1] & 0x3F));
    // A raw byte above ASCII is no valid UTF-8 and drops out, as it does from the words.
    if (shown.size() == 1 && static_cast<unsigned char>(shown[0]) < 0x80) return static_cast<unsigned char>(shown[0]);
    return 0;
}

void LetterRing::shuffle(const RandomDraw& draw) {
    const int count = size();
    // Every shuffle starts from the letters' own order, so an arrangement depends only on the draws.
    for (int letter = 0; letter < count; ++letter) _slotOrder[static_cast<std::size_t>(letter)] = letter;
    for (int p = 0; p + 1 < count; ++p) {
        const int d = drawInRange(draw, 0, count - 1 - p);
        if (d > 0) std::swap(_slotOrder[static_cast<std::size_t>(p)], _slotOrder[static_cast<std::size_t>(p + d)]);
    }
}

int LetterRing::slotOf(int letter) const {
    const auto found = std::find(_slotOrder.begin(), _slotOrder.end(), letter);
    return found == _slotOrder.end() ? -1 : static_cast<int>(found - _slotOrder.begin());
}

float LetterRing::slotAngle(int slot) const {
    if (size() == 0) return 0;
    return 360.0f / static_cast<float>(size()) * static_cast<float>(slot);
}

LetterRing::Point LetterRing::letterOrigin(int letter, float holderScale) const {
    const float radians = slotAngle(slotOf(letter)) * PI / 180;
    // The holders turn clockwise, so with y up a positive angle goes below the centre.
    return {RADIUS * holderScale * std::cos(radians), -RADIUS * holderScale * std::sin(radians)};
}

LetterRing::Point LetterRing::letterCentre(int letter, float holderScale) const {
    const Point origin = letterOrigin(letter, holderScale);
    return {origin.x + CENTER_X * holderScale, origin.y};
}

bool LetterRing::isTouchOn(int letter, Point point, float holderScale) const {
    if (letter < 0 || letter >= size() || holderScale <= 0) return false;
    // The letter turns back by its holder's angle, so its space is the ring's, moved and scaled.
    const Point origin = letterOrigin(letter, holderScale);
    const float x = (point.x - origin.x) / holderScale;
    const float y = (point.y - origin.y) / holderScale;
    return x >= CENTER_X - TOUCH_HALF_SIDE && x <= CENTER_X + TOUCH_HALF_SIDE && y >= -TOUCH_HALF_SIDE &&
           y <= TOUCH_HALF_SIDE;
}

}  // namespace lexiLink
