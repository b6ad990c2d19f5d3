/*
 * Checks how a view fits a design resolution into a frame of pixels, converts between the two, and
 * is created and closed. The tests work on headless views, so frame sizes are free to choose and
 * no window is needed. A frame size and then a design size with a policy go in; scale, visible
 * size, visible origin and converted points come out. Views come from an autorelease pool that the
 * fixture clears after each test, so a view pointer must not be kept beyond its test.
 */
#include <gtest/gtest.h>

#include "engine/base/AutoreleasePool.h"
#include "engine/view/GLView.h"
#include "engine/view/HeadlessGLView.h"

using engine::HeadlessGLView;
using engine::ResolutionPolicy;
using engine::Size;
using engine::Vec2;

namespace {

// One row of the policy table: frame and design size with the policy go in, the remaining fields
// are expected. Frame sizes are in pixels, visible size and origin in design points.
struct PolicyCase {
    const char* name;
    Size frame;
    Size design;
    ResolutionPolicy policy;
    float scaleX;
    float scaleY;
    Size visibleSize;
    Vec2 visibleOrigin;
};

HeadlessGLView* makeView(const Size& frame) {
    return HeadlessGLView::create("test", frame);
}

// No director frames run here, so the views made are let go at the end of each case.
struct GLViewFixture : ::testing::Test {
    void TearDown() override { engine::AutoreleasePool::getInstance().clear(); }
};

}  // namespace

TEST_F(GLViewFixture, PoliciesGiveScaleVisibleSizeAndOrigin) {
    // Shared by the design height and the expected visible height, so both carry the same rounding
    // of about 376.47.
    const float tallDesign = 320 / 0.85f;
    // NO_BORDER takes the larger of the two ratios and crops the other axis evenly. For 1080x2340
    // and 480x320 the ratios are 2.25 and 7.3125, so the scale is 7.3125, the visible width 1080 /
    // 7.3125 = 147.6923, and the origin (480 - 147.6923) / 2 = 166.1538. SHOW_ALL takes the
    // smaller ratio, and EXACT_FIT keeps one per axis. FIXED_HEIGHT and FIXED_WIDTH keep one
    // design side and stretch the other: 1280 / 2 = 640 points wide, 960 / 2 = 480 points high.
    const PolicyCase cases[] = {
        {"no border, 1080x2340, 480x320",
         {1080, 2340},
         {480, 320},
         ResolutionPolicy::NO_BORDER,
         7.3125f,
         7.3125f,
         {147.6923f, 320},
         {166.1538f, 0}},
        {"no border, 1080x2340, 480x376.47",
         {1080, 2340},
         {480, tallDesign},
         ResolutionPolicy::NO_BORDER,
         6.215625f,
         6.215625f,
         {173.7557f, tallDesign},
         {153.1222f, 0}},
        {"no border, 1080x1920, 480x320",
         {1080, 1920},
         {480, 320},
         ResolutionPolicy::NO_BORDER,
         6,
         6,
         {180, 320},
         {150, 0}},
        {"no border, 1080x1920, 480x376.47",
         {1080, 1920},
         {480, tallDesign},
         ResolutionPolicy::NO_BORDER,
         5.1f,
         5.1f,
         {211.7647f, tallDesign},
         {134.1176f, 0}},
        {"no border, landscape 2340x1080, 480x376.47",
         {2340, 1080},
         {480, tallDesign},
         ResolutionPolicy::NO_BORDER,
         4.875f,
         4.875f,
         {480, 221.5385f},
         {0, 77.4660f}},
        {"show all", {1000, 640}, {480, 320}, ResolutionPolicy::SHOW_ALL, 2, 2, {480, 320}, {0, 0}},
        {"exact fit", {960, 960}, {480, 320}, ResolutionPolicy::EXACT_FIT, 2, 3, {480, 320}, {0, 0}},
        {"fixed height", {1280, 640}, {480, 320}, ResolutionPolicy::FIXED_HEIGHT, 2, 2, {640, 320}, {0, 0}},
        {"fixed width", {960, 960}, {480, 320}, ResolutionPolicy::FIXED_WIDTH, 2, 2, {480, 480}, {0, 0}},
    };
    for (const auto& c : cases) {
        // Adds the row's name to a failure message, which would otherwise not tell which row of
        // the loop failed.
        SCOPED_TRACE(c.name);
        HeadlessGLView* view = makeView(c.frame);
        view->setDesignResolutionSize(c.design.width, c.design.height, c.policy);
        // The expected numbers are written with about four decimals, so the comparisons need a
        // tolerance.
        EXPECT_NEAR(view->getScaleX(), c.scaleX, 1e-4f);
        EXPECT_NEAR(view->getScaleY(), c.scaleY, 1e-4f);
        EXPECT_NEAR(view->getVisibleSize().width, c.visibleSize.width, 1e-3f);
        EXPECT_NEAR(view->getVisibleSize().height, c.visibleSize.height, 1e-3f);
        EXPECT_NEAR(view->getVisibleOrigin().x, c.visibleOrigin.x, 1e-3f);
        EXPECT_NEAR(view->getVisibleOrigin().y, c.visibleOrigin.y, 1e-3f);
    }
}

