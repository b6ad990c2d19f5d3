/*
 * Checks the triangles that DrawGeometry builds for discs, strokes, polygons and rectangles,
 * without a renderer. The helpers read nothing but its vertex and index lists: the area covered in
 * a colour shows whether a shape is filled completely and without overlap, and the bounding box
 * shows where it ends. Where a fill and a border share one geometry they get different colours, so
 * that their areas can be measured apart.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/draw/DrawGeometry.h"
#include "engine/renderer/VertexBounds.h"

namespace {

using engine::Color4B;
using engine::Color4F;
using engine::DrawGeometry;
using engine::Vec2;

const Color4F RED(1, 0, 0, 1);
// The half alpha is 128 in the vertices, as 0.5 * 255 = 127.5 is rounded up, so the tests look for
// {0, 0, 255, 128}.
const Color4F BLUE(0, 0, 1, 0.5f);

// Sum of the areas of the triangles whose first vertex has the colour.
float coveredArea(const DrawGeometry& geometry, const Color4B& color) {
    const auto& v = geometry.getVertices();
    const auto& indices = geometry.getIndices();
    float total = 0;
    // Writing the bound as i + 2 < size keeps an empty list from wrapping the unsigned size below
    // zero.
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
        const auto& a = v[indices[i]];
        if (!(a.colors == color)) continue;
        const auto& b = v[indices[i + 1]].vertices;
        const auto& c = v[indices[i + 2]].vertices;
        // Half the cross product of two edges. The absolute value makes the winding of a triangle
        // irrelevant, and triangles that overlap are counted twice, so an exact total also rules
        // out overlap.
        total +=
            std::fabs((b.x - a.vertices.x) * (c.y - a.vertices.y) - (b.y - a.vertices.y) * (c.x - a.vertices.x)) / 2;
    }
    return total;
}

// Goes through the indices, so a vertex that no triangle uses does not widen the box.
engine::Rect bounds(const DrawGeometry& geometry) {
    engine::VertexBounds box;
    for (auto index : geometry.getIndices()) {
        box.add(geometry.getVertices()[index].vertices.x, geometry.getVertices()[index].vertices.y);
    }
    return box.getRect();
}

// Area of a regular n-gon inscribed in a circle of radius r.
float inscribedArea(float r, int n) {
    // n triangles from the centre, each r * r * sin(2 pi / n) / 2. For r = 1 and n = 4 that is 0.5
    // * 4 * 1 = 2, the square whose diagonal is 2.
    return 0.5f * static_cast<float>(n) * r * r * std::sin(2 * 3.14159265f / static_cast<float>(n));
}

void expectRect(const engine::Rect& actual, float x, float y, float w, float h, const std::string& what) {
    EXPECT_NEAR(actual.origin.x, x, 1e-3) << what;
    EXPECT_NEAR(actual.origin.y, y, 1e-3) << what;
    EXPECT_NEAR(actual.size.width, w, 1e-3) << what;
    EXPECT_NEAR(actual.size.height, h, 1e-3) << what;
}

}  // namespace

TEST(DrawGeometry, DotsAndCirclesAreFilledDiscs) {
    DrawGeometry geometry;
    geometry.addDot({10, 20}, 4, RED);
    // One triangle of three indices for each segment of the circle.
    EXPECT_EQ(geometry.getIndices().size(), 3u * DrawGeometry::CIRCLE_SEGMENTS);
    expectRect(bounds(geometry), 6, 16, 8, 8, "dot");
    EXPECT_NEAR(coveredArea(geometry, {255, 0, 0, 255}), inscribedArea(4, DrawGeometry::CIRCLE_SEGMENTS), 1e-2);

    DrawGeometry ellipse;
    // Radius 10 in 4 segments, stretched by 2 along x, gives a diamond with diagonals 40 and 20,
    // whose area is 40 * 20 / 2 = 400.
    ellipse.addSolidCircle({0, 0}, 10, 0, 4, 2, 1, BLUE);
    EXPECT_EQ(ellipse.getIndices().size(), 12u);
    expectRect(bounds(ellipse), -20, -10, 40, 20, "ellipse");
    EXPECT_NEAR(coveredArea(ellipse, {0, 0, 255, 128}), 400, 1e-2);
}

TEST(DrawGeometry, SegmentsAreStrokesWithRoundEnds) {
    struct Case {
        Vec2 from, to;
        float radius;
        engine::Rect expectedBounds;
    };
    // Round ends reach one radius past both points: from x = 0 to 10 with radius 2 the box starts
    // at -2 and is 10 + 2 * 2 = 14 wide and 4 high.
    const Case cases[] = {
        {{0, 0}, {10, 0}, 2, {-2, -2, 14, 4}},
        {{5, 5}, {5, -5}, 1, {4, -6, 2, 12}},
        {{3, 3}, {3, 3}, 2, {1, 1, 4, 4}},  // no length: a dot
    };
    for (const auto& c : cases) {
        DrawGeometry geometry;
        geometry.addSegment(c.from, c.to, c.radius, RED);
        const auto& e = c.expectedBounds;
        expectRect(bounds(geometry), e.origin.x, e.origin.y, e.size.width, e.size.height,
                   "segment to " + std::to_string(c.to.x));
    }
    DrawGeometry stroke;
    stroke.addSegment({0, 0}, {10, 0}, 2, RED);
    // The body plus two half discs, each approximated by half of a 32-gon.
    EXPECT_NEAR(coveredArea(stroke, {255, 0, 0, 255}), 10 * 4 + inscribedArea(2, DrawGeometry::CIRCLE_SEGMENTS), 0.05);
}

TEST(DrawGeometry, PolygonsFillExactlyTheirAreaInEitherWinding) {
    struct Case {
        const char* what;
        std::vector<Vec2> outline;
    };
    // A star whose every other point is reflex, and a circle of many points.
    std::vector<Vec2> star;
    std::vector<Vec2> circle;
    for (int i = 0; i < 24; ++i) {
        const float angle = 2 * 3.14159265f * static_cast<float>(i) / 24;
        const float radius = i % 2 == 0 ? 10.0f : 4.0f;
        star.emplace_back(radius * std::cos(angle), radius * std::sin(angle));
    }
    for (int i = 0; i < 4096; ++i) {
        const float angle = 2 * 3.14159265f * static_cast<float>(i) / 4096;
        circle.emplace_back(100 * std::cos(angle), 100 * std::sin(angle));
    }
    const Case cases[] = {
        {"an L shape", {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}}},
        {"a comb", {{0, 0}, {5, 0}, {5, 3}, {4, 3}, {4, 1}, {3, 1}, {3, 3}, {2, 3}, {2, 1}, {1, 1}, {1, 3}, {0, 3}}},
        {"a star", star},
        {"a circle", circle},
    };
    for (const Case& c : cases) {
        // The shoelace sum gives the expected area independently of any triangles; its sign
        // follows the winding, hence the fabs below. The L shape adds up 1 + 0.5 + 0.5 + 1 = 3.
        float area = 0;
        for (std::size_t i = 0; i < c.outline.size(); ++i) {
            const Vec2& a = c.outline[i];
            // The modulo joins the last point to the first, which closes the outline.
            const Vec2& b = c.outline[(i + 1) % c.outline.size()];
            area += (a.x * b.y - b.x * a.y) / 2;
        }
        for (bool reversed : {false, true}) {
            std::vector<Vec2> outline = c.outline;
            if (reversed) std::reverse(outline.begin(), outline.end());
            DrawGeometry geometry;
            // A border width of 0 adds no triangles, so the index count below is that of the fill
            // alone.
            geometry.addPolygon(outline.data(), static_cast<int>(outline.size()), RED, 0, BLUE);
            // A simple polygon of n points splits into n - 2 triangles: 6 points of the L shape
            // give 4 triangles, or 12 indices.
            EXPECT_EQ(geometry.getIndices().size(), 3 * (outline.size() - 2)) << c.what << reversed;
            // The tolerance grows with the area, because float sums over the large circle are off
            // by more than those over the L shape.
            EXPECT_NEAR(coveredArea(geometry, {255, 0, 0, 255}), std::fabs(area), std::fabs(area) * 1e-4)
                << c.what << reversed;
        }
    }
}

TEST(DrawGeometry, BordersStrokeEveryEdgeAndTransparentFillsDrawNothing) {
    std::vector<Vec2> square = {{0, 0}, {4, 0}, {4, 4}, {0, 4}};
    DrawGeometry bordered;
    bordered.addPolygon(square.data(), 4, RED, 2, BLUE);
    EXPECT_NEAR(coveredArea(bordered, {255, 0, 0, 255}), 16, 1e-4);
    // Four edges of length 4 and width 2 make 32. Only a lower bound of 90 % is checked, since the
    // joins at the corners may overlap or add to it.
    EXPECT_GT(coveredArea(bordered, {0, 0, 255, 128}), 4 * 4 * 2 * 0.9f);
    // Half of the border width lies outside the square: 1 on each side, so it starts at -1 and is
    // 4 + 2 = 6 wide.
    expectRect(bounds(bordered), -1, -1, 6, 6, "border");

    DrawGeometry outline;
    outline.addRect({0, 0}, {4, 4}, 1, RED);
    // A transparent fill would still leave triangles of this colour; an area of zero shows that
    // none were made.
    EXPECT_FLOAT_EQ(coveredArea(outline, {0, 0, 0, 0}), 0);
    expectRect(bounds(outline), -0.5f, -0.5f, 5, 5, "outline");

    DrawGeometry solid;
    // The second argument is the opposite corner, not a size: (3 - 1) * (4 - 1) = 6.
    solid.addSolidRect({1, 1}, {3, 4}, RED);
    EXPECT_NEAR(coveredArea(solid, {255, 0, 0, 255}), 6, 1e-4);
}

TEST(DrawGeometry, ShapesKeepTheirOrderAndClearEmptiesEverything) {
    DrawGeometry geometry;
    geometry.addSolidRect({0, 0}, {1, 1}, RED);
    geometry.addDot({5, 5}, 1, BLUE);
    ASSERT_FALSE(geometry.empty());
    // Index order is draw order, so the shape added later has to come last to lie on top.
    EXPECT_EQ(geometry.getVertices()[geometry.getIndices().front()].colors, (Color4B{255, 0, 0, 255}));
    EXPECT_EQ(geometry.getVertices()[geometry.getIndices().back()].colors, (Color4B{0, 0, 255, 128}));

    std::vector<Vec2> tooFew = {{0, 0}, {1, 1}};
    geometry.clear();
    // Two points enclose nothing, and even the border asked for is left out; a dot of radius 0
    // adds nothing either.
    geometry.addPolygon(tooFew.data(), 2, RED, 1, BLUE);
    geometry.addDot({0, 0}, 0, RED);
    EXPECT_TRUE(geometry.empty());
}
