/*
 * Renders small scenes offscreen through the whole engine and judges the result by reading pixels
 * and counting draw calls. Tests build nodes in design points, call draw for a captured frame, and
 * convert points to pixels with px and py before they probe it. Many tests change a node and draw
 * again, comparing one frame with the next. The draw call count is read right after a draw and
 * covers that frame alone. Textures come from the autorelease pool, so one that is needed beyond a
 * frame must be held by a sprite, a state or the test.
 */
#include <gtest/gtest.h>

#include "OffscreenEngine.h"
#include "PixelProbe.h"
#include "desktop/DesktopGLView.h"
#include "engine/director/Director.h"
#include "engine/draw/DrawNode.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerCustom.h"
#include "engine/nodes/Scene.h"
#include "engine/renderer/ClipPopCommand.h"
#include "engine/renderer/ClipPushCommand.h"
#include "engine/renderer/CustomCommand.h"
#include "engine/renderer/Program.h"
#include "engine/renderer/ProgramCache.h"
#include "engine/renderer/ProgramState.h"
#include "engine/renderer/Renderer.h"
#include "engine/renderer/Texture2D.h"
#include "engine/sprites/Sprite.h"
#include "engine/ui/ScrollView.h"
#include "gles2/GlRenderer.h"

using testsupport::litPixels;
using testsupport::OffscreenEngine;
using testsupport::pixelIs;
using testsupport::Rgb;

namespace {

const Rgb BLACK{0, 0, 0};
const Rgb RED{255, 0, 0};
const Rgb GREEN{0, 255, 0};
const Rgb WHITE{255, 255, 255};

// Alpha is fixed at 255, so any transparency in a test comes from the sprite's opacity or its
// blend function and not from the texture.
engine::Texture2D* solidTexture(int width, int height, Rgb colour) {
    std::vector<uint8_t> pixels;
    for (int i = 0; i < width * height; ++i) {
        pixels.insert(pixels.end(), {uint8_t(colour.r), uint8_t(colour.g), uint8_t(colour.b), 255});
    }
    return engine::Texture2D::createWithRgba(width, height, std::move(pixels));
}

// The parent keeps the sprite, so the returned pointer is good for as long as the sprite stays in
// the tree. The position is the sprite's centre.
engine::Sprite* addSprite(engine::Node& parent, engine::Texture2D* texture, engine::Vec2 position) {
    engine::Sprite* sprite = engine::Sprite::createWithTexture(texture);
    sprite->setPosition(position);
    parent.addChild(sprite);
    return sprite;
}

// 960 x 640 pixels showing 480 x 320 points: one point is two pixels.
class GlRendererTest : public ::testing::Test {
protected:
    OffscreenEngine engine{{960, 640}, {480, 320}};

    // The pixel of a design point, counted from the top-left.
    static int px(float x) { return static_cast<int>(x * 2); }
    // Design y grows upwards while captured rows count from the top, so y = 50 becomes row 640 -
    // 100 = 540.
    static int py(float y) { return static_cast<int>(640 - y * 2); }
};

// Queues hand-made commands at its place in the frame, to drive the renderer directly.
class CommandNode : public engine::Node {
public:
    // The node is autoreleased and has to be added to a parent before the next pool drain. The
    // callback runs whenever the node is drawn, so whatever it captures by reference must live
    // through those draws.
    static CommandNode* create(std::function<void(engine::Renderer*)> queue) {
        auto* node = new CommandNode();
        node->init();
        node->_queue = std::move(queue);
        node->autorelease();
        return node;
    }
    // The renderer receives the commands by address, so they have to outlive the frame; the tests
    // keep them as locals of the test body.
    void draw(engine::Renderer* renderer, const engine::AffineTransform&, uint32_t) override { _queue(renderer); }

private:
    std::function<void(engine::Renderer*)> _queue;
};

}  // namespace

