/*
 * Keeps a frame's geometry in texture pixels, works out the point values on each call from the
 * content scale factor in force then, and holds one reference on the texture from construction to
 * destruction.
 */
#include "engine/sprites/SpriteFrame.h"

#include "engine/renderer/Texture2D.h"

namespace engine {

SpriteFrame::SpriteFrame(Texture2D* texture, const Rect& rectInPixels, bool rotated, const Vec2& offsetInPixels,
                         const Size& originalSizeInPixels)
    : _texture(texture),
      _rectInPixels(rectInPixels),
      _rotated(rotated),
      _offsetInPixels(offsetInPixels),
      _originalSizeInPixels(originalSizeInPixels == Size::ZERO ? rectInPixels.size : originalSizeInPixels) {
    _texture->retain();
}

SpriteFrame::~SpriteFrame() {
    _texture->release();
}

SpriteFrame* SpriteFrame::create(Texture2D* texture, const Rect& rectInPixels, bool rotated, const Vec2& offsetInPixels,
                                 const Size& originalSizeInPixels) {
    // Tested before construction, because the constructor retains the texture without a check of
    // its own.
    if (texture == nullptr) return nullptr;
    auto* frame = new SpriteFrame(texture, rectInPixels, rotated, offsetInPixels, originalSizeInPixels);
    frame->autorelease();
    return frame;
}

Rect SpriteFrame::getRect() const {
    float scale = Texture2D::getContentScaleFactor();
    // At a scale factor of 2, a 64x32 pixel rectangle at (10, 20) becomes 32x16 points at (5, 10).
    return {_rectInPixels.origin / scale, _rectInPixels.size * (1 / scale)};
}

Vec2 SpriteFrame::getOffset() const {
    return _offsetInPixels / Texture2D::getContentScaleFactor();
}

Size SpriteFrame::getOriginalSize() const {
    return _originalSizeInPixels * (1 / Texture2D::getContentScaleFactor());
}

}  // namespace engine
