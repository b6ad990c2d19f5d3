#pragma once

#include "engine/draw/DrawGeometry.h"
#include "engine/nodes/Node.h"
#include "engine/renderer/BlendFunc.h"
#include "engine/renderer/TrianglesCommand.h"

namespace engine {

// A node that draws shapes in its own space: dots, round-capped segments, polygons, rectangles, circles.
// Shapes accumulate until clear(); the node's displayed colour and opacity tint them.
class DrawNode : public Node {
public:
    // `lineWidth` is the stroke of drawRect outlines.
    static DrawNode* create(float lineWidth = 1);

    void drawDot(const Vec2& position, float radius, const Color4F& color);
    // A stroke of half-width `radius` from `from` to `to`, round at both ends.
    void drawSegment(const Vec2& from, const Vec2& to, float radius, const Color4F& color);
    // A simple polygon, filled, and stroked along its edges when `borderWidth` is positive.
    void drawPolygon(const Vec2* vertices, int count, const Color4F& fillColor, float borderWidth,
                     const Color4F& borderColor);
    void drawSolidRect(const Vec2& origin, const Vec2& destination, const Color4F& color);
    // The outline of a rectangle, as wide as the line width.
    void drawRect(const Vec2& origin, const Vec2& destination, const Color4F& color);
    // A filled circle (an ellipse when scaled) of `segments` edges starting at `angle` radians.
    void drawSolidCircle(const Vec2& center, float radius, float angle, unsigned segments, float scaleX, float scaleY,
                         const Color4F& color);
    void drawSolidCircle(const Vec2& center, float radius, const Color4F& color);
    void clear() { _geometry.clear(); }

    void setLineWidth(float lineWidth) { _lineWidth = lineWidth; }
    float getLineWidth() const { return _lineWidth; }
    void setBlendFunc(const BlendFunc& blendFunc) { _blendFunc = blendFunc; }
    const BlendFunc& getBlendFunc() const { return _blendFunc; }
    // The shapes drawn so far, in node space and without tint.
    const DrawGeometry& getGeometry() const { return _geometry; }

    void draw(Renderer* renderer, const AffineTransform& transform, uint32_t flags) override;

protected:
    DrawNode() = default;

private:
    DrawGeometry _geometry;
    float _lineWidth = 1;
    BlendFunc _blendFunc = BlendFunc::ALPHA_NON_PREMULTIPLIED;
    TrianglesCommand _command;
};

}  // namespace engine