TEST_F(GlRendererTest, SpriteCoversItsScaledRectangleAtItsPosition) {
    // 4 x 4 points scaled by 5: a 20 x 20 point square around (100, 50).
    engine::Sprite* sprite = addSprite(engine.scene(), solidTexture(4, 4, RED), {100, 50});
    sprite->setScale(5);
    desktop::FrameCapture frame = engine.draw();
    EXPECT_TRUE(pixelIs(frame, px(100), py(50), RED));
    // The square fills pixel columns 180 to 219 and rows 520 to 559. The probes from here on lie a
    // pixel or two inside or outside its edges, so a small shift or a wrong scale shows up.
    EXPECT_TRUE(pixelIs(frame, px(90) + 1, py(40) - 2, RED));
    EXPECT_TRUE(pixelIs(frame, px(110) - 2, py(60) + 1, RED));
    EXPECT_TRUE(pixelIs(frame, px(90) - 2, py(50), BLACK));
    EXPECT_TRUE(pixelIs(frame, px(110) + 1, py(50), BLACK));
    EXPECT_TRUE(pixelIs(frame, px(100), py(60) - 2, BLACK));
    EXPECT_TRUE(pixelIs(frame, px(100), py(40) + 1, BLACK));
    // Twenty points are 40 pixels, so exactly 1600 pixels are lit and nothing is drawn anywhere
    // else.
    EXPECT_EQ(litPixels(frame, 0, 0, 960, 640), 40 * 40);
}

TEST_F(GlRendererTest, OpacityAndColourTintTheTextureThroughTheVertices) {
    struct Case {
        const char* what;
        uint8_t opacity;
        engine::Color3B colour;
        Rgb expected;
    };
    // The background is black, so white at opacity 128 gives 255 * 128 / 255 = 128 in each
    // channel, and a channel that the colour sets to 0 stays black.
    const Case cases[] = {
        {"half opacity halves white", 128, {255, 255, 255}, {128, 128, 128}},
        {"colour multiplies", 255, {255, 0, 128}, {255, 0, 128}},
        {"both", 128, {0, 255, 0}, {0, 128, 0}},
    };
    engine::Sprite* sprite = addSprite(engine.scene(), solidTexture(8, 8, WHITE), {240, 160});
    sprite->setScale(4);
    for (const Case& c : cases) {
        // Texture and sprite stay the same from case to case; only the tint changes, and the next
        // frame has to pick it up.
        sprite->setOpacity(c.opacity);
        sprite->setColor(c.colour);
        EXPECT_TRUE(pixelIs(engine.draw(), px(240), py(160), c.expected)) << c.what;
    }
}

TEST_F(GlRendererTest, BlendFunctionDecidesHowADrawMixesWithTheFrame) {
    struct Case {
        const char* what;
        engine::BlendFunc blend;
        Rgb expected;
    };
    // Half-transparent green over red.
    const Case cases[] = {
        {"straight alpha", engine::BlendFunc::ALPHA_NON_PREMULTIPLIED, {128, 128, 0}},
        {"additive", engine::BlendFunc::ADDITIVE, {255, 128, 0}},
        {"overwrite", engine::BlendFunc::DISABLE, {0, 255, 0}},
    };
    addSprite(engine.scene(), solidTexture(8, 8, RED), {240, 160})->setScale(4);
    engine::Sprite* top = addSprite(engine.scene(), solidTexture(8, 8, GREEN), {240, 160});
    top->setScale(4);
    top->setOpacity(128);
    // At alpha 128 the straight blend adds 128 of green and keeps 255 * 127 / 255 = 127 of red.
    // Additive keeps red at 255, and with blending off the green is written whole, whatever its
    // alpha.
    for (const Case& c : cases) {
        top->setBlendFunc(c.blend);
        EXPECT_TRUE(pixelIs(engine.draw(), px(240), py(160), c.expected, 3)) << c.what;
    }
}

