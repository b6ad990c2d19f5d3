/*
 * Shows a rectangle of a texture as one quad in the node's own space and queues it for drawing.
 * Factories and setters settle the sprite frame and texture first, then pass through showRect,
 * which stores the rectangle and rebuilds corner positions, texture coordinates and colours in
 * _quad. Flips and changes of displayed colour rebuild only the parts they affect. In draw the
 * sprite's own command copies the quad and maps it into world space. Texture, sprite frame and
 * program state are each retained while held.
 */
#include "engine/sprites/Sprite.h"

#include <utility>

#include "engine/base/Create.h"
#include "engine/base/Log.h"
#include "engine/renderer/ProgramState.h"
#include "engine/renderer/Renderer.h"
#include "engine/renderer/Texture2D.h"
#include "engine/sprites/SpriteFrame.h"
#include "engine/sprites/SpriteFrameCache.h"
#include "engine/textures/TextureCache.h"

namespace engine {

namespace {

// The rectangle is in points, like _rect; a null texture gives an empty one.
Rect fullRect(Texture2D* texture) {
    return texture ? Rect(Vec2::ZERO, texture->getContentSize()) : Rect::ZERO;
}

}  // namespace

Sprite::Sprite() {
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
}

Sprite::~Sprite() {
    if (_texture) _texture->release();
    if (_spriteFrame) _spriteFrame->release();
    if (_programState) _programState->release();
}

// A null texture is accepted and gives a sprite that draws nothing until it gets one.
bool Sprite::initWithTexture(Texture2D* texture, const Rect& rect, bool rotated) {
    if (!Node::init()) return false;
    replaceTexture(texture);
    showRect(rect, rotated, rect.size, Vec2::ZERO);
    return true;
}

Sprite* Sprite::create() {
    auto* sprite = new Sprite();
    return autoreleaseIfInitialised(sprite, sprite->initWithTexture(nullptr, Rect::ZERO, false));
}

Sprite* Sprite::create(const std::string& file) {
    Texture2D* texture = TextureCache::getInstance().addImage(file);
    return texture ? createWithTexture(texture) : nullptr;
}

Sprite* Sprite::create(const std::string& file, const Rect& rect) {
    Texture2D* texture = TextureCache::getInstance().addImage(file);
    return texture ? createWithTexture(texture, rect) : nullptr;
}

Sprite* Sprite::createWithTexture(Texture2D* texture) {
    return createWithTexture(texture, fullRect(texture));
}

Sprite* Sprite::createWithTexture(Texture2D* texture, const Rect& rect, bool rotated) {
    if (texture == nullptr) return nullptr;
    auto* sprite = new Sprite();
    return autoreleaseIfInitialised(sprite, sprite->initWithTexture(texture, rect, rotated));
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) {
    if (frame == nullptr) return nullptr;
    Sprite* sprite = create();
    if (sprite) sprite->setSpriteFrame(frame);
    return sprite;
}

Sprite* Sprite::createWithSpriteFrameName(const std::string& name) {
    SpriteFrame* frame = SpriteFrameCache::getInstance().getSpriteFrameByName(name);
    if (frame == nullptr) {
        log("cannot create sprite: no sprite frame [%s]", name.c_str());
        return nullptr;
    }
    return createWithSpriteFrame(frame);
}

// The new texture is retained before the old one is released. A change also resets _blendFunc to
// suit the new texture's alpha, overwriting whatever it held, while passing the current texture
// again leaves it alone.
void Sprite::replaceTexture(Texture2D* texture) {
    if (texture == _texture) return;
    if (texture) texture->retain();
    if (_texture) _texture->release();
    _texture = texture;
    _blendFunc = texture && texture->hasPremultipliedAlpha() ? BlendFunc::ALPHA_PREMULTIPLIED
                                                             : BlendFunc::ALPHA_NON_PREMULTIPLIED;
}

void Sprite::replaceSpriteFrame(SpriteFrame* frame) {
    if (frame == _spriteFrame) return;
    if (frame) frame->retain();
    if (_spriteFrame) _spriteFrame->release();
    _spriteFrame = frame;
}

void Sprite::setTexture(Texture2D* texture) {
    // A plain texture belongs to no frame, so isFrameDisplayed stops answering true for the old
    // one.
    replaceSpriteFrame(nullptr);
    replaceTexture(texture);
    showRect(fullRect(texture), false, fullRect(texture).size, Vec2::ZERO);
}

bool Sprite::setTexture(const std::string& file) {
    Texture2D* texture = TextureCache::getInstance().addImage(file);
    // On failure the sprite goes on showing what it showed before.
    if (texture == nullptr) return false;
    setTexture(texture);
    return true;
}

void Sprite::setTextureRect(const Rect& rect) {
    setTextureRect(rect, false, rect.size);
}

void Sprite::setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize) {
    // The texture stays, but a freely chosen rectangle need not match the frame, so the frame is
    // dropped.
    replaceSpriteFrame(nullptr);
    showRect(rect, rotated, untrimmedSize, Vec2::ZERO);
}

