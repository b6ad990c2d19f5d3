#pragma once

#include <string>

#include "engine/label/BMFont.h"

namespace engine {
class Label;
}

namespace lexiLink {

// The letters of the board and the wheel, in the challenge's bitmap font.
class LetterLabel {
public:
    // A new autoreleased label, left aligned without a width limit; it keeps its text even without the font.
    static engine::Label* create(const std::string& text);
    // The same in a font looked up beforehand: a board makes a label per cell and looks its font up once.
    static engine::Label* create(const engine::BMFont& font, const std::string& text);
    // The font for the current resolution, looked up each time; a missing font is logged once per process.
    static engine::BMFont font();
};

}  // namespace lexiLink