TEST_F(GlRendererTest, GlobalZOrderDrawsOverTheTreeOrder) {
    engine::Sprite* first = addSprite(engine.scene(), solidTexture(8, 8, RED), {240, 160});
    addSprite(engine.scene(), solidTexture(8, 8, GREEN), {240, 160});
    EXPECT_TRUE(pixelIs(engine.draw(), px(240), py(160), GREEN));
    // Both sprites share one place, so the later child covers the earlier one until the higher
    // global order moves the first to the end of the drawing.
    first->setGlobalZOrder(1);
    EXPECT_TRUE(pixelIs(engine.draw(), px(240), py(160), RED));
}

TEST_F(GlRendererTest, DrawNodeShapesFillTheirTriangles) {
    engine::DrawNode* shapes = engine::DrawNode::create();
    // The right angle is at 20,20 and the long side runs along x + y = 140. The probe at 40,40 is
    // inside; 100,100 is outside, though still within the triangle's bounding box.
    const engine::Vec2 triangle[] = {{20, 20}, {120, 20}, {20, 120}};
    shapes->drawPolygon(triangle, 3, engine::Color4F(1, 0, 0, 1), 0, engine::Color4F(0, 0, 0, 0));
    shapes->drawDot({300, 200}, 10, engine::Color4F(0, 1, 0, 1));
    engine.scene().addChild(shapes);
    desktop::FrameCapture frame = engine.draw();
    EXPECT_TRUE(pixelIs(frame, px(40), py(40), RED));
    EXPECT_TRUE(pixelIs(frame, px(100), py(100), BLACK));
    EXPECT_TRUE(pixelIs(frame, px(300), py(200), GREEN));
    // The dot's radius is 10 points and the probe lies 12 points from the centre, just beyond the
    // rim.
    EXPECT_TRUE(pixelIs(frame, px(300) + 2 * 12, py(200), BLACK));
}

TEST_F(GlRendererTest, ClipsLimitDrawingToTheirIntersection) {
    engine::Texture2D* red = solidTexture(8, 8, RED);
    // The commands are declared outside the callbacks because the renderer uses them after those
    // callbacks have returned.
    engine::ClipPushCommand outer, inner;
    engine::ClipPopCommand popInner, popOuter;
    engine.scene().addChild(CommandNode::create([&](engine::Renderer* renderer) {
        // The outer clip spans x 100 to 300 and y 100 to 200, the inner one x 200 to 400 and y 50
        // to 150. Neither contains the other, so using only one of them would give a different
        // picture.
        outer.init(0, engine::Rect(100, 100, 200, 100));
        inner.init(0, engine::Rect(200, 50, 200, 100));
        popInner.init(0);
        popOuter.init(0);
        renderer->addCommand(&outer);
        renderer->addCommand(&inner);
    }));
    // Eight points scaled by 60 make a square of 480 points, which covers the whole view. Any
    // black in the frame is therefore the work of the clips.
    addSprite(engine.scene(), red, {240, 160})->setScale(60);
    // This node comes after the sprite in the tree, so the pops are queued behind its draw. The
    // inner clip is popped first, in the reverse of the order in which they were pushed.
    engine.scene().addChild(CommandNode::create([&](engine::Renderer* renderer) {
        renderer->addCommand(&popInner);
        renderer->addCommand(&popOuter);
    }));
    // Drawn after the clips end: not clipped.
    addSprite(engine.scene(), solidTexture(8, 8, GREEN), {20, 20});
    desktop::FrameCapture frame = engine.draw();
    // Intersection: x 200..300, y 100..150.
    EXPECT_TRUE(pixelIs(frame, px(250), py(125), RED));
    EXPECT_TRUE(pixelIs(frame, px(150), py(125), BLACK));
    EXPECT_TRUE(pixelIs(frame, px(350), py(125), BLACK));
    EXPECT_TRUE(pixelIs(frame, px(250), py(175), BLACK));
    // The intersection of 100 x 50 points is 200 x 100 pixels. The unclipped green square adds 16
    // x 16 pixels, which are taken off first.
    EXPECT_EQ(litPixels(frame, 0, 0, 960, 640, 200) - 16 * 16, 200 * 100);
    EXPECT_TRUE(pixelIs(frame, px(20), py(20), GREEN));
}

