/*
 * Puts a DrawNode into a headless scene and checks what its shapes become once a frame is
 * rendered: coloured triangles, moved to the node's position and tinted by its colour and opacity.
 * The node sits at (100, 50), and drawnTriangles() steps one frame before it reads the records, so
 * shapes have to be added or cleared before that call.
 */
#include <gtest/gtest.h>

#include "HeadlessEngine.h"
#include "RenderedQuads.h"
#include "engine/draw/DrawNode.h"
#include "engine/nodes/Scene.h"
#include "engine/renderer/ProgramCache.h"

namespace {

using engine::Color4F;
using engine::DrawNode;
using engine::RenderCommand;

class DrawNodeTest : public ::testing::Test {
protected:
    DrawNodeTest() {
        scene = engine.start();
        node = DrawNode::create();
        node->setPosition(100, 50);
        scene->addChild(node);
    }

    std::vector<engine::RenderRecord> drawnTriangles() {
        engine.frames(1);
        return testsupport::recordsOf(engine.renderer(), RenderCommand::Type::TRIANGLES);
    }

    testsupport::HeadlessEngine engine;
    engine::Scene* scene = nullptr;
    DrawNode* node = nullptr;
};

}  // namespace

TEST_F(DrawNodeTest, ShapesDrawAsColouredTrianglesInTheWorld) {
    node->drawSolidRect({0, 0}, {10, 20}, Color4F(1, 0, 0, 1));
    node->drawSegment({0, 30}, {10, 30}, 2.5f, Color4F(1, 0.75f, 0.2f, 1));
    auto triangles = drawnTriangles();
    // Both shapes go out in a single command, and the record shows the colour of the first.
    ASSERT_EQ(triangles.size(), 1u);
    EXPECT_EQ(triangles[0].get("program"), engine::ProgramCache::POSITION_COLOR);
    EXPECT_EQ(triangles[0].get("texture"), "none");
    // The rectangle spans (0, 0) to (10, 20), the segment with its radius (-2.5, 27.5) to (12.5,
    // 32.5). Together that is 15 by 32.5 from (-2.5, 0), then moved by (100, 50).
    EXPECT_EQ(triangles[0].get("rect"), "97.5,50,15,32.5");
    EXPECT_EQ(triangles[0].get("color"), "255,0,0,255");
}

TEST_F(DrawNodeTest, TheNodesColourAndOpacityTintTheShapes) {
    node->drawDot({0, 0}, 5, Color4F(1, 1, 1, 1));
    node->setOpacity(128);
    node->setColor({255, 0, 0});
    auto triangles = drawnTriangles();
    ASSERT_EQ(triangles.size(), 1u);
    EXPECT_EQ(triangles[0].get("color"), "255,0,0,128");
    EXPECT_EQ(triangles[0].get("rect"), "95,45,10,10");
}

TEST_F(DrawNodeTest, ClearedOrEmptyNodesDrawNothing) {
    EXPECT_TRUE(drawnTriangles().empty());
    node->drawDot({0, 0}, 5, Color4F(1, 1, 1, 1));
    EXPECT_EQ(drawnTriangles().size(), 1u);
    node->clear();
    EXPECT_TRUE(drawnTriangles().empty());
    node->drawRect({0, 0}, {4, 4}, Color4F(0, 0, 1, 1));
    auto outline = drawnTriangles();
    ASSERT_EQ(outline.size(), 1u);
    // The default line reaches half a unit outside the rectangle: 100 - 0.5 = 99.5, and 4 + 1 = 5
    // wide.
    EXPECT_EQ(outline[0].get("rect"), "99.5,49.5,5,5");
}
