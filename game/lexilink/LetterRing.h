#pragma once

#include <optional>
#include <string>
#include <vector>

#include "content/RandomDraw.h"

namespace lexiLink {

// The letters of the wheel and where they sit, in the ring layer's own coordinates (y up, origin at the ring's
// centre). Letter j always keeps its index; shuffling moves it to another slot.
class LetterRing {
public:
    struct Point {
        float x = 0;
        float y = 0;
    };

    // Distance of a letter's origin from the ring's centre.
    static constexpr float RADIUS = 40;
    // x of a letter's centre in its own space, and half the side of the square that takes its touches.
    static constexpr float CENTER_X = 2.5f;
    static constexpr float TOUCH_HALF_SIDE = 15;
    // From this many letters the holders grow while a drag runs, to this scale.
    static constexpr int GROWING_RING_LETTERS = 6;
    static constexpr float GROWN_SCALE = 1.2f;

    // The fewest letters that spell every word, in first-needed order; letters compare by their low byte.
    static std::vector<std::u32string> buildLetters(const std::vector<std::u32string>& words);
    // Radius of a selected letter's dot on a ring of `letterCount` letters.
    static float dotRadius(int letterCount);

    explicit LetterRing(const std::vector<std::u32string>& words);

    const std::vector<std::u32string>& getLetters() const { return _letters; }
    int size() const { return static_cast<int>(_letters.size()); }
    // The shown letter (UTF-8) on letter j's label, and its code point.
    std::string shownLetter(int letter) const;
    char32_t shownCode(int letter) const;

    // Fisher-Yates from the front over the letters in their own order 0..n-1; the ring keeps the arrangement.
    void shuffle(const RandomDraw& draw);
    // slotOrder()[i] is the letter in slot i; slot 0 is right of the centre and slots follow clockwise.
    const std::vector<int>& slotOrder() const { return _slotOrder; }
    int slotOf(int letter) const;
    // Clockwise angle, in degrees, of a slot's holder.
    float slotAngle(int slot) const;
    // Origin of letter j's layer with the holders at `holderScale`.
    Point letterOrigin(int letter, float holderScale = 1) const;
    // Centre of letter j's touch square, where a finger aims.
    Point letterCentre(int letter, float holderScale = 1) const;
    // True when `point` lies in letter j's touch square (borders included).
    bool isTouchOn(int letter, Point point, float holderScale = 1) const;
    // The first letter, by letter index, whose square holds `point` and that `skip` does not reject.
    template <class Skip>
    std::optional<int> letterAt(Point point, float holderScale, Skip skip) const {
        for (int letter = 0; letter < size(); ++letter) {
            if (!skip(letter) && isTouchOn(letter, point, holderScale)) return letter;
        }
        return std::nullopt;
    }

private:
    std::vector<std::u32string> _letters;
    std::vector<int> _slotOrder;
};

}  // namespace lexiLink
