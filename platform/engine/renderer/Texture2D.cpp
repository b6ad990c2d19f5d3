/*
 * Makes in-memory RGBA8 textures and reports their size in points. Both factories meet in
 * createWithRgba, which checks the byte count before it constructs anything, so an existing
 * texture has positive sides and a matching buffer. updatePixels keeps that rule by accepting only
 * a buffer of the same length.
 */
#include "engine/renderer/Texture2D.h"

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/images/Image.h"

namespace engine {

namespace {
bool sizesAgree(int wide, int high, std::size_t bytes) {
    // Multiplying as size_t keeps large sides from overflowing int; 2 by 3 pixels need 24 bytes.
    return wide > 0 && high > 0 && bytes == static_cast<std::size_t>(wide) * high * 4;
}
}  // namespace

Texture2D::Texture2D(int pixelsWide, int pixelsHigh, std::vector<uint8_t> pixels, bool premultipliedAlpha)
    : _pixelsWide(pixelsWide),
      _pixelsHigh(pixelsHigh),
      _pixels(std::move(pixels)),
      _premultipliedAlpha(premultipliedAlpha) {}

Texture2D* Texture2D::createWithImage(Image&& image) {
    // The sides are read before the pixels are taken out of the image.
    int wide = image.getWidth();
    int high = image.getHeight();
    return createWithRgba(wide, high, image.takePixels());
}

Texture2D* Texture2D::createWithRgba(int pixelsWide, int pixelsHigh, std::vector<uint8_t> pixels,
                                     bool premultipliedAlpha) {
    if (!sizesAgree(pixelsWide, pixelsHigh, pixels.size())) {
        log("cannot make texture: %dx%d does not match %zu bytes", pixelsWide, pixelsHigh, pixels.size());
        return nullptr;
    }
    auto* texture = new Texture2D(pixelsWide, pixelsHigh, std::move(pixels), premultipliedAlpha);
    texture->autorelease();
    return texture;
}

Size Texture2D::getContentSize() const {
    // With a factor of 2, 100 by 50 pixels measure 50 by 25 points.
    return getContentSizeInPixels() * (1 / getContentScaleFactor());
}

float Texture2D::getContentScaleFactor() {
    float factor = Director::getInstance()->getContentScaleFactor();
    // Zero or less counts as 1, so callers can divide by the result.
    return factor > 0 ? factor : 1.0f;
}

bool Texture2D::updatePixels(std::vector<uint8_t> pixels) {
    if (pixels.size() != _pixels.size()) {
        log("cannot update texture %dx%d with %zu bytes", _pixelsWide, _pixelsHigh, pixels.size());
        return false;
    }
    _pixels = std::move(pixels);
    ++_revision;
    return true;
}

}  // namespace engine
