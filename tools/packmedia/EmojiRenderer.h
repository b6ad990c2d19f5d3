#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/RgbaImage.h"

namespace packmedia {

// Draws emoji from a colour bitmap font (such as Noto Color Emoji) into square pictures. Sequences that the
// font joins into one glyph, such as the two regional indicators of a flag, are shaped with HarfBuzz.
class EmojiRenderer {
public:
    // Nothing, with a reason in `error`, when the font cannot be opened or has no bitmap strike.
    static std::unique_ptr<EmojiRenderer> open(const std::string& fontPath, std::string& error);
    ~EmojiRenderer();

    // The emoji fitted into a transparent `size` x `size` picture, centred; nothing, with the reason in
    // `error`, when the font lacks a code point or does not draw the sequence as one glyph.
    std::optional<tools::RgbaImage> render(const std::vector<char32_t>& codePoints, int size, std::string& error) const;

    // "U+1F1EF".
    static std::string codePointName(char32_t code);

private:
    struct Font;
    explicit EmojiRenderer(std::unique_ptr<Font> font);

    std::unique_ptr<Font> _font;
};

}  // namespace packmedia
