/*
 * Checks what a colour layer draws, from the records of a headless frame, and which size it takes
 * when none is given.
 */
#include <gtest/gtest.h>

#include "HeadlessEngine.h"
#include "engine/nodes/LayerColor.h"
#include "engine/nodes/Scene.h"
#include "engine/renderer/HeadlessRenderer.h"

TEST(LayerColor, DrawsItsRectangleInWorldPointsWithDisplayedColour) {
    testsupport::HeadlessEngine engine;
    engine::Scene* scene = engine.start();
    auto* layer = engine::LayerColor::create({10, 20, 30, 200}, 100, 50);
    layer->setPosition(5, 6);
    scene->addChild(layer);
    engine.frames(1);

    const auto& records = engine.renderer().getLastFrame().records;
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].type, engine::RenderCommand::Type::SOLID_RECT);
    // The position is the lower-left corner, so the upper right is (5 + 100, 6 + 50).
    EXPECT_EQ(records[0].get("lowerLeft"), "5,6");
    EXPECT_EQ(records[0].get("upperRight"), "105,56");
    EXPECT_EQ(records[0].get("color"), "10,20,30,200");
}

TEST(LayerColor, DefaultsToTheDesignSize) {
    // The window and design sizes differ, so the expected 480 x 320 can come from the design size
    // alone.
    testsupport::HeadlessEngine engine({960, 640}, {480, 320});
    auto* layer = engine::LayerColor::create({0, 0, 0, 255});
    EXPECT_EQ(layer->getContentSize(), engine::Size(480, 320));
}
