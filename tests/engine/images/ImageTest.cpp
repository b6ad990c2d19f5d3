#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "ImageFiles.h"
#include "TempDir.h"
#include "engine/images/Image.h"

namespace {

std::optional<engine::Image> decodeFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::string error;
    auto image = engine::Image::decode(bytes.data(), bytes.size(), error);
    EXPECT_TRUE(image) << error;
    return image;
}

}  // namespace

TEST(Image, PngDecodesToTheSameRgbaPixels) {
    testsupport::TempDir dir;
    std::vector<uint8_t> pixels = {255, 0, 0, 255, 0, 255, 0, 128, 0, 0, 255, 0, 10, 20, 30, 40};
    auto path = (dir.path() / "two.png").string();
    ASSERT_TRUE(testsupport::writePng(path, 2, 2, pixels));

    auto image = decodeFile(path);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->getWidth(), 2);
    EXPECT_EQ(image->getHeight(), 2);
    EXPECT_EQ(image->getPixels(), pixels);
}

TEST(Image, JpegDecodesToOpaqueRgba) {
    testsupport::TempDir dir;
    auto path = (dir.path() / "grey.jpg").string();
    ASSERT_TRUE(testsupport::writeJpeg(path, 8, 4, testsupport::solidPixels(8, 4, 0x808080ff)));

    auto image = decodeFile(path);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->getWidth(), 8);
    EXPECT_EQ(image->getHeight(), 4);
    ASSERT_EQ(image->getPixels().size(), 8u * 4u * 4u);
    EXPECT_NEAR(image->getPixels()[0], 128, 3);
    EXPECT_EQ(image->getPixels()[3], 255);
}

TEST(Image, BytesThatAreNoImageGiveNothingAndAReason) {
    const std::string notImages[] = {"", "hello, world", std::string("\x89PNG\r\n\x1a\n\0\0", 10)};
    for (const auto& text : notImages) {
        std::string error;
        auto image = engine::Image::decode(reinterpret_cast<const uint8_t*>(text.data()), text.size(), error);
        EXPECT_FALSE(image) << text.size();
        EXPECT_FALSE(error.empty()) << text.size();
    }
}

TEST(Image, PicturesLargerThanATextureAreRefusedBeforeDecoding) {
    // A PNG header claiming 9000 x 1 pixels; the missing pixel data is never reached.
    const uint8_t header[] = {0x89, 'P',  'N',  'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R', 0,
                              0,    0x23, 0x28, 0,   0,    0,    1,    8,    6, 0, 0, 0,  0,   0,   0,   0};
    std::string error;
    EXPECT_FALSE(engine::Image::decode(header, sizeof header, error));
    EXPECT_NE(error.find("9000x1"), std::string::npos) << error;
}

TEST(Image, RgbaOfTheWrongLengthIsRefused) {
    EXPECT_FALSE(engine::Image::fromRgba(2, 2, std::vector<uint8_t>(15)));
    EXPECT_FALSE(engine::Image::fromRgba(0, 2, {}));
    EXPECT_TRUE(engine::Image::fromRgba(2, 2, std::vector<uint8_t>(16)));
}
