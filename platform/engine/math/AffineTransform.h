#pragma once

#include "engine/math/Rect.h"
#include "engine/math/Vec2.h"

namespace engine {

// A 2D affine map: x' = a*x + c*y + tx, y' = b*x + d*y + ty. Node and world transforms.
struct AffineTransform {
    float a = 1;
    float b = 0;
    float c = 0;
    float d = 1;
    float tx = 0;
    float ty = 0;

    constexpr AffineTransform() = default;
    constexpr AffineTransform(float aValue, float bValue, float cValue, float dValue, float txValue, float tyValue)
        : a(aValue), b(bValue), c(cValue), d(dValue), tx(txValue), ty(tyValue) {}

    static AffineTransform translation(float x, float y) { return {1, 0, 0, 1, x, y}; }
    static AffineTransform scaling(float sx, float sy) { return {sx, 0, 0, sy, 0, 0}; }
    // Clockwise by `degrees` in a y-up space.
    static AffineTransform rotation(float degrees);

    // The map that applies `inner` first and then this one (matrix product this * inner).
    AffineTransform operator*(const AffineTransform& inner) const;
    // The inverse map; a singular transform (zero scale) inverts to the identity.
    AffineTransform inverse() const;
    bool isInvertible() const { return a * d - b * c != 0; }

    Vec2 apply(const Vec2& point) const { return {a * point.x + c * point.y + tx, b * point.x + d * point.y + ty}; }
    // The axis-aligned box around the four mapped corners.
    Rect apply(const Rect& rect) const;

    bool operator==(const AffineTransform& other) const {
        return a == other.a && b == other.b && c == other.c && d == other.d && tx == other.tx && ty == other.ty;
    }
    bool operator!=(const AffineTransform& other) const { return !(*this == other); }

    static const AffineTransform IDENTITY;
};

inline const AffineTransform AffineTransform::IDENTITY{};

}  // namespace engine