TEST_F(GlRendererTest, ScrollViewShowsItsContentOnlyInsideItsWindow) {
    // Placed at 200,100, the window spans x 200 to 300 and y 100 to 180.
    engine::ScrollView* scroll = engine::ScrollView::create({100, 80});
    scroll->setPosition({200, 100});
    scroll->setInnerContainerSize({100, 400});
    engine::Sprite* content = engine::Sprite::createWithTexture(solidTexture(1, 1, RED));
    // One pixel scaled to 400 points and centred at 50 reaches 150 points past the window on both
    // the left and the right, so it would show there without a clip.
    content->setScale(400);
    content->setPosition({50, 200});
    scroll->addChild(content);
    engine.scene().addChild(scroll);
    desktop::FrameCapture frame = engine.draw();
    EXPECT_TRUE(pixelIs(frame, px(250), py(140), RED));
    // The probes sit 5 points outside the left, right, bottom and top edges, in that order.
    for (auto [x, y] : {std::pair{195, 140}, {305, 140}, {250, 95}, {250, 185}}) {
        EXPECT_TRUE(pixelIs(frame, px(float(x)), py(float(y)), BLACK)) << x << "," << y;
    }
    // The same content spills out once the view stops clipping.
    scroll->setClippingEnabled(false);
    EXPECT_TRUE(pixelIs(engine.draw(), px(195), py(140), RED));
}

TEST_F(GlRendererTest, QuadsSharingTextureAndStateGoOutInOneDrawCall) {
    // Textures live while sprites hold them; the frame's pool drain frees the rest.
    engine::Texture2D* red = solidTexture(4, 4, RED);
    for (int i = 0; i < 100; ++i) addSprite(engine.scene(), red, {float(i * 4), 100});
    engine.draw();
    EXPECT_EQ(engine.renderer().getDrawCallCount(), 1);

    // Interleaved with another texture but apart from it: still one call for each texture.
    engine::Texture2D* green = solidTexture(4, 4, GREEN);
    // The sprites are 4 points wide and 10 apart, so red and green never overlap. The new red ones
    // can join the earlier hundred in one call, and the green ones make the second.
    for (int i = 0; i < 10; ++i) addSprite(engine.scene(), i % 2 ? red : green, {float(i * 10), 200});
    engine.draw();
    EXPECT_EQ(engine.renderer().getDrawCallCount(), 2);

    // A custom command between two batchable quads splits them.
    engine::CustomCommand custom;
    int ran = 0;
    engine.scene().addChild(CommandNode::create([&](engine::Renderer* renderer) {
        custom.init(0, [&] { ++ran; });
        renderer->addCommand(&custom);
    }));
    addSprite(engine.scene(), green, {300, 300});
    engine.draw();
    EXPECT_EQ(ran, 1);
    // The custom command runs code the renderer cannot see into, so the last green sprite may not
    // move to the batch before it and needs a third call. The callback itself adds nothing to the
    // count.
    EXPECT_EQ(engine.renderer().getDrawCallCount(), 2 + 1);
}

TEST_F(GlRendererTest, ADrawJoinsAnEarlierBatchOnlyWhereItCoversNothingDrawnBetween) {
    engine::Texture2D* red = solidTexture(4, 4, RED);
    engine::Texture2D* green = solidTexture(4, 4, GREEN);
    // Each sprite is 20 points wide, so the three span 90 to 110, 190 to 210 and 290 to 310. The
    // last red one meets nothing green and may join the first.
    addSprite(engine.scene(), red, {100, 100})->setScale(5);
    addSprite(engine.scene(), green, {200, 100})->setScale(5);
    engine::Sprite* last = addSprite(engine.scene(), red, {300, 100});
    last->setScale(5);
    desktop::FrameCapture apart = engine.draw();
    EXPECT_EQ(engine.renderer().getDrawCallCount(), 2);
    EXPECT_TRUE(pixelIs(apart, px(300), py(100), RED));

    // Now half over the green one: drawn after it, on top, in a call of its own.
    last->setPosition({210, 100});
    desktop::FrameCapture over = engine.draw();
    EXPECT_EQ(engine.renderer().getDrawCallCount(), 3);
    // At 210 the red sprite spans 200 to 220 and shares 200 to 210 with the green one. Joining the
    // earlier red batch would draw it underneath and turn this pixel green.
    EXPECT_TRUE(pixelIs(over, px(205), py(100), RED));
    EXPECT_TRUE(pixelIs(over, px(195), py(100), GREEN));
    EXPECT_TRUE(pixelIs(over, px(100), py(100), RED));
}

