#pragma once

#include <string>

namespace engine {
class Label;
}

namespace lexiLink {

// The letters of the board and the wheel, in the challenge's bitmap font.
class LetterLabel {
public:
    // A new autoreleased label, left aligned without a width limit; it keeps its text even without the font.
    static engine::Label* create(const std::string& text);
    // The font file for the current resolution, looked up each time; a missing font is logged once per process.
    static std::string fontFile();
};

}  // namespace lexiLink
