/*
 * Checks how a frame's size chooses the asset suffix, content scale and design size. Both tests
 * walk tables of hand-picked frames and name the row's width or height when a check fails.
 */
#include <gtest/gtest.h>

#include "shell/ResolutionTier.h"

TEST(ResolutionTier, FrameWidthPicksSuffixAndScaleWithInclusiveLowerBounds) {
    struct Case {
        float width;
        const char* suffix;
        float scale;
    };
    // 1080 and 480 belong to the upper of the two tiers they divide, while 1079 and 479, one less,
    // fall to the tier below.
    const Case cases[] = {
        {1440, "", 4.26f},       {1080, "", 4.26f},      {1079, "-midres", 2.13f},
        {480, "-midres", 2.13f}, {479, "-lowres", 1.0f}, {320, "-lowres", 1.0f},
    };
    for (const Case& c : cases) {
        ResolutionTier tier = ResolutionTier::forFrameWidth(c.width);
        EXPECT_EQ(tier.suffix, c.suffix) << c.width;
        EXPECT_FLOAT_EQ(tier.contentScale, c.scale) << c.width;
    }
}

TEST(ResolutionTier, TallFramesGetATallerDesignHeight) {
    struct Case {
        engine::Size frame;
        float height;
    };
    const Case cases[] = {
        {{1080, 2340}, 320 / 0.85f},  // 2.17 : 1, the 19:9 rule wins
        {{1080, 2280}, 320 / 0.85f},  // exactly 19:9
        {{1080, 2160}, 320 / 0.92f},  // exactly 2:1
        {{1080, 1920}, 320.0f},      {{720, 1280}, 320.0f},
    };
    for (const Case& c : cases) {
        engine::Size design = ResolutionTier::designSizeForFrame(c.frame);
        EXPECT_FLOAT_EQ(design.width, 480) << c.frame.height;
        EXPECT_FLOAT_EQ(design.height, c.height) << c.frame.height;
    }
    // Pins the height as a plain number as well: 320 / 0.85 = 376.47.
    EXPECT_NEAR(ResolutionTier::designSizeForFrame({1080, 2340}).height, 376.47f, 0.01f);
}