TEST_F(GlRendererTest, ADrawWhollyInsideItsClipBatchesWithUnclippedDrawsAndOneAcrossTheEdgeIsStillCut) {
    engine::Texture2D* red = solidTexture(4, 4, RED);
    engine::ScrollView* scroll = engine::ScrollView::create({100, 80});
    scroll->setPosition({200, 100});
    scroll->setInnerContainerSize({100, 80});
    engine::Sprite* inside = engine::Sprite::createWithTexture(red);
    // Eight points wide around 250,140, the sprite lies well inside the window of x 200 to 300 and
    // y 100 to 180. The clip would cut nothing off, so it need not separate this draw from the
    // plain sprite.
    inside->setScale(2);
    inside->setPosition({50, 40});
    scroll->addChild(inside);
    engine.scene().addChild(scroll);
    addSprite(engine.scene(), red, {50, 50});
    desktop::FrameCapture frame = engine.draw();
    EXPECT_EQ(engine.renderer().getDrawCallCount(), 1);
    EXPECT_TRUE(pixelIs(frame, px(250), py(140), RED));
    EXPECT_TRUE(pixelIs(frame, px(50), py(50), RED));

    // Across the window's left edge: cut there, so drawn apart under the clip.
    inside->setPosition({0, 40});
    frame = engine.draw();
    EXPECT_EQ(engine.renderer().getDrawCallCount(), 2);
    // Centred on the window's left edge at 200, the sprite spans 196 to 204: the probe at 202
    // still shows, and the one at 198 is cut away.
    EXPECT_TRUE(pixelIs(frame, px(202), py(140), RED));
    EXPECT_TRUE(pixelIs(frame, px(198), py(140), BLACK));
}

