#pragma once

#include <string>

#include "engine/nodes/Node.h"
#include "engine/renderer/BlendFunc.h"
#include "engine/renderer/QuadCommand.h"
#include "engine/renderer/Vertex.h"

namespace engine {

class ProgramState;
class SpriteFrame;
class Texture2D;

// A node that draws a rectangle of a texture: a whole picture file, part of it, or a sprite-sheet frame.
// Rotated sheet frames draw upright; trimmed frames keep their untrimmed content size and offset.
// Anchored at its centre. A sprite without a texture draws nothing.
class Sprite : public Node {
public:
    // A sprite without a texture.
    static Sprite* create();
    // Null (with a log line) when the file cannot be loaded.
    static Sprite* create(const std::string& file);
    static Sprite* create(const std::string& file, const Rect& rect);
    static Sprite* createWithTexture(Texture2D* texture);
    // `rect` in points; `rotated` when the texture stores that rectangle turned a quarter clockwise.
    static Sprite* createWithTexture(Texture2D* texture, const Rect& rect, bool rotated = false);
    static Sprite* createWithSpriteFrame(SpriteFrame* frame);
    // Null (with a log line) when the sprite-frame cache has no frame of that name.
    static Sprite* createWithSpriteFrameName(const std::string& name);

    // Shows the whole texture; null clears the picture.
    virtual void setTexture(Texture2D* texture);
    // Loads the file through the texture cache; false (nothing changed) when it cannot be loaded.
    bool setTexture(const std::string& file);
    Texture2D* getTexture() const { return _texture; }

    // The rectangle of the texture to show, in points; the content size becomes its size.
    virtual void setTextureRect(const Rect& rect);
    virtual void setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize);
    const Rect& getTextureRect() const { return _rect; }
    bool isTextureRectRotated() const { return _rectRotated; }

    // Takes the frame's texture, rectangle, rotation, offset and untrimmed size; keeps the frame.
    virtual void setSpriteFrame(SpriteFrame* frame);
    // False (nothing changed, one log line) when the cache has no frame of that name.
    bool setSpriteFrame(const std::string& name);
    // The frame shown: the one set, or one describing the current texture and rectangle (autoreleased).
    SpriteFrame* getSpriteFrame() const;
    bool isFrameDisplayed(SpriteFrame* frame) const;

    void setFlippedX(bool flipped);
    bool isFlippedX() const { return _flippedX; }
    void setFlippedY(bool flipped);
    bool isFlippedY() const { return _flippedY; }

    void setBlendFunc(const BlendFunc& blendFunc) { _blendFunc = blendFunc; }
    const BlendFunc& getBlendFunc() const { return _blendFunc; }
    // The program to draw with and its uniforms (retained); null draws with the built-in textured program.
    void setProgramState(ProgramState* programState);
    ProgramState* getProgramState() const { return _programState; }

    // The quad in the sprite's own space, with the displayed colour and opacity in its vertices.
    const V3F_C4B_T2F_Quad& getQuad() const { return _quad; }
    // Lower-left corner of the drawn rectangle within the content (non-zero for trimmed frames).
    const Vec2& getOffsetPosition() const { return _offsetPosition; }

    void draw(Renderer* renderer, const AffineTransform& transform, uint32_t flags) override;
    void updateDisplayedOpacity(uint8_t parentOpacity) override;
    void updateDisplayedColor(const Color3B& parentColor) override;

protected:
    Sprite();
    ~Sprite() override;
    bool initWithTexture(Texture2D* texture, const Rect& rect, bool rotated);

    // Writes the displayed colour and opacity into the quad's vertices.
    virtual void updateColor();
    // Writes the displayed colour with this opacity into the quad, premultiplied for premultiplied textures.
    void writeQuadColor(uint8_t opacity);
    void updateQuadGeometry();
    void updateTextureCoords();
    void replaceTexture(Texture2D* texture);
    void replaceSpriteFrame(SpriteFrame* frame);
    void showRect(const Rect& rect, bool rotated, const Size& untrimmedSize, const Vec2& frameOffset);

    QuadCommand _quadCommand;

private:
    Texture2D* _texture = nullptr;
    SpriteFrame* _spriteFrame = nullptr;
    ProgramState* _programState = nullptr;
    BlendFunc _blendFunc = BlendFunc::ALPHA_NON_PREMULTIPLIED;
    Rect _rect;
    bool _rectRotated = false;
    Vec2 _frameOffset;
    Vec2 _offsetPosition;
    bool _flippedX = false;
    bool _flippedY = false;
    V3F_C4B_T2F_Quad _quad;
};

}  // namespace engine