TEST_F(GLViewFixture, FramePixelsConvertToDesignPointsAndBack) {
    HeadlessGLView* view = makeView({1080, 1920});
    view->setDesignResolutionSize(480, 320, ResolutionPolicy::NO_BORDER);
    // With a scale of 6 and a visible origin of (150, 0), the top-left pixel (0, 0) gives x = 0 /
    // 6 + 150 = 150 and y = (1920 - 0) / 6 = 320.
    struct Case {
        Vec2 pixel;
        Vec2 point;
    };
    // Pixels from the top-left, y down; points from the lower-left, y up.
    const Case cases[] = {{{540, 960}, {240, 160}}, {{0, 0}, {150, 320}}, {{1080, 1920}, {330, 0}}};
    for (const auto& c : cases) {
        Vec2 point = view->convertFrameToDesign(c.pixel);
        EXPECT_NEAR(point.x, c.point.x, 1e-3f);
        EXPECT_NEAR(point.y, c.point.y, 1e-3f);
        // Starts from the computed point and not from the table, so the two conversions are
        // checked as inverses of each other.
        Vec2 back = view->convertDesignToFrame(point);
        EXPECT_NEAR(back.x, c.pixel.x, 1e-3f);
        EXPECT_NEAR(back.y, c.pixel.y, 1e-3f);
    }
}

TEST_F(GLViewFixture, ResizingTheFrameRefitsTheDesign) {
    HeadlessGLView* view = makeView({960, 640});
    view->setDesignResolutionSize(480, 320, ResolutionPolicy::NO_BORDER);
    EXPECT_FLOAT_EQ(view->getScaleX(), 2);
    // The design size is not set again: the view has to keep it with its policy and work out the
    // scale anew, here from 960 / 480 = 2 to 1440 / 480 = 3.
    view->setFrameSize(1440, 960);
    EXPECT_FLOAT_EQ(view->getScaleX(), 3);
    EXPECT_EQ(view->getFrameSize(), Size(1440, 960));
}

TEST_F(GLViewFixture, WithoutADesignSizeOnePointIsOnePixel) {
    HeadlessGLView* view = makeView({800, 600});
    EXPECT_EQ(view->getDesignResolutionSize(), Size(800, 600));
    EXPECT_FLOAT_EQ(view->getScaleX(), 1);
    // A width of 0 gives no usable ratio, so the whole frame has to stay visible at one point per
    // pixel.
    view->setDesignResolutionSize(0, 320, ResolutionPolicy::NO_BORDER);
    EXPECT_EQ(view->getVisibleSize(), Size(800, 600));
}

TEST_F(GLViewFixture, CreateUsesTheInstalledFactoryOrTheHeadlessDefault) {
    engine::GLView* headless = engine::GLView::create("My Game");
    EXPECT_EQ(headless->getViewName(), "My Game");
    EXPECT_EQ(headless->getFrameSize(), HeadlessGLView::DEFAULT_FRAME_SIZE);

    // The factory is shared by the whole process. The added "!" shows that the view came from it
    // and not from the default.
    engine::GLView::setFactory([](const std::string& name) { return HeadlessGLView::create(name + "!", {10, 20}); });
    EXPECT_EQ(engine::GLView::create("x")->getViewName(), "x!");
    // A null factory brings the headless default back; without this call, views created by later
    // tests would still go through the lambda.
    engine::GLView::setFactory(nullptr);
    EXPECT_EQ(engine::GLView::create("y")->getViewName(), "y");
}

TEST_F(GLViewFixture, HeadlessViewClosesWhenEnded) {
    HeadlessGLView* view = makeView({10, 10});
    EXPECT_TRUE(view->isOpenGLReady());
    EXPECT_FALSE(view->windowShouldClose());
    view->end();
    EXPECT_TRUE(view->windowShouldClose());
}
