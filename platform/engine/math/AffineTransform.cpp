/*
 * Builds rotations and combines, inverts and applies 2D affine maps held as six floats. The
 * methods return new values and leave their operands unchanged, so transforms can be chained
 * freely, with the rightmost factor applied first.
 */
#include "engine/math/AffineTransform.h"

#include <algorithm>
#include <cmath>

namespace engine {

AffineTransform AffineTransform::rotation(float degrees) {
    // Exact values for the quarter turns keep rotated layouts free of rounding noise.
    double turns = std::fmod(static_cast<double>(degrees), 360.0);
    // fmod keeps the sign of its input, so -90 becomes 270 here and meets the exact case below.
    if (turns < 0) turns += 360.0;
    float cosine;
    float sine;
    if (turns == 0) {
        cosine = 1, sine = 0;
    } else if (turns == 90) {
        cosine = 0, sine = 1;
    } else if (turns == 180) {
        cosine = -1, sine = 0;
    } else if (turns == 270) {
        cosine = 0, sine = -1;
    } else {
        double radians = turns * M_PI / 180.0;
        cosine = static_cast<float>(std::cos(radians));
        sine = static_cast<float>(std::sin(radians));
    }
    // At 90 degrees this maps (0, 1) to (1, 0), a clockwise turn with y up.
    return {cosine, -sine, sine, cosine, 0, 0};
}

// The inner translation passes through this map's linear part, so order matters: scaling by 2
// times a translation of 3 moves by 6, the reverse order by 3.
AffineTransform AffineTransform::operator*(const AffineTransform& inner) const {
    return {a * inner.a + c * inner.b, b * inner.a + d * inner.b,        a * inner.c + c * inner.d,
            b * inner.c + d * inner.d, a * inner.tx + c * inner.ty + tx, b * inner.tx + d * inner.ty + ty};
}

AffineTransform AffineTransform::inverse() const {
    float determinant = a * d - b * c;
    // Only an exact zero is caught. The identity returned here looks like a real result, so
    // callers that must tell them apart ask isInvertible first.
    if (determinant == 0) return IDENTITY;
    float inv = 1.0f / determinant;
    return {d * inv, -b * inv, -c * inv, a * inv, (c * ty - d * tx) * inv, (b * tx - a * ty) * inv};
}

Rect AffineTransform::apply(const Rect& rect) const {
    // A rotation or negative scale changes which corner is outermost, so all four are mapped. A
    // 4x2 rectangle at the origin turned by 90 degrees gives a 2x4 box starting at (0, -4).
    Vec2 corners[4] = {apply(Vec2(rect.getMinX(), rect.getMinY())), apply(Vec2(rect.getMaxX(), rect.getMinY())),
                       apply(Vec2(rect.getMinX(), rect.getMaxY())), apply(Vec2(rect.getMaxX(), rect.getMaxY()))};
    float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
    for (const Vec2& corner : corners) {
        minX = std::min(minX, corner.x);
        maxX = std::max(maxX, corner.x);
        minY = std::min(minY, corner.y);
        maxY = std::max(maxY, corner.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

}  // namespace engine