TEST_F(GlRendererTest, DrawsThatDifferOnlyInPerDrawUniformsShareADrawCallAndEachSeesItsOwnValue) {
    // Red shows u_shade, green shows the second part of u_place and blue comes from the texture,
    // so one pixel tells whether a draw got both of its own values.
    const std::string fragment = R"(
precision mediump float;
varying vec4 v_fragmentColor;
varying vec2 v_texCoord;
uniform sampler2D u_texture;
uniform float u_shade;
uniform vec2 u_place;
void main() {
    gl_FragColor = vec4(u_shade, u_place.y, texture2D(u_texture, v_texCoord).b, 1.0);
}
)";
    struct Case {
        const char* what;
        std::vector<std::string> perDraw;
        int drawCalls;
    };
    // Four sprites are drawn: three with values and one with none. With both uniforms carried by
    // the vertices they share a call; as soon as u_shade is a plain uniform, its four different
    // values need four calls.
    const Case cases[] = {
        {"values with the vertices", {"u_shade", "u_place"}, 1},
        {"one of them a plain uniform", {"u_place"}, 4},
        {"plain uniforms", {}, 4},
    };
    const float shades[] = {0.25f, 0.5f, 1.0f};
    for (const Case& c : cases) {
        // Sprites left from the previous case would add to the draw call count.
        engine.scene().removeAllChildrenWithCleanup(true);
        engine::Program* program =
            engine::Program::create("shades", engine::ProgramCache::getDefaultVertexSource(), fragment);
        ASSERT_TRUE(program);
        program->setPerDrawUniforms(c.perDraw);
        engine::Texture2D* blue = solidTexture(4, 4, {0, 0, 255});
        for (int i = 0; i < 3; ++i) {
            engine::ProgramState* state = engine::ProgramState::create(program);
            state->setUniformFloat("u_shade", shades[i]);
            // The shades run in the opposite order here: the first sprite gets 0.25 and 1.0, the
            // last 1.0 and 0.25. Values mixed up between sprites or between the two uniforms would
            // change a colour.
            state->setUniformVec2("u_place", {0, shades[2 - i]});
            engine::Sprite* sprite = addSprite(engine.scene(), blue, {100.0f + 100 * i, 160});
            sprite->setScale(5);
            sprite->setProgramState(state);
        }
        // Nothing set: carried values are zero, the value of a uniform never set.
        addSprite(engine.scene(), blue, {100, 50})->setProgramState(engine::ProgramState::create(program));

        desktop::FrameCapture frame = engine.draw();
        EXPECT_EQ(engine.renderer().getDrawCallCount(), c.drawCalls) << c.what;
        for (int i = 0; i < 3; ++i) {
            // Rounds to the nearest byte: 0.25 * 255 = 63.75 gives 64, and 0.5 gives 128.
            const auto shade = [](float value) { return static_cast<int>(value * 255 + 0.5f); };
            EXPECT_TRUE(pixelIs(frame, px(100.0f + 100 * i), py(160), {shade(shades[i]), shade(shades[2 - i]), 255}))
                << c.what << ", sprite " << i;
        }
        if (c.drawCalls == 1) {
            EXPECT_TRUE(pixelIs(frame, px(100), py(50), {0, 0, 255}));
        }
    }
}

// One shader holds a branch for each kind of uniform, and u_pick chooses which of them reaches the
// screen, so a wrong colour points to a single kind.
TEST_F(GlRendererTest, CustomFragmentShaderGetsEveryKindOfUniform) {
    const std::string fragment = R"(
precision mediump float;
varying vec4 v_fragmentColor;
varying vec2 v_texCoord;
uniform sampler2D u_texture;
uniform sampler2D u_extra;
uniform float u_float;
uniform vec2 u_vec2;
uniform vec3 u_vec3;
uniform vec4 u_vec4;
uniform int u_int;
uniform int u_pick;
void main() {
    vec4 colour = vec4(0.0, 0.0, 0.0, 1.0);
    if (u_pick == 0) colour.r = u_float;
    if (u_pick == 1) colour.g = u_vec2.y;
    if (u_pick == 2) colour.b = u_vec3.z;
    if (u_pick == 3) colour.rgb = u_vec4.xyz * u_vec4.w;
    if (u_pick == 4) colour.r = float(u_int) / 4.0;
    if (u_pick == 5) colour.rgb = texture2D(u_extra, v_texCoord).rgb;
    if (u_pick == 6) colour = texture2D(u_texture, v_texCoord);
    gl_FragColor = colour;
}
)";
    engine::Program* program =
        engine::Program::create("uniform probe", engine::ProgramCache::getDefaultVertexSource(), fragment);
    ASSERT_TRUE(program);
    engine::ProgramState* state = engine::ProgramState::create(program);
    state->setUniformFloat("u_float", 1.0f);
    state->setUniformVec2("u_vec2", {0, 0.5f});
    state->setUniformVec3("u_vec3", {0, 0, 1});
    // The shader multiplies the first three parts by the fourth, giving 0.5, 0.5, 0, or 128, 128,
    // 0 in bytes.
    state->setUniformVec4("u_vec4", {1, 1, 0, 0.5f});
    // The shader divides this by 4, so 2 appears as half red, 128.
    state->setUniformInt("u_int", 2);
    // The extra texture is green and the sprite's own is red, so the last two cases fail if the
    // two samplers read from the same texture.
    state->setUniformTexture("u_extra", solidTexture(2, 2, GREEN));
    engine::Sprite* sprite = addSprite(engine.scene(), solidTexture(4, 4, RED), {240, 160});
    sprite->setScale(10);
    sprite->setProgramState(state);
    struct Case {
        const char* uniform;
        Rgb expected;
    };
    // The position in this array is the value given to u_pick, so the order must follow the
    // branches of the shader.
    const Case cases[] = {{"float", {255, 0, 0}}, {"vec2", {0, 128, 0}}, {"vec3", {0, 0, 255}}, {"vec4", {128, 128, 0}},
                          {"int", {128, 0, 0}},   {"texture", GREEN},    {"own texture", RED}};
    for (int pick = 0; pick < 7; ++pick) {
        state->setUniformInt("u_pick", pick);
        EXPECT_TRUE(pixelIs(engine.draw(), px(240), py(160), cases[pick].expected)) << cases[pick].uniform;
    }
}

