/*
 * Turns a sequence of code points into one square RGBA picture with FreeType and HarfBuzz. open()
 * does the setup that can fail: it loads the face, picks a bitmap strike and builds the shaper on
 * that same face. render() then shapes the sequence down to one glyph, loads its bitmap, converts
 * the colours, and scales and centres the result. Although render() is const, it loads glyphs into
 * the slot of the shared face, so calls on one renderer must not overlap.
 */
#include "packmedia/EmojiRenderer.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include <hb-ft.h>
#include <hb.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace packmedia {

struct EmojiRenderer::Font {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    hb_font_t* shaper = nullptr;
    // The order matters: the shaper holds a reference to the face, and FT_Done_FreeType destroys
    // faces still open in its library, so the face has to go before it. The null checks let a
    // half-built Font from a failed open() be released the same way.
    ~Font() {
        if (shaper) hb_font_destroy(shaper);
        if (face) FT_Done_Face(face);
        if (library) FT_Done_FreeType(library);
    }
};

EmojiRenderer::EmojiRenderer(std::unique_ptr<Font> font) : _font(std::move(font)) {}

// Defined here because the header only declares Font, and unique_ptr needs the complete type to
// delete it.
EmojiRenderer::~EmojiRenderer() = default;

std::unique_ptr<EmojiRenderer> EmojiRenderer::open(const std::string& fontPath, std::string& error) {
    auto font = std::make_unique<Font>();
    if (FT_Init_FreeType(&font->library)) {
        error = "cannot start FreeType";
        return nullptr;
    }
    if (FT_New_Face(font->library, fontPath.c_str(), 0, &font->face)) {
        error = "cannot open font " + fontPath;
        return nullptr;
    }
    // Colour bitmap fonts come in fixed strikes; the largest gives the sharpest picture.
    if (!FT_HAS_COLOR(font->face) || font->face->num_fixed_sizes == 0) {
        error = "font " + fontPath + " has no colour bitmaps";
        return nullptr;
    }
    int largest = 0;
    // Strike 0 is the starting choice, which exists because an empty list was turned down above.
    // On equal heights the earlier strike stays.
    for (int i = 1; i < font->face->num_fixed_sizes; ++i) {
        if (font->face->available_sizes[i].height > font->face->available_sizes[largest].height) largest = i;
    }
    if (FT_Select_Size(font->face, largest)) {
        error = "cannot select the bitmap strike of " + fontPath;
        return nullptr;
    }
    // Built after the strike is selected, because HarfBuzz takes its scale from the size the face
    // has at this moment.
    font->shaper = hb_ft_font_create_referenced(font->face);
    return std::unique_ptr<EmojiRenderer>(new EmojiRenderer(std::move(font)));
}

std::string EmojiRenderer::codePointName(char32_t code) {
    char text[16];
    // Pads to four digits and lets longer values grow: 0x41 becomes "U+0041", 0x1F34E becomes
    // "U+1F34E".
    std::snprintf(text, sizeof text, "U+%04X", static_cast<unsigned>(code));
    return text;
}

std::optional<tools::RgbaImage> EmojiRenderer::render(const std::vector<char32_t>& codePoints, int size,
                                                      std::string& error) const {
    FT_Face face = _font->face;
    std::string sequence;
    for (char32_t code : codePoints) {
        sequence += (sequence.empty() ? "" : " ") + codePointName(code);
        // Checked before shaping so that the message can name the exact code point; afterwards
        // only a glyph index would be left.
        if (FT_Get_Char_Index(face, code) == 0) {
            error = "the font has no glyph for " + codePointName(code);
            return std::nullopt;
        }
    }
    hb_buffer_t* buffer = hb_buffer_create();
    hb_buffer_add_utf32(buffer, reinterpret_cast<const uint32_t*>(codePoints.data()),
                        static_cast<int>(codePoints.size()), 0, -1);
    hb_buffer_guess_segment_properties(buffer);
    hb_shape(_font->shaper, buffer, nullptr, 0);
    unsigned glyphCount = 0;
    const hb_glyph_info_t* glyphs = hb_buffer_get_glyph_infos(buffer, &glyphCount);
    // After shaping, the codepoint field holds a glyph index, with 0 for a missing glyph. It is
    // copied out now because the array belongs to the buffer destroyed next.
    const unsigned glyph = glyphCount == 1 ? glyphs[0].codepoint : 0;
    hb_buffer_destroy(buffer);
    if (glyphCount != 1 || glyph == 0) {
        error = "the font does not draw " + sequence + " as one emoji";
        return std::nullopt;
    }
    if (FT_Load_Glyph(face, glyph, FT_LOAD_COLOR) || face->glyph->bitmap.pixel_mode != FT_PIXEL_MODE_BGRA) {
        error = "the font has no colour bitmap for " + sequence;
        return std::nullopt;
    }
    // FreeType hands out premultiplied BGRA.
    const FT_Bitmap& bitmap = face->glyph->bitmap;
    tools::RgbaImage drawn(static_cast<int>(bitmap.width), static_cast<int>(bitmap.rows));
    for (unsigned row = 0; row < bitmap.rows; ++row) {
        // Rows are pitch bytes apart, which can differ from width * 4; the signed cast also keeps
        // a negative pitch correct.
        const unsigned char* source = bitmap.buffer + static_cast<std::ptrdiff_t>(row) * bitmap.pitch;
        for (unsigned column = 0; column < bitmap.width; ++column) {
            const unsigned char* bgra = source + column * 4;
            uint8_t* pixel = drawn.pixelAt(static_cast<int>(column), static_cast<int>(row));
            const unsigned alpha = bgra[3];
            for (int channel = 0; channel < 3; ++channel) {
                // Divides the alpha back out, rounding to nearest: a stored 64 at alpha 128 gives
                // (64 * 255 + 64) / 128 = 128. The index 2 - channel swaps BGR to RGB, and alpha 0
                // is split off to avoid dividing by zero.
                pixel[channel] =
                    alpha ? static_cast<uint8_t>(std::min(255u, (bgra[2 - channel] * 255u + alpha / 2) / alpha)) : 0;
            }
            pixel[3] = static_cast<uint8_t>(alpha);
        }
    }
    // The longer side is made to fill the square. A 136 x 128 bitmap at size 128 becomes 128 x 120
    // and is placed at (0, 4); the lower bound of 1 stops a very thin bitmap from rounding away to
    // nothing.
    const double fit = static_cast<double>(size) / std::max(drawn.width(), drawn.height());
    const int width = std::max(1, static_cast<int>(std::lround(drawn.width() * fit)));
    const int height = std::max(1, static_cast<int>(std::lround(drawn.height() * fit)));
    tools::RgbaImage picture(size, size);
    picture.blit(drawn.scaled(width, height), (size - width) / 2, (size - height) / 2);
    return picture;
}

}  // namespace packmedia
