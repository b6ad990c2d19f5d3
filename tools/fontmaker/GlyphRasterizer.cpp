/*
 * Wraps one FreeType face and turns its glyphs into RgbaImage pictures with pixel metrics. open
 * sets up library, face and size in that order, and an object exists only once all three have
 * succeeded, so the other methods use the face without checking it. FreeType reports metrics in
 * 26.6 fixed point, 64 units to the pixel, which are converted to whole pixels here. render loads
 * into the face's single glyph slot, so despite being const it must not run on the same object
 * from several threads at once.
 */
#include "fontmaker/GlyphRasterizer.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cmath>

namespace tools {

struct GlyphRasterizer::Face {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    int pixelSize = 0;
    // The face goes before the library it was created from. The null checks cover an open that
    // stopped halfway.
    ~Face() {
        if (face) FT_Done_Face(face);
        if (library) FT_Done_FreeType(library);
    }
};

namespace {

int roundUp26Dot6(FT_Pos value) {
    return static_cast<int>((value + 63) >> 6);
}

}  // namespace

GlyphRasterizer::GlyphRasterizer(std::unique_ptr<Face> face) : _face(std::move(face)) {}

// Defined here because the header only declares Face, and unique_ptr needs the complete type to
// delete it.
GlyphRasterizer::~GlyphRasterizer() = default;

std::unique_ptr<GlyphRasterizer> GlyphRasterizer::open(const std::string& fontPath, int pixelSize, std::string& error) {
    auto face = std::make_unique<Face>();
    // FreeType calls return 0 on success. On each early return below, the unique_ptr releases
    // whatever has been created so far.
    if (FT_Init_FreeType(&face->library)) {
        error = "cannot start FreeType";
        return nullptr;
    }
    if (FT_New_Face(face->library, fontPath.c_str(), 0, &face->face)) {
        error = "cannot open font " + fontPath;
        return nullptr;
    }
    // A width of 0 means the same as the height. Faces holding only fixed-size bitmaps are
    // refused, as they cannot be scaled to the size asked for.
    if (!FT_IS_SCALABLE(face->face) || FT_Set_Pixel_Sizes(face->face, 0, static_cast<FT_UInt>(pixelSize))) {
        error = "font " + fontPath + " cannot be drawn at " + std::to_string(pixelSize) + " pixels";
        return nullptr;
    }
    face->pixelSize = pixelSize;
    // The constructor is private, so std::make_unique could not call it.
    return std::unique_ptr<GlyphRasterizer>(new GlyphRasterizer(std::move(face)));
}

std::string GlyphRasterizer::familyName() const {
    // FreeType may leave the name null, which std::string must not be built from.
    return _face->face->family_name ? _face->face->family_name : "";
}

int GlyphRasterizer::pixelSize() const {
    return _face->pixelSize;
}

int GlyphRasterizer::lineHeight() const {
    return roundUp26Dot6(_face->face->size->metrics.height);
}

int GlyphRasterizer::base() const {
    return roundUp26Dot6(_face->face->size->metrics.ascender);
}

std::optional<GlyphRasterizer::Glyph> GlyphRasterizer::render(char32_t code) const {
    FT_Face face = _face->face;
    FT_UInt index = FT_Get_Char_Index(face, code);
    // Index 0 is the face's placeholder for missing characters; drawing it would hide the gap from
    // the caller.
    if (index == 0 || FT_Load_Glyph(face, index, FT_LOAD_RENDER)) return std::nullopt;
    const FT_GlyphSlot slot = face->glyph;
    const FT_Bitmap& bitmap = slot->bitmap;
    Glyph glyph;
    glyph.code = code;
    glyph.image = RgbaImage(static_cast<int>(bitmap.width), static_cast<int>(bitmap.rows));
    for (unsigned row = 0; row < bitmap.rows; ++row) {
        // The pitch is the signed distance in bytes between rows and can exceed the width, so rows
        // cannot be read as one packed block.
        const unsigned char* source = bitmap.buffer + static_cast<std::ptrdiff_t>(row) * bitmap.pitch;
        for (unsigned column = 0; column < bitmap.width; ++column) {
            uint8_t* pixel = glyph.image.pixelAt(static_cast<int>(column), static_cast<int>(row));
            pixel[0] = pixel[1] = pixel[2] = 255;
            pixel[3] = source[column];
        }
    }
    glyph.xOffset = slot->bitmap_left;
    // bitmap_top counts upwards from the baseline, yOffset downwards from the top of the line:
    // base 30 and top 22 give 8. A glyph reaching above the ascender gets a negative value.
    glyph.yOffset = base() - slot->bitmap_top;
    glyph.xAdvance = static_cast<int>(std::lround(slot->advance.x / 64.0));
    return glyph;
}

int GlyphRasterizer::kerning(char32_t left, char32_t right) const {
    FT_Face face = _face->face;
    if (!FT_HAS_KERNING(face)) return 0;
    FT_Vector delta{0, 0};
    // The result is in 26.6 units too, so -64 becomes -1 pixel. A failed query counts as no
    // kerning.
    if (FT_Get_Kerning(face, FT_Get_Char_Index(face, left), FT_Get_Char_Index(face, right), FT_KERNING_DEFAULT,
                       &delta)) {
        return 0;
    }
    return static_cast<int>(std::lround(delta.x / 64.0));
}

}  // namespace tools