TEST_F(GlRendererTest, AProgramThatDoesNotBuildIsLoggedAndSkipped) {
    engine::Program* broken = engine::Program::create("broken", engine::ProgramCache::getDefaultVertexSource(),
                                                      "void main() { gl_FragColor = nonsense; }");
    engine::Sprite* sprite = addSprite(engine.scene(), solidTexture(4, 4, RED), {240, 160});
    sprite->setProgramState(engine::ProgramState::create(broken));
    // Queued after the broken sprite, this one shows that the rest of the frame is still drawn.
    addSprite(engine.scene(), solidTexture(4, 4, GREEN), {20, 20});
    desktop::FrameCapture frame = engine.draw();
    EXPECT_TRUE(pixelIs(frame, px(240), py(160), BLACK));
    EXPECT_TRUE(pixelIs(frame, px(20), py(20), GREEN));
}

TEST_F(GlRendererTest, RebuiltContextIsAnnouncedAndDrawingGoesOn) {
    int announced = 0;
    engine::Director::getInstance()->getEventDispatcher()->addCustomEventListener(
        engine::Renderer::EVENT_RENDERER_RECREATED, [&](engine::EventCustom*) { ++announced; });
    // This sprite uses the default program and the next one a custom program, so both kinds have
    // to come back after the context is rebuilt.
    addSprite(engine.scene(), solidTexture(4, 4, RED), {100, 160})->setScale(4);
    engine::Program* program = engine::Program::create("tint", engine::ProgramCache::getDefaultVertexSource(), R"(
precision mediump float;
uniform vec4 u_tint;
void main() { gl_FragColor = u_tint; }
)");
    engine::ProgramState* state = engine::ProgramState::create(program);
    // The texture under this tint is red, so a green pixel can come only from the custom program
    // with its uniform set.
    state->setUniformVec4("u_tint", {0, 1, 0, 1});
    engine::Sprite* tinted = addSprite(engine.scene(), solidTexture(4, 4, RED), {300, 160});
    tinted->setScale(4);
    tinted->setProgramState(state);
    EXPECT_TRUE(pixelIs(engine.draw(), px(100), py(160), RED));

    // The old context's textures, programs and buffers are gone with it; each must be made again.
    ASSERT_TRUE(engine.view().recreateContext());
    // The announcement has already arrived when recreateContext returns, before another frame is
    // drawn.
    EXPECT_EQ(announced, 1);
    desktop::FrameCapture frame = engine.draw();
    EXPECT_TRUE(pixelIs(frame, px(100), py(160), RED));
    // Green needs the custom program built again and its uniform value sent again, since a new
    // context starts with neither.
    EXPECT_TRUE(pixelIs(frame, px(300), py(160), GREEN));
    // A texture made in the new context does not collide with names the old one used.
    addSprite(engine.scene(), solidTexture(4, 4, WHITE), {200, 60})->setScale(4);
    frame = engine.draw();
    EXPECT_TRUE(pixelIs(frame, px(200), py(60), WHITE));
    EXPECT_TRUE(pixelIs(frame, px(100), py(160), RED));
}

