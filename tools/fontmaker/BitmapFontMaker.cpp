/*
 * Turns a list of code points into a bitmap font held in memory: one atlas picture and the text
 * that says where each glyph lies in it. Glyphs are rendered and outlined first, because the
 * packer needs their final sizes. The packed places then serve twice, to copy the pictures into
 * the atlas and to write the char lines. Two index rules tie the steps together: places runs
 * parallel to glyphs, while itemGlyph leads from a packed rectangle back to its glyph.
 */
#include "fontmaker/BitmapFontMaker.h"

#include <sstream>

#include "common/RectPacker.h"

namespace tools {

namespace {

// A double quote inside the text would end the quoted value early, so it is replaced by a single
// quote.
std::string quoted(const std::string& text) {
    std::string out = "\"";
    for (char c : text) out += c == '"' ? '\'' : c;
    return out + "\"";
}

}  // namespace

// A code point that occurs twice in characters is drawn and listed twice, so the list should come
// without repeats.
std::optional<BitmapFontMaker::Font> BitmapFontMaker::make(const GlyphRasterizer& rasterizer,
                                                           const std::vector<char32_t>& characters,
                                                           const Options& options, std::string& error) {
    Font font;
    std::vector<GlyphRasterizer::Glyph> glyphs;
    for (char32_t code : characters) {
        std::optional<GlyphRasterizer::Glyph> glyph = rasterizer.render(code);
        if (glyph) {
            // The ring widens the glyph to the right and, with the taller line, to the top; the pen
            // moves on by the extra width so neighbouring rings only touch.
            glyph->image = GlyphOutline::outlined(glyph->image, options.outline, options.outlineColour);
            // Blank glyphs get the extra advance too, though their pictures stay empty, so a space
            // widens along with the letters.
            glyph->xAdvance += options.outline;
            glyphs.push_back(std::move(*glyph));
        } else {
            font.missing.push_back(code);
        }
    }
    if (glyphs.empty()) {
        error = "the font has none of the requested characters";
        return std::nullopt;
    }

    // Blank glyphs such as the space take no room in the atlas.
    std::vector<RectPacker::Item> items;
    // For the glyphs space, A, B this holds {1, 2}: rectangle 0 belongs to A and rectangle 1 to B.
    std::vector<size_t> itemGlyph;
    for (size_t i = 0; i < glyphs.size(); ++i) {
        if (glyphs[i].image.width() == 0 || glyphs[i].image.height() == 0) continue;
        items.push_back({glyphs[i].image.width(), glyphs[i].image.height(), 0, 0});
        itemGlyph.push_back(i);
    }
    // A set of blank glyphs alone is still a valid font; it gets a 1 x 1 page instead of a call to
    // the packer.
    std::optional<RectPacker::Page> page =
        items.empty() ? RectPacker::Page{1, 1} : RectPacker::pack(items, options.padding, options.maxSide);
    if (!page) {
        error = "the glyphs do not fit in " + std::to_string(options.maxSide) + " x " +
                std::to_string(options.maxSide) + " pixels";
        return std::nullopt;
    }
    // Blank glyphs keep the place 0,0, which does no harm as their char lines have no area.
    std::vector<std::pair<int, int>> places(glyphs.size(), {0, 0});
    font.atlas = RgbaImage(page->width, page->height);
    // This relies on items still being in the order they were pushed, since itemGlyph is matched
    // by index.
    for (size_t k = 0; k < items.size(); ++k) {
        places[itemGlyph[k]] = {items[k].x, items[k].y};
        font.atlas.blit(glyphs[itemGlyph[k]].image, items[k].x, items[k].y);
    }

    std::ostringstream out;
    out << "info face=" << quoted(rasterizer.familyName()) << " size=" << rasterizer.pixelSize()
        << " bold=0 italic=0 charset=\"\" unicode=1 stretchH=100 smooth=1 aa=1 padding=0,0,0,0 spacing="
        << options.padding << "," << options.padding << "\n";
    // The outline goes above and below the line, but only the part above moves the baseline: with
    // an outline of 2, height 40 and base 30 become 44 and 32.
    out << "common lineHeight=" << rasterizer.lineHeight() + 2 * options.outline
        << " base=" << rasterizer.base() + options.outline << " scaleW=" << page->width << " scaleH=" << page->height
        << " pages=1 packed=0\n";
    out << "page id=0 file=" << quoted(options.pageFileName) << "\n";
    out << "chars count=" << glyphs.size() << "\n";
    for (size_t i = 0; i < glyphs.size(); ++i) {
        const GlyphRasterizer::Glyph& glyph = glyphs[i];
        // The yoffset needs no correction for the outline, because the picture's top and the
        // line's top both rise by it: 30 - 20 = 10 without a ring, 32 - 22 = 10 with one of 2
        // pixels.
        out << "char id=" << static_cast<uint32_t>(glyph.code) << " x=" << places[i].first << " y=" << places[i].second
            << " width=" << glyph.image.width() << " height=" << glyph.image.height() << " xoffset=" << glyph.xOffset
            << " yoffset=" << glyph.yOffset << " xadvance=" << glyph.xAdvance << " page=0 chnl=15\n";
    }
    // The lines are collected first because their count has to be written ahead of them.
    std::vector<std::string> kernings;
    for (const GlyphRasterizer::Glyph& left : glyphs) {
        for (const GlyphRasterizer::Glyph& right : glyphs) {
            int amount = rasterizer.kerning(left.code, right.code);
            if (amount == 0) continue;
            kernings.push_back("kerning first=" + std::to_string(static_cast<uint32_t>(left.code)) +
                               " second=" + std::to_string(static_cast<uint32_t>(right.code)) +
                               " amount=" + std::to_string(amount) + "\n");
        }
    }
    if (!kernings.empty()) {
        out << "kernings count=" << kernings.size() << "\n";
        for (const std::string& line : kernings) out << line;
    }
    font.fnt = out.str();
    return font;
}

}  // namespace tools
