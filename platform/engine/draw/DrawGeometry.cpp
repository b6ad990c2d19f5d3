/*
 * Builds shapes as one growing pair of vertex and 16-bit index lists, ready to be drawn in a
 * single go. Circles and strokes become a ring of points around a hub and go through addFan;
 * polygons are cut by addEars, and their borders are added as one stroke per edge. Room is checked
 * before a fan or a polygon's fill writes its first vertex, so neither is left half stored when
 * the index range runs out.
 */
#include "engine/draw/DrawGeometry.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

namespace {

constexpr float PI = 3.14159265358979f;

// Clamped before scaling, so channels outside 0 to 1 can't wrap around in the byte; 0.5 becomes
// 127.5 and rounds to 128.
uint8_t toByte(float channel) {
    return static_cast<uint8_t>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f));
}

Color4B toBytes(const Color4F& color) {
    return {toByte(color.r), toByte(color.g), toByte(color.b), toByte(color.a)};
}

// Twice the signed area of the triangle a, b, c: positive when the turn at b is counter-clockwise.
// For (0,0), (1,0), (0,1) it is 1.
float cross(const Vec2& a, const Vec2& b, const Vec2& c) {
    return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

// Multiplying by `orientation` makes one test serve both windings. Points on an edge count as
// inside.
bool insideTriangle(const Vec2& p, const Vec2& a, const Vec2& b, const Vec2& c, float orientation) {
    return cross(a, b, p) * orientation >= 0 && cross(b, c, p) * orientation >= 0 && cross(c, a, p) * orientation >= 0;
}

// Points of the arc of `radius` around `center` from `start` radians, `sweep` radians counter-clockwise.
void appendArc(std::vector<Vec2>& ring, const Vec2& center, float radius, float start, float sweep, int steps) {
    // Both ends of the arc are included, so 16 steps append 17 points.
    for (int i = 0; i <= steps; ++i) {
        float angle = start + sweep * static_cast<float>(i) / static_cast<float>(steps);
        ring.emplace_back(center.x + radius * std::cos(angle), center.y + radius * std::sin(angle));
    }
}

}  // namespace

bool DrawGeometry::hasRoomFor(std::size_t vertexCount) const {
    // At most 65535 vertices, which makes 65534 the highest index handed out.
    return _vertices.size() + vertexCount <= std::numeric_limits<uint16_t>::max();
}

uint16_t DrawGeometry::addVertex(const Vec2& point, const Color4B& color) {
    V3F_C4B_T2F vertex;
    vertex.vertices = Vec3(point.x, point.y, 0);
    vertex.colors = color;
    _vertices.push_back(vertex);
    return static_cast<uint16_t>(_vertices.size() - 1);
}

// Needs a ring whose every point is in straight view of `center`. A ring of n points takes n + 1
// vertices and 3n indices: 33 and 96 for a full dot.
void DrawGeometry::addFan(const std::vector<Vec2>& ring, const Vec2& center, const Color4B& color) {
    if (ring.size() < 2 || !hasRoomFor(ring.size() + 1)) return;
    uint16_t hub = addVertex(center, color);
    uint16_t first = addVertex(ring[0], color);
    uint16_t previous = first;
    for (std::size_t i = 1; i < ring.size(); ++i) {
        uint16_t current = addVertex(ring[i], color);
        _indices.insert(_indices.end(), {hub, previous, current});
        previous = current;
    }
    // The closing triangle joins the last ring point to the first, so callers don't repeat the
    // first point.
    _indices.insert(_indices.end(), {hub, previous, first});
}

void DrawGeometry::addDot(const Vec2& center, float radius, const Color4F& color) {
    addSolidCircle(center, radius, 0, CIRCLE_SEGMENTS, 1, 1, color);
}

void DrawGeometry::addSolidCircle(const Vec2& center, float radius, float angle, int segments, float scaleX,
                                  float scaleY, const Color4F& color) {
    if (radius <= 0 || segments < 3) return;
    std::vector<Vec2> ring;
    ring.reserve(static_cast<std::size_t>(segments));
    for (int i = 0; i < segments; ++i) {
        // The angle is applied before the scale, so it shifts where the corners sit on the ellipse
        // but leaves the ellipse's axes along x and y.
        float at = angle + 2 * PI * static_cast<float>(i) / static_cast<float>(segments);
        ring.emplace_back(center.x + radius * std::cos(at) * scaleX, center.y + radius * std::sin(at) * scaleY);
    }
    addFan(ring, center, toBytes(color));
}

void DrawGeometry::addSegment(const Vec2& from, const Vec2& to, float radius, const Color4F& color) {
    if (radius <= 0) return;
    Vec2 along = to - from;
    // Without a length there is no direction to place the two caps by.
    if (along.length() == 0) {
        addDot(from, radius, color);
        return;
    }
    // A stadium: half a circle around each end, joined by the sides of the stroke.
    float direction = std::atan2(along.y, along.x);
    std::vector<Vec2> ring;
    const int steps = CIRCLE_SEGMENTS / 2;
    // For a stroke from (0,0) to (10,0) with radius 1, this arc runs from (10,-1) to (10,1) and
    // the next from (0,1) to (0,-1). The jumps between the arcs are the straight sides, and the
    // outline is convex, so a fan from the middle fills it.
    appendArc(ring, to, radius, direction - PI / 2, PI, steps);
    appendArc(ring, from, radius, direction + PI / 2, PI, steps);
    addFan(ring, (from + to) * 0.5f, toBytes(color));
}