void Sprite::setSpriteFrame(SpriteFrame* frame) {
    if (frame == nullptr) return;
    // Retaining the frame first keeps it alive while its texture, rectangle and offset are read.
    // Setting the current frame again still reads them anew.
    replaceSpriteFrame(frame);
    replaceTexture(frame->getTexture());
    showRect(frame->getRect(), frame->isRotated(), frame->getOriginalSize(), frame->getOffset());
}

bool Sprite::setSpriteFrame(const std::string& name) {
    SpriteFrame* frame = SpriteFrameCache::getInstance().getSpriteFrameByName(name);
    if (frame == nullptr) {
        log("cannot show sprite frame [%s]: not in the sprite-frame cache", name.c_str());
        return false;
    }
    setSpriteFrame(frame);
    return true;
}

SpriteFrame* Sprite::getSpriteFrame() const {
    if (_spriteFrame) return _spriteFrame;
    // Without a stored frame, each call builds one from the present state, turning points back
    // into pixels: with a factor of 2, a width of 50 becomes 100. The result is not kept, so
    // isFrameDisplayed answers false for it.
    float scale = Texture2D::getContentScaleFactor();
    return SpriteFrame::create(_texture, Rect(_rect.origin * scale, _rect.size * scale), _rectRotated,
                               _frameOffset * scale, _contentSize * scale);
}

bool Sprite::isFrameDisplayed(SpriteFrame* frame) const {
    return frame != nullptr && frame == _spriteFrame;
}

void Sprite::showRect(const Rect& rect, bool rotated, const Size& untrimmedSize, const Vec2& frameOffset) {
    _rect = rect;
    _rectRotated = rotated;
    _frameOffset = frameOffset;
    // The content size has to be set before the geometry is rebuilt, because the rectangle is
    // centred inside it.
    setContentSize(untrimmedSize);
    updateQuadGeometry();
    updateTextureCoords();
    // The colours depend on the texture too: premultiplied alpha changes what is written to the
    // vertices.
    updateColor();
}

void Sprite::setFlippedX(bool flipped) {
    if (_flippedX == flipped) return;
    _flippedX = flipped;
    // Positions change as well as texture coordinates, because a trimmed picture that sits off
    // centre moves to the mirrored place.
    updateQuadGeometry();
    updateTextureCoords();
}

void Sprite::setFlippedY(bool flipped) {
    if (_flippedY == flipped) return;
    _flippedY = flipped;
    updateQuadGeometry();
    updateTextureCoords();
}

void Sprite::setProgramState(ProgramState* programState) {
    if (programState == _programState) return;
    if (programState) programState->retain();
    if (_programState) _programState->release();
    _programState = programState;
}

// Centres the rectangle in the content size and adds the frame offset. With content width 100,
// rectangle width 60 and offset 10, left is (100 - 60) / 2 + 10 = 30 and right is 90. Flipped in
// x, left becomes 100 - 30 - 60 = 10 and right 70.
void Sprite::updateQuadGeometry() {
    // A trimmed picture sits where it was inside its untrimmed size; flipping mirrors that place.
    Vec2 offset((_contentSize.width - _rect.size.width) / 2 + _frameOffset.x,
                (_contentSize.height - _rect.size.height) / 2 + _frameOffset.y);
    if (_flippedX) offset.x = _contentSize.width - offset.x - _rect.size.width;
    if (_flippedY) offset.y = _contentSize.height - offset.y - _rect.size.height;
    _offsetPosition = offset;
    float left = offset.x;
    float bottom = offset.y;
    float right = left + _rect.size.width;
    float top = bottom + _rect.size.height;
    _quad.bl.vertices = Vec3(left, bottom, 0);
    _quad.br.vertices = Vec3(right, bottom, 0);
    _quad.tl.vertices = Vec3(left, top, 0);
    _quad.tr.vertices = Vec3(right, top, 0);
}

