/*
 * Computes edges, overlap and merged bounds of float rectangles. Just the origin and size are
 * stored; far edges are derived on each call, and the tests and the union build on them. Nothing
 * here reorders reversed edges, so sizes are expected to be non-negative.
 */
#pragma once

#include <algorithm>

#include "engine/math/Size.h"
#include "engine/math/Vec2.h"

namespace engine {

// An axis-aligned rectangle: origin at its lower-left corner.
struct Rect {
    Vec2 origin;
    Size size;

    constexpr Rect() = default;
    constexpr Rect(float x, float y, float width, float height) : origin(x, y), size(width, height) {}
    constexpr Rect(const Vec2& originValue, const Size& sizeValue) : origin(originValue), size(sizeValue) {}

    float getMinX() const { return origin.x; }
    float getMaxX() const { return origin.x + size.width; }
    float getMinY() const { return origin.y; }
    float getMaxY() const { return origin.y + size.height; }
    float getMidX() const { return origin.x + size.width / 2; }
    float getMidY() const { return origin.y + size.height / 2; }

    // Edges count as inside, so a point on the border of two adjacent rectangles is in both.
    bool containsPoint(const Vec2& point) const {
        return point.x >= getMinX() && point.x <= getMaxX() && point.y >= getMinY() && point.y <= getMaxY();
    }
    // Whether `other` lies wholly inside, edges included.
    bool containsRect(const Rect& other) const {
        return getMinX() <= other.getMinX() && getMinY() <= other.getMinY() && getMaxX() >= other.getMaxX() &&
               getMaxY() >= other.getMaxY();
    }
    // Rules out a gap on either axis; touching counts, so x spans 0 to 10 and 10 to 20 still meet.
    bool intersectsRect(const Rect& other) const {
        return !(getMaxX() < other.getMinX() || other.getMaxX() < getMinX() || getMaxY() < other.getMinY() ||
                 other.getMaxY() < getMinY());
    }
    // An empty rectangle still contributes its origin: ZERO with {10, 10, 5, 5} gives {0, 0, 15,
    // 15}.
    Rect unionWithRect(const Rect& other) const {
        float minX = std::min(getMinX(), other.getMinX());
        float minY = std::min(getMinY(), other.getMinY());
        float maxX = std::max(getMaxX(), other.getMaxX());
        float maxY = std::max(getMaxY(), other.getMaxY());
        return {minX, minY, maxX - minX, maxY - minY};
    }
    bool operator==(const Rect& other) const { return origin == other.origin && size == other.size; }

    static const Rect ZERO;
};

// Defined outside the struct because Rect is incomplete within its own body.
inline const Rect Rect::ZERO{0, 0, 0, 0};

}  // namespace engine
