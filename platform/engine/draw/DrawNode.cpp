/*
 * Collects shapes in node space and submits them as one triangle command each time the node is
 * drawn. The draw methods only append to the stored geometry, so a shape is added once and shows
 * in later frames until it is cleared. Transform, tint and opacity are applied to a copy at draw
 * time, which lets the node move or fade without its shapes being rebuilt.
 */
#include "engine/draw/DrawNode.h"

#include "engine/base/Create.h"
#include "engine/renderer/Renderer.h"

namespace engine {

DrawNode* DrawNode::create(float lineWidth) {
    auto* node = new DrawNode();
    node->_lineWidth = lineWidth;
    return autoreleaseIfInitialised(node, node->init());
}

void DrawNode::drawDot(const Vec2& position, float radius, const Color4F& color) {
    _geometry.addDot(position, radius, color);
}

void DrawNode::drawSegment(const Vec2& from, const Vec2& to, float radius, const Color4F& color) {
    _geometry.addSegment(from, to, radius, color);
}

void DrawNode::drawPolygon(const Vec2* vertices, int count, const Color4F& fillColor, float borderWidth,
                           const Color4F& borderColor) {
    _geometry.addPolygon(vertices, count, fillColor, borderWidth, borderColor);
}

void DrawNode::drawSolidRect(const Vec2& origin, const Vec2& destination, const Color4F& color) {
    _geometry.addSolidRect(origin, destination, color);
}

void DrawNode::drawRect(const Vec2& origin, const Vec2& destination, const Color4F& color) {
    // The line width is read now, so changing it later leaves rectangles already added as they
    // are.
    _geometry.addRect(origin, destination, _lineWidth, color);
}

void DrawNode::drawSolidCircle(const Vec2& center, float radius, float angle, unsigned segments, float scaleX,
                               float scaleY, const Color4F& color) {
    _geometry.addSolidCircle(center, radius, angle, static_cast<int>(segments), scaleX, scaleY, color);
}

void DrawNode::drawSolidCircle(const Vec2& center, float radius, const Color4F& color) {
    _geometry.addSolidCircle(center, radius, 0, DrawGeometry::CIRCLE_SEGMENTS, 1, 1, color);
}

void DrawNode::draw(Renderer* renderer, const AffineTransform& transform, uint32_t) {
    if (_geometry.empty()) return;
    const Color3B tint = getDisplayedColor();
    const unsigned opacity = getDisplayedOpacity();
    // A fresh copy each time: writing into the stored vertices would apply the transform and tint
    // again on top of the last frame's.
    std::vector<V3F_C4B_T2F> vertices = _geometry.getVertices();
    for (auto& vertex : vertices) {
        Vec2 world = transform.apply(Vec2(vertex.vertices.x, vertex.vertices.y));
        vertex.vertices = Vec3(world.x, world.y, 0);
        // Scaled as a fraction of 255 and rounded down: 200 under a tint of 128 gives 100, while
        // 255 leaves the channel unchanged.
        vertex.colors.r = static_cast<uint8_t>(vertex.colors.r * tint.r / 255);
        vertex.colors.g = static_cast<uint8_t>(vertex.colors.g * tint.g / 255);
        vertex.colors.b = static_cast<uint8_t>(vertex.colors.b * tint.b / 255);
        vertex.colors.a = static_cast<uint8_t>(vertex.colors.a * opacity / 255);
    }
    // The command is a member, so the address given to the renderer stays good after this call
    // returns.
    _command.init(getGlobalZOrder(), nullptr, nullptr, _blendFunc, std::move(vertices), _geometry.getIndices());
    renderer->addCommand(&_command);
}

}  // namespace engine