// Ear clipping on a ring of the outline's points. Only reflex points can lie inside an ear, so each ear is
// checked against those alone, and the walk goes on from the last ear instead of starting over: a convex
// outline is cut in time linear in its points, and the cost grows with the reflex points only.
void DrawGeometry::addEars(const Vec2* points, int count, uint16_t first, float orientation) {
    // The uncut points form a doubly linked ring of their original positions; cutting an ear only
    // relinks its two neighbours.
    std::vector<int> previous(static_cast<std::size_t>(count));
    std::vector<int> next(static_cast<std::size_t>(count));
    std::vector<bool> reflex(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        previous[i] = (i + count - 1) % count;
        next[i] = (i + 1) % count;
    }
    // Zero counts as reflex, so a point on a straight edge isn't cut as an ear of no area.
    auto isReflex = [&](int i) { return cross(points[previous[i]], points[i], points[next[i]]) * orientation <= 0; };
    std::vector<int> reflexPoints;
    for (int i = 0; i < count; ++i) {
        reflex[i] = isReflex(i);
        if (reflex[i]) reflexPoints.push_back(i);
    }
    auto isEar = [&](int b) {
        if (reflex[b]) return false;
        const int a = previous[b];
        const int c = next[b];
        for (int other : reflexPoints) {
            // The list is never shortened; the flag skips points that have turned convex since.
            // The ear's own corners are left out because they lie on its edge and would always
            // refuse it.
            if (reflex[other] && other != a && other != c &&
                insideTriangle(points[other], points[a], points[b], points[c], orientation)) {
                return false;
            }
        }
        return true;
    };
    auto index = [first](int i) { return static_cast<uint16_t>(first + i); };

    int remaining = count;
    int current = 0;
    // Points looked at since the last ear; a whole round without one means the outline crosses itself.
    int withoutEar = 0;
    // Take (0,0), (4,0), (1,1), (0,4): point 2 is reflex and lies inside the triangle at point 0,
    // so the walk moves to point 1, cuts 0-1-2 and leaves 3-0-2 for the end.
    while (remaining > 3 && withoutEar < remaining) {
        if (!isEar(current)) {
            current = next[current];
            ++withoutEar;
            continue;
        }
        const int a = previous[current];
        const int c = next[current];
        _indices.insert(_indices.end(), {index(a), index(current), index(c)});
        next[a] = c;
        previous[c] = a;
        reflex[current] = false;
        --remaining;
        withoutEar = 0;
        // Cutting an ear can only turn its neighbours from reflex to convex.
        if (reflex[a]) reflex[a] = isReflex(a);
        if (reflex[c]) reflex[c] = isReflex(c);
        current = a;
    }
    // Only a self-crossing or collinear outline has no ear left; what remains is dropped.
    if (remaining == 3)
        _indices.insert(_indices.end(), {index(previous[current]), index(current), index(next[current])});
}

void DrawGeometry::addPolygon(const Vec2* vertices, int count, const Color4F& fill, float borderWidth,
                              const Color4F& borderColor) {
    if (vertices == nullptr || count < 3) return;
    // The sum is twice the signed area, positive for counter-clockwise outlines; only its sign and
    // whether it is zero matter here.
    float area = 0;
    for (int i = 0; i < count; ++i) {
        const Vec2& a = vertices[i];
        const Vec2& b = vertices[(i + 1) % count];
        area += a.x * b.y - b.x * a.y;
    }
    // A transparent, flat or oversized fill is skipped on its own; the border below is still
    // tried.
    if (fill.a > 0 && area != 0 && hasRoomFor(static_cast<std::size_t>(count))) {
        Color4B color = toBytes(fill);
        const auto first = static_cast<uint16_t>(_vertices.size());
        for (int i = 0; i < count; ++i) addVertex(vertices[i], color);
        addEars(vertices, count, first, area > 0 ? 1.0f : -1.0f);
    }
    if (borderWidth > 0 && borderColor.a > 0) {
        // Added after the fill so that it covers the fill's edge. A width of 2 reaches 1 to each
        // side of the outline.
        for (int i = 0; i < count; ++i) {
            addSegment(vertices[i], vertices[(i + 1) % count], borderWidth / 2, borderColor);
        }
    }
}

void DrawGeometry::addSolidRect(const Vec2& origin, const Vec2& destination, const Color4F& color) {
    // Any two opposite corners will do, since addPolygon accepts both windings.
    const Vec2 corners[] = {origin, {destination.x, origin.y}, destination, {origin.x, destination.y}};
    addPolygon(corners, 4, color, 0, color);
}

void DrawGeometry::addRect(const Vec2& origin, const Vec2& destination, float lineWidth, const Color4F& color) {
    const Vec2 corners[] = {origin, {destination.x, origin.y}, destination, {origin.x, destination.y}};
    // The fill's zero alpha makes addPolygon skip it and stroke the edges only.
    addPolygon(corners, 4, Color4F(0, 0, 0, 0), lineWidth, color);
}

void DrawGeometry::clear() {
    _vertices.clear();
    _indices.clear();
}

}  // namespace engine
