#pragma once

#include <string>
#include <vector>

#include "content/RandomDraw.h"

namespace lexiLink {

// The letters of the wheel and their slots on the ring. Letter j always keeps its index; shuffling moves it to
// another slot.
class LetterRing {
public:
    // Distance of a letter's origin from the ring's centre.
    static constexpr float RADIUS = 40;
    // Half the side of the square around a letter's centre that takes its touches.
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
    // The shown letter (UTF-8) on letter j's label.
    std::string shownLetter(int letter) const;

    // Fisher-Yates from the front over the letters in their own order 0..n-1; the ring keeps the arrangement.
    void shuffle(const RandomDraw& draw);
    // slotOrder()[i] is the letter in slot i; slot 0 is right of the centre and slots follow clockwise.
    const std::vector<int>& slotOrder() const { return _slotOrder; }
    // Clockwise angle, in degrees, of a slot's holder.
    float slotAngle(int slot) const;

private:
    std::vector<std::u32string> _letters;
    std::vector<int> _slotOrder;
};

}  // namespace lexiLink
