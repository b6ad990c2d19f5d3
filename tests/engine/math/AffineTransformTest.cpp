/*
 * Checks the 2D affine transform with small numbers that can be worked out by hand. Points go
 * through apply(), products and inverses are judged by where they send a point, and a rectangle by
 * the box it ends up in. Positive angles turn clockwise with y upwards.
 */
#include <gtest/gtest.h>

#include "engine/math/AffineTransform.h"

using engine::AffineTransform;
using engine::Rect;
using engine::Vec2;

namespace {

// Sines and cosines of the angles are not exact in float, so results are compared with a small
// tolerance.
void expectNear(const Vec2& actual, const Vec2& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
}

struct MapCase {
    const char* name;
    AffineTransform transform;
    Vec2 point;
    Vec2 expected;
};

}  // namespace

TEST(AffineTransform, MapsPointsByTranslationScaleAndClockwiseRotation) {
    const MapCase cases[] = {
        {"identity", AffineTransform::IDENTITY, {3, 4}, {3, 4}},
        {"translation", AffineTransform::translation(10, -2), {3, 4}, {13, 2}},
        {"scaling", AffineTransform::scaling(2, 3), {3, 4}, {6, 12}},
        {"quarter turn clockwise", AffineTransform::rotation(90), {1, 0}, {0, -1}},
        {"negative quarter turn", AffineTransform::rotation(-90), {1, 0}, {0, 1}},
        {"half turn", AffineTransform::rotation(180), {1, 2}, {-1, -2}},
        {"eighth turn", AffineTransform::rotation(45), {0, 2}, {1.41421f, 1.41421f}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        expectNear(c.transform.apply(c.point), c.expected);
    }
}

TEST(AffineTransform, ProductAppliesTheInnerTransformFirst) {
    AffineTransform moveThenScale = AffineTransform::scaling(2, 2) * AffineTransform::translation(1, 0);
    // The right-hand factor acts first: (0, 0) moves to (1, 0) and is then doubled to (2, 0). The
    // other order below takes (1, 1) to (2, 2) and then to (3, 2).
    expectNear(moveThenScale.apply(Vec2(0, 0)), Vec2(2, 0));
    AffineTransform scaleThenMove = AffineTransform::translation(1, 0) * AffineTransform::scaling(2, 2);
    expectNear(scaleThenMove.apply(Vec2(1, 1)), Vec2(3, 2));
}

TEST(AffineTransform, InverseUndoesTheTransform) {
    AffineTransform transform =
        AffineTransform::translation(5, 7) * AffineTransform::rotation(30) * AffineTransform::scaling(2, 0.5f);
    ASSERT_TRUE(transform.isInvertible());
    expectNear(transform.inverse().apply(transform.apply(Vec2(3, -4))), Vec2(3, -4));
}

TEST(AffineTransform, SingularTransformInvertsToIdentity) {
    // A scale of 0 flattens x, so no inverse exists; callers get the identity instead of a
    // division by zero.
    AffineTransform flat = AffineTransform::scaling(0, 1);
    EXPECT_FALSE(flat.isInvertible());
    EXPECT_EQ(flat.inverse(), AffineTransform::IDENTITY);
}

TEST(AffineTransform, RectMapsToTheBoxAroundItsCorners) {
    // The corner (4, 2) goes to (2, -4), so the 4 x 2 rectangle becomes a box 2 wide and 4 high
    // below the x axis.
    Rect box = AffineTransform::rotation(90).apply(Rect(0, 0, 4, 2));
    EXPECT_NEAR(box.getMinX(), 0, 1e-5f);
    EXPECT_NEAR(box.getMaxX(), 2, 1e-5f);
    EXPECT_NEAR(box.getMinY(), -4, 1e-5f);
    EXPECT_NEAR(box.getMaxY(), 0, 1e-5f);
}