TEST(GlRendererLifetime, ATextureKeptAcrossRenderersIsUploadedAgainForTheNewOne) {
    engine::Texture2D* texture = solidTexture(4, 4, RED);
    // The test's own reference keeps the texture alive when the first engine, and the sprite that
    // holds it, go away at the end of a run.
    texture->retain();
    for (int run = 0; run < 2; ++run) {
        // Declared inside the loop, so each run has its own engine and renderer, and the second
        // cannot rely on what the first one uploaded.
        OffscreenEngine engine({960, 640}, {480, 320});
        addSprite(engine.scene(), texture, {240, 160})->setScale(4);
        EXPECT_TRUE(pixelIs(engine.draw(), 480, 320, RED)) << "run " << run;
    }
    texture->release();
}

TEST(GlRendererNoBorder, TallFrameCropsTheDesignSidesAndKeepsItsMiddle) {
    // 1080 x 2340 with a 480 x 376.47 design: scaled by 2340 / 376.47 = 6.2156, so only the middle
    // 173.8 points of the width show, from x = 153.1.
    const float designHeight = 320 / 0.85f;
    OffscreenEngine engine({1080, 2340}, {480, designHeight});
    const engine::Size visible = engine.view().getVisibleSize();
    const engine::Vec2 origin = engine.view().getVisibleOrigin();
    // The width is 1080 / 6.2156 = 173.76 points, and half of what is cropped, (480 - 173.76) / 2,
    // gives the origin 153.12. The sprites below are placed from these values, so a wrong one
    // stops the test here.
    ASSERT_NEAR(visible.width, 173.76f, 0.05f);
    ASSERT_NEAR(origin.x, 153.12f, 0.05f);
    engine::Texture2D* red = solidTexture(1, 1, RED);
    engine::Texture2D* green = solidTexture(1, 1, GREEN);
    engine::Texture2D* white = solidTexture(1, 1, WHITE);
    // A red strip over the cropped-away left part, green strips just inside both visible edges.
    engine::Sprite* hidden = addSprite(engine.scene(), red, {75, designHeight / 2});
    // The texture is one pixel, so the scale is the size in points. The strip covers x 0 to 150
    // and ends about 3 points short of the visible part.
    hidden->setScaleX(150);
    hidden->setScaleY(designHeight);
    engine::Sprite* left = addSprite(engine.scene(), green, {origin.x + 2, designHeight / 2});
    // Four points are about 25 pixels, so the probe at column 3 falls inside this strip, and
    // column 1076 falls inside its twin on the right.
    left->setScaleX(4);
    left->setScaleY(designHeight);
    engine::Sprite* right = addSprite(engine.scene(), green, {origin.x + visible.width - 2, designHeight / 2});
    right->setScaleX(4);
    right->setScaleY(designHeight);
    engine::Sprite* centre = addSprite(engine.scene(), white, {240, designHeight / 2});
    centre->setScale(2);
    desktop::FrameCapture frame = engine.draw();
    // Rows near the top, in the middle and near the bottom show that the strips run the full
    // height of the frame.
    for (int y : {10, 1170, 2330}) {
        EXPECT_TRUE(pixelIs(frame, 3, y, GREEN));
        EXPECT_TRUE(pixelIs(frame, 1076, y, GREEN));
    }
    EXPECT_TRUE(pixelIs(frame, 540, 1170, WHITE));
    // The white square is 2 points wide, about 12 pixels around column 540. Twenty pixels to the
    // side must be black again, which fails if the picture is stretched or shifted sideways.
    EXPECT_TRUE(pixelIs(frame, 540 + 20, 1170, BLACK));
    int redPixels = 0;
    for (int y = 0; y < 2340; y += 10) {
        // High red with low green picks out the hidden strip's colour and leaves out both the
        // white centre and the green edges. Sampling every tenth row and second column is enough,
        // because the strip is as tall as the design.
        for (int x = 0; x < 1080; x += 2) redPixels += frame.pixelAt(x, y)[0] > 128 && frame.pixelAt(x, y)[1] < 64;
    }
    EXPECT_EQ(redPixels, 0);
}
