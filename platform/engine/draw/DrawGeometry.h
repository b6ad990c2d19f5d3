#pragma once

#include <cstdint>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vec2.h"
#include "engine/renderer/Vertex.h"

namespace engine {

// Turns dots, segments, polygons, rectangles and circles into coloured triangles in the drawer's space.
// Shapes stay in the order they were added, so later ones cover earlier ones.
class DrawGeometry {
public:
    // Edges of the polygons that approximate circles and round caps.
    static constexpr int CIRCLE_SEGMENTS = 32;

    void addDot(const Vec2& center, float radius, const Color4F& color);
    // A stroke of half-width `radius` with round ends.
    void addSegment(const Vec2& from, const Vec2& to, float radius, const Color4F& color);
    // A simple (not self-crossing) polygon in either winding; concave ones are cut into ears. A positive
    // border width strokes every edge, centred on it, with round joins.
    void addPolygon(const Vec2* vertices, int count, const Color4F& fill, float borderWidth,
                    const Color4F& borderColor);
    void addSolidRect(const Vec2& origin, const Vec2& destination, const Color4F& color);
    // The outline of a rectangle, `lineWidth` wide.
    void addRect(const Vec2& origin, const Vec2& destination, float lineWidth, const Color4F& color);
    // A filled ellipse of `segments` edges starting at `angle` radians.
    void addSolidCircle(const Vec2& center, float radius, float angle, int segments, float scaleX, float scaleY,
                        const Color4F& color);
    void clear();

    const std::vector<V3F_C4B_T2F>& getVertices() const { return _vertices; }
    // Three per triangle.
    const std::vector<uint16_t>& getIndices() const { return _indices; }
    bool empty() const { return _indices.empty(); }

private:
    uint16_t addVertex(const Vec2& point, const Color4B& color);
    void addFan(const std::vector<Vec2>& ring, const Vec2& center, const Color4B& color);
    // Fills the outline of `count` points whose vertices start at `first`; `orientation` is its winding's sign.
    void addEars(const Vec2* points, int count, uint16_t first, float orientation);
    // False when the drawer would pass the index range; the shape is then dropped.
    bool hasRoomFor(std::size_t vertexCount) const;

    std::vector<V3F_C4B_T2F> _vertices;
    std::vector<uint16_t> _indices;
};

}  // namespace engine
