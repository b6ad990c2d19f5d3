#pragma once

#include "engine/base/Ref.h"
#include "engine/math/Rect.h"

namespace engine {

class Texture2D;

// A picture inside a texture: its rectangle, whether the sheet stores it turned a quarter clockwise, and,
// for frames whose transparent border was trimmed, the offset and size of the untrimmed picture.
// Geometry is kept in texture pixels; the point forms divide by the content scale factor.
class SpriteFrame : public Ref {
public:
    // `rectInPixels` has the picture's upright width and height even when `rotated`. An empty
    // `originalSizeInPixels` means untrimmed (the rectangle's size). Null when there is no texture.
    static SpriteFrame* create(Texture2D* texture, const Rect& rectInPixels, bool rotated = false,
                               const Vec2& offsetInPixels = Vec2::ZERO, const Size& originalSizeInPixels = Size::ZERO);
    ~SpriteFrame() override;

    Texture2D* getTexture() const { return _texture; }
    const Rect& getRectInPixels() const { return _rectInPixels; }
    bool isRotated() const { return _rotated; }
    // Centre of the trimmed picture relative to the centre of the untrimmed one, y up.
    const Vec2& getOffsetInPixels() const { return _offsetInPixels; }
    const Size& getOriginalSizeInPixels() const { return _originalSizeInPixels; }

    Rect getRect() const;
    Vec2 getOffset() const;
    Size getOriginalSize() const;

private:
    SpriteFrame(Texture2D* texture, const Rect& rectInPixels, bool rotated, const Vec2& offsetInPixels,
                const Size& originalSizeInPixels);

    Texture2D* _texture;
    Rect _rectInPixels;
    bool _rotated;
    Vec2 _offsetInPixels;
    Size _originalSizeInPixels;
};

}  // namespace engine