void Sprite::updateTextureCoords() {
    // There is no texture size to divide by, so all corners get zero coordinates.
    if (_texture == nullptr) {
        _quad.tl.texCoords = _quad.bl.texCoords = _quad.tr.texCoords = _quad.br.texCoords = Tex2F{};
        return;
    }
    float scale = Texture2D::getContentScaleFactor();
    float wide = static_cast<float>(_texture->getPixelsWide());
    float high = static_cast<float>(_texture->getPixelsHigh());
    float x = _rect.origin.x * scale;
    float y = _rect.origin.y * scale;
    // A rotated rectangle lies on its side in the texture: its upright height runs along u.
    float storedWidth = (_rectRotated ? _rect.size.height : _rect.size.width) * scale;
    float storedHeight = (_rectRotated ? _rect.size.width : _rect.size.height) * scale;
    // With a factor of 2, a rectangle at x 10 and 20 points wide in a texture 200 pixels wide
    // starts at pixel 20 and spans 40, so left is 0.1 and right is 0.3.
    float left = x / wide;
    float right = (x + storedWidth) / wide;
    float top = y / high;
    float bottom = (y + storedHeight) / high;

    Tex2F tl, bl, tr, br;
    if (_rectRotated) {
        // Turned a quarter clockwise when packed: the picture's top edge is the stored area's right edge.
        tl = {right, top};
        tr = {right, bottom};
        // The picture's left edge is the stored area's top edge: going down it from tl to bl moves
        // u from right to left while v stays at top.
        bl = {left, top};
        br = {left, bottom};
    } else {
        tl = {left, top};
        tr = {right, top};
        bl = {left, bottom};
        br = {right, bottom};
    }
    // Flips swap corners of the upright picture, after rotation has been resolved, so they act
    // alike on rotated and unrotated rectangles. With both set, the picture appears turned by half
    // a turn.
    if (_flippedX) {
        std::swap(tl, tr);
        std::swap(bl, br);
    }
    if (_flippedY) {
        std::swap(tl, bl);
        std::swap(tr, br);
    }
    _quad.tl.texCoords = tl;
    _quad.bl.texCoords = bl;
    _quad.tr.texCoords = tr;
    _quad.br.texCoords = br;
}

void Sprite::updateColor() {
    writeQuadColor(getDisplayedOpacity());
}

void Sprite::writeQuadColor(uint8_t opacity) {
    Color3B color = getDisplayedColor();
    // A premultiplied texture needs a vertex colour that is scaled the same way. Red 200 at
    // opacity 128 becomes 200 * 128 / 255 = 100, rounded down, while the alpha written stays 128.
    if (_texture && _texture->hasPremultipliedAlpha()) {
        color = Color3B(static_cast<uint8_t>(color.r * opacity / 255), static_cast<uint8_t>(color.g * opacity / 255),
                        static_cast<uint8_t>(color.b * opacity / 255));
    }
    Color4B vertexColor(color, opacity);
    _quad.tl.colors = _quad.bl.colors = _quad.tr.colors = _quad.br.colors = vertexColor;
}

void Sprite::updateDisplayedOpacity(uint8_t parentOpacity) {
    // The base call comes first because it refreshes the displayed opacity that updateColor reads.
    Node::updateDisplayedOpacity(parentOpacity);
    updateColor();
}

void Sprite::updateDisplayedColor(const Color3B& parentColor) {
    // As with opacity, the displayed colour must be up to date before it is written to the quad.
    Node::updateDisplayedColor(parentColor);
    updateColor();
}

void Sprite::draw(Renderer* renderer, const AffineTransform& transform, uint32_t) {
    if (_texture == nullptr || _rect.size.width <= 0 || _rect.size.height <= 0) return;
    // The command maps its own copy, so _quad stays in node space and need not be rebuilt when the
    // node moves.
    _quadCommand.init(getGlobalZOrder(), _texture, _programState, _blendFunc, &_quad, 1, transform);
    // The queue holds a pointer to this member, so the sprite must live until the frame is
    // rendered. There is one command per sprite: drawing it again before then would overwrite what
    // is already queued.
    renderer->addCommand(&_quadCommand);
}

}  // namespace engine
