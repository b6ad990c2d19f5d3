#include "engine/draw/DrawGeometry.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

namespace {

constexpr float PI = 3.14159265358979f;

uint8_t toByte(float channel) {
    return static_cast<uint8_t>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f));
}

Color4B toBytes(const Color4F& color) {
    return {toByte(color.r), toByte(color.g), toByte(color.b), toByte(color.a)};
}

float cross(const Vec2& a, const Vec2& b, const Vec2& c) {
    return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

bool insideTriangle(const Vec2& p, const Vec2& a, const Vec2& b, const Vec2& c, float orientation) {
    return cross(a, b, p) * orientation >= 0 && cross(b, c, p) * orientation >= 0 && cross(c, a, p) * orientation >= 0;
}

// Points of the arc of `radius` around `center` from `start` radians, `sweep` radians counter-clockwise.
void appendArc(std::vector<Vec2>& ring, const Vec2& center, float radius, float start, float sweep, int steps) {
    for (int i = 0; i <= steps; ++i) {
        float angle = start + sweep * static_cast<float>(i) / static_cast<float>(steps);
        ring.emplace_back(center.x + radius * std::cos(angle), center.y + radius * std::sin(angle));
    }
}

}  // namespace

bool DrawGeometry::hasRoomFor(std::size_t vertexCount) const {
    return _vertices.size() + vertexCount <= std::numeric_limits<uint16_t>::max();
}

uint16_t DrawGeometry::addVertex(const Vec2& point, const Color4B& color) {
    V3F_C4B_T2F vertex;
    vertex.vertices = Vec3(point.x, point.y, 0);
    vertex.colors = color;
    _vertices.push_back(vertex);
    return static_cast<uint16_t>(_vertices.size() - 1);
}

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
        float at = angle + 2 * PI * static_cast<float>(i) / static_cast<float>(segments);
        ring.emplace_back(center.x + radius * std::cos(at) * scaleX, center.y + radius * std::sin(at) * scaleY);
    }
    addFan(ring, center, toBytes(color));
}

void DrawGeometry::addSegment(const Vec2& from, const Vec2& to, float radius, const Color4F& color) {
    if (radius <= 0) return;
    Vec2 along = to - from;
    if (along.length() == 0) {
        addDot(from, radius, color);
        return;
    }
    // A stadium: half a circle around each end, joined by the sides of the stroke.
    float direction = std::atan2(along.y, along.x);
    std::vector<Vec2> ring;
    const int steps = CIRCLE_SEGMENTS / 2;
    appendArc(ring, to, radius, direction - PI / 2, PI, steps);
    appendArc(ring, from, radius, direction + PI / 2, PI, steps);
    addFan(ring, (from + to) * 0.5f, toBytes(color));
}

void DrawGeometry::addPolygon(const Vec2* vertices, int count, const Color4F& fill, float borderWidth,
                              const Color4F& borderColor) {
    if (vertices == nullptr || count < 3) return;
    float area = 0;
    for (int i = 0; i < count; ++i) {
        const Vec2& a = vertices[i];
        const Vec2& b = vertices[(i + 1) % count];
        area += a.x * b.y - b.x * a.y;
    }
    if (fill.a > 0 && area != 0 && hasRoomFor(static_cast<std::size_t>(count))) {
        Color4B color = toBytes(fill);
        std::vector<uint16_t> remaining;
        for (int i = 0; i < count; ++i) remaining.push_back(addVertex(vertices[i], color));
        const float orientation = area > 0 ? 1.0f : -1.0f;
        auto at = [this](uint16_t index) { return Vec2(_vertices[index].vertices.x, _vertices[index].vertices.y); };
        while (remaining.size() > 3) {
            bool clipped = false;
            for (std::size_t i = 0; i < remaining.size() && !clipped; ++i) {
                uint16_t a = remaining[(i + remaining.size() - 1) % remaining.size()];
                uint16_t b = remaining[i];
                uint16_t c = remaining[(i + 1) % remaining.size()];
                if (cross(at(a), at(b), at(c)) * orientation <= 0) continue;
                bool empty = true;
                for (uint16_t other : remaining) {
                    if (other != a && other != b && other != c &&
                        insideTriangle(at(other), at(a), at(b), at(c), orientation)) {
                        empty = false;
                        break;
                    }
                }
                if (!empty) continue;
                _indices.insert(_indices.end(), {a, b, c});
                remaining.erase(remaining.begin() + static_cast<std::ptrdiff_t>(i));
                clipped = true;
            }
            // Only a self-crossing or collinear outline has no ear left; what remains is dropped.
            if (!clipped) break;
        }
        if (remaining.size() == 3) _indices.insert(_indices.end(), {remaining[0], remaining[1], remaining[2]});
    }
    if (borderWidth > 0 && borderColor.a > 0) {
        for (int i = 0; i < count; ++i) {
            addSegment(vertices[i], vertices[(i + 1) % count], borderWidth / 2, borderColor);
        }
    }
}

void DrawGeometry::addSolidRect(const Vec2& origin, const Vec2& destination, const Color4F& color) {
    const Vec2 corners[] = {origin, {destination.x, origin.y}, destination, {origin.x, destination.y}};
    addPolygon(corners, 4, color, 0, color);
}

void DrawGeometry::addRect(const Vec2& origin, const Vec2& destination, float lineWidth, const Color4F& color) {
    const Vec2 corners[] = {origin, {destination.x, origin.y}, destination, {origin.x, destination.y}};
    addPolygon(corners, 4, Color4F(0, 0, 0, 0), lineWidth, color);
}

void DrawGeometry::clear() {
    _vertices.clear();
    _indices.clear();
}

}  // namespace engine
