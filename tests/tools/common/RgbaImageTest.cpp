/*
 * Checks scaling, flattening onto a colour and JPEG saving on images small enough to work out by
 * hand. Each test paints its pixels directly, runs one operation and compares single channels,
 * with a tolerance where rounding or compression may shift them.
 */
#include <gtest/gtest.h>

#include "TempDir.h"
#include "common/RgbaImage.h"

using tools::RgbaImage;

namespace {

// Channels lie in the order red, green, blue, alpha, one byte each.
void setPixel(RgbaImage& image, int x, int y, uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
    uint8_t* pixel = image.pixelAt(x, y);
    pixel[0] = r;
    pixel[1] = g;
    pixel[2] = b;
    pixel[3] = a;
}

}  // namespace

TEST(RgbaImage, ScalingBlendsTowardsTransparencyWithoutADarkFringe) {
    RgbaImage image(2, 1);
    setPixel(image, 0, 0, 255, 0, 0, 255);
    // Clear, but black underneath: blending the colours without regard to alpha would darken the
    // red at the edge.
    setPixel(image, 1, 0, 0, 0, 0, 0);
    const RgbaImage wide = image.scaled(4, 1);
    ASSERT_EQ(wide.width(), 4);
    ASSERT_EQ(wide.height(), 1);
    EXPECT_EQ(wide.pixelAt(0, 0)[3], 255);
    EXPECT_EQ(wide.pixelAt(3, 0)[3], 0);
    const uint8_t* edge = wide.pixelAt(2, 0);
    EXPECT_GT(edge[3], 0);
    EXPECT_LT(edge[3], 255);
    EXPECT_EQ(edge[0], 255) << "a half-covered pixel keeps the colour of what covers it";
    EXPECT_EQ(edge[1], 0);
}

TEST(RgbaImage, ScalingDownAveragesNeighbours) {
    RgbaImage image(2, 2);
    setPixel(image, 0, 0, 0, 0, 0, 255);
    setPixel(image, 1, 0, 200, 200, 200, 255);
    setPixel(image, 0, 1, 0, 0, 0, 255);
    setPixel(image, 1, 1, 200, 200, 200, 255);
    const RgbaImage one = image.scaled(1, 1);
    // Two black and two grey pixels: (0 + 200 + 0 + 200) / 4 = 100.
    EXPECT_EQ(one.pixelAt(0, 0)[0], 100);
    EXPECT_EQ(one.pixelAt(0, 0)[3], 255);
}

TEST(RgbaImage, LaidOverAColourEveryPixelIsOpaque) {
    RgbaImage image(3, 1);
    setPixel(image, 0, 0, 0, 0, 255, 255);
    // Blue with zero alpha, so its colour must not show: the result is expected to be the white
    // behind it.
    setPixel(image, 1, 0, 0, 0, 255, 0);
    setPixel(image, 2, 0, 0, 0, 0, 128);
    const RgbaImage flat = image.over(255, 255, 255);
    const uint8_t* blue = flat.pixelAt(0, 0);
    const uint8_t* clear = flat.pixelAt(1, 0);
    const uint8_t* half = flat.pixelAt(2, 0);
    EXPECT_EQ(blue[0], 0);
    EXPECT_EQ(blue[2], 255);
    EXPECT_EQ(clear[0], 255);
    EXPECT_EQ(clear[1], 255);
    // Black at alpha 128 lets 127/255 of the white through, so about 127 remains.
    EXPECT_NEAR(half[0], 127, 1);
    for (const uint8_t* pixel : {blue, clear, half}) EXPECT_EQ(pixel[3], 255);
}

TEST(RgbaImage, JpegOfAPictureReadsBackAtItsSizeAndColour) {
    testsupport::TempDir dir;
    RgbaImage image(16, 8);
    for (int y = 0; y < 8; ++y) {
        // One flat colour keeps the JPEG loss small enough for the tolerance of 8 below.
        for (int x = 0; x < 16; ++x) setPixel(image, x, y, 200, 40, 40, 255);
    }
    const std::string path = (dir.path() / "red.jpg").string();
    std::string error;
    ASSERT_TRUE(image.saveJpg(path, 90, error)) << error;
    const std::optional<RgbaImage> loaded = RgbaImage::load(path, error);
    ASSERT_TRUE(loaded) << error;
    EXPECT_EQ(loaded->width(), 16);
    EXPECT_EQ(loaded->height(), 8);
    EXPECT_NEAR(loaded->pixelAt(5, 5)[0], 200, 8);
    EXPECT_NEAR(loaded->pixelAt(5, 5)[1], 40, 8);
    // An image without pixels cannot be saved, and saving does not create a missing folder.
    EXPECT_FALSE(RgbaImage().saveJpg(path, 90, error));
    EXPECT_FALSE(image.saveJpg((dir.path() / "missing/red.jpg").string(), 90, error));
}
