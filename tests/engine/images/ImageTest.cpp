/*
 * Tests Image::decode, which turns PNG or JPEG bytes in memory into RGBA pixels, and
 * Image::fromRgba, which takes ready pixels. Good pictures are written to a temporary folder by
 * test helpers, read back as bytes and decoded. Bad input is built by the small chunk and header
 * functions or loaded from fixtures, and must give no image and a reason in the error string. Some
 * of it is tiny but claims a huge size, so the stated size has to be weighed against the bytes
 * present.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "ImageFiles.h"
#include "TempDir.h"
#include "engine/images/Image.h"

namespace {

// Uses EXPECT because a fatal assertion cannot return from a function with a result. Callers
// therefore have to assert the image themselves before they look inside it.
std::optional<engine::Image> decodeFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::string error;
    auto image = engine::Image::decode(bytes.data(), bytes.size(), error);
    EXPECT_TRUE(image) << error;
    return image;
}

std::string fixture(const std::string& name) {
    std::ifstream in(std::string(BRIVO_FIXTURES) + "/" + name, std::ios::binary);
    std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // A file that cannot be opened reads as empty, and the decoder refuses empty input too;
    // without this check the damaged-file test could pass with its fixtures absent.
    EXPECT_FALSE(bytes.empty()) << name;
    return bytes;
}

}  // namespace

TEST(Image, PngDecodesToTheSameRgbaPixels) {
    testsupport::TempDir dir;
    // Four pixels of four bytes, two of them partly transparent. They show that colours are not
    // multiplied by alpha: the 10 in the last pixel would otherwise come back as about 2 (10 * 40
    // / 255).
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
    // JPEG is lossy, hence the tolerance of 3. It stores no alpha either, so the 255 checked next
    // is supplied by the decoder.
    EXPECT_NEAR(image->getPixels()[0], 128, 3);
    EXPECT_EQ(image->getPixels()[3], 255);
}

TEST(Image, BytesThatAreNoImageGiveNothingAndAReason) {
    // The explicit length of 10 keeps the two zero bytes after the PNG signature, giving a file
    // that starts correctly and then breaks off.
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
    // The width bytes 0x23 0x28 make 0x2328, which is 9000. Finding the size in the reason shows
    // that the limit caused the refusal, not the truncated data.
    std::string error;
    EXPECT_FALSE(engine::Image::decode(header, sizeof header, error));
    EXPECT_NE(error.find("9000x1"), std::string::npos) << error;
}

namespace {

// PNG stores numbers with the highest byte first, so 9000 becomes 00 00 23 28. The braces build a
// string of exactly four characters, zero bytes included.
std::string bigEndian(uint32_t value) {
    return {static_cast<char>(value >> 24), static_cast<char>(value >> 16), static_cast<char>(value >> 8),
            static_cast<char>(value)};
}

// A PNG chunk as the decoder reads it: its stated length (which may lie), type and data; the CRC is not checked.
std::string pngChunk(const std::string& type, const std::string& data, uint32_t statedLength) {
    return bigEndian(statedLength) + type + data + bigEndian(0);
}

std::string pngHeader(uint32_t width, uint32_t height) {
    // Two 4-byte sizes and 5 bytes of format settings make the 13 bytes stated for the chunk. The
    // settings contain zero bytes, so their length is given explicitly.
    std::string ihdr = bigEndian(width) + bigEndian(height) + std::string("\x08\x06\x00\x00\x00", 5);
    return std::string("\x89PNG\r\n\x1a\n", 8) + pngChunk("IHDR", ihdr, 13);
}

// A baseline JPEG's start and frame header declaring width x height, three components; no scan follows.
std::string jpegHeader(uint16_t width, uint16_t height) {
    // Height comes before width in a JPEG frame. The 15 bytes built here plus the 2-byte length
    // field itself make the 0x11, or 17, stated in the segment.
    std::string frame = std::string("\x08", 1) + static_cast<char>(height >> 8) + static_cast<char>(height) +
                        static_cast<char>(width >> 8) + static_cast<char>(width) +
                        std::string("\x03\x01\x11\x00\x02\x11\x00\x03\x11\x00", 10);
    return std::string("\xff\xd8\xff\xc0\x00\x11", 6) + frame + std::string(64, '\0');
}

}  // namespace

TEST(Image, OnlyPngAndJpegWithDimensionsTheirSizeCanHoldAreDecoded) {
    struct Case {
        const char* what;
        std::string bytes;
        const char* reason;
    };
    // The BMP row is a whole 58-byte file (30 + 24 + 4), so its format is what gets refused, not
    // damage. The 4000 x 4000 PNG would need 64,000,000 bytes of pixels but is only 45 bytes long.
    // The last row has a modest picture size, so the length claimed by its chunk must be caught
    // separately: about 1.4 billion bytes stated, 300 present.
    const Case cases[] = {
        {"BMP",
         std::string("BM\x3a\0\0\0\0\0\0\0\x36\0\0\0\x28\0\0\0\x01\0\0\0\x01\0\0\0\x01\0\x18\0", 30) +
             std::string(24, '\0') + "\xff\x00\x00\x00",
         "not a PNG or JPEG"},
        {"GIF",
         std::string("GIF89a\x01\0\x01\0\x80\0\0\0\0\0\xff\xff\xff,\0\0\0\0\x01\0\x01\0\0\x02\x02\x44\x01\0;", 35),
         "not a PNG or JPEG"},
        {"PNM", "P6\n2 2\n255\n" + std::string(12, '\x7f'), "not a PNG or JPEG"},
        {"PNM without pixels", "P5 0 5 255\n", "not a PNG or JPEG"},
        {"PNM of 4000 x 4000", "P6\n4000 4000\n255\n" + std::string(100, '\0'), "not a PNG or JPEG"},
        {"TGA", std::string("\0\0\x02\0\0\0\0\0\0\0\0\0\x01\0\x01\0\x20\x08", 18) + "\x01\x02\x03\xff",
         "not a PNG or JPEG"},
        {"HDR", "#?RADIANCE\nFORMAT=32-bit_rle_rgbe\n\n-Y 1 +X 1\n\x80\x80\x80\x81", "not a PNG or JPEG"},
        {"PNG without pixels", pngHeader(0, 5) + pngChunk("IEND", "", 0), "0-pixel"},
        {"PNG of 4000 x 4000 in a few bytes", pngHeader(4000, 4000) + pngChunk("IEND", "", 0), "cannot be held in"},
        {"JPEG of 4000 x 4000 in a few bytes", jpegHeader(4000, 4000), "cannot be held in"},
        {"PNG whose data chunk claims 1.4 GB",
         pngHeader(100, 100) + pngChunk("IDAT", std::string(300, '\x55'), 0x55555555u), "more memory"},
    };
    for (const auto& c : cases) {
        std::string error;
        auto image = engine::Image::decode(reinterpret_cast<const uint8_t*>(c.bytes.data()), c.bytes.size(), error);
        EXPECT_FALSE(image) << c.what;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.what << ": " << error;
    }
}

TEST(Image, DamagedJpegTablesAreRefusedWithoutReadingOrWritingPastThem) {
    // A table of 300 codes: 45 of 15 bits and 255 of 16, more than a table holds.
    std::string counts(14, '\0');
    counts += std::string("\x2d\xff", 2);
    // The segment length 0x013f is 319: 2 for itself, 1 for the table id, 16 counts and 300
    // symbols. The segment is thus consistent, and only the number of codes is wrong.
    std::string tooManyCodes =
        std::string("\xff\xd8\xff\xc4\x01\x3f\x00", 7) + counts + std::string(300, '\x01') + std::string("\xff\xd9", 2);
    // Found by fuzzing: a scan whose codes lead to symbols outside their table, one using a table the file
    // never defines, and one that leaves the decoder's bit count below zero.
    std::string symbolOutside = fixture("images/huffman-symbol-outside.jpg");
    std::string undefinedTable = fixture("images/huffman-table-undefined.jpg");
    std::string bitsBelowZero = fixture("images/bit-count-below-zero.jpg");
    struct Case {
        const char* what;
        // Refers to the strings declared above, which outlive the table.
        const std::string& bytes;
        const char* reason;
    };
    const Case cases[] = {{"too many codes", tooManyCodes, "bad DHT header"},
                          {"symbol outside", symbolOutside, ""},
                          {"undefined table", undefinedTable, ""},
                          {"bits below zero", bitsBelowZero, ""}};
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(engine::Image::decode(reinterpret_cast<const uint8_t*>(c.bytes.data()), c.bytes.size(), error))
            << c.what;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.what << ": " << error;
        // Demands some reason in every row, including those that name no particular text.
        EXPECT_FALSE(error.empty()) << c.what;
    }
}

TEST(Image, LargePicturesStillDecodeWithinTheirBudget) {
    testsupport::TempDir dir;
    struct Case {
        std::string file;
        bool (*write)(const std::string&, int, int, const std::vector<uint8_t>&);
    };
    const Case cases[] = {{"big.png", testsupport::writePng}, {"big.jpg", testsupport::writeJpeg}};
    for (const auto& c : cases) {
        auto path = (dir.path() / c.file).string();
        // A single colour packs 2,097,152 bytes of pixels into a small file. This guards the size
        // checks from the other side: a limit set too tight would refuse such honest pictures.
        ASSERT_TRUE(c.write(path, 1024, 512, testsupport::solidPixels(1024, 512, 0xffffffff))) << c.file;
        auto image = decodeFile(path);
        ASSERT_TRUE(image) << c.file;
        EXPECT_EQ(image->getWidth(), 1024) << c.file;
        EXPECT_EQ(image->getHeight(), 512) << c.file;
    }
}

TEST(Image, RgbaOfTheWrongLengthIsRefused) {
    // 2 x 2 pixels need 16 bytes, so 15 is one short. In the next line the length does match, 0
    // bytes for 0 x 2, and the zero width alone causes the refusal.
    EXPECT_FALSE(engine::Image::fromRgba(2, 2, std::vector<uint8_t>(15)));
    EXPECT_FALSE(engine::Image::fromRgba(0, 2, {}));
    EXPECT_TRUE(engine::Image::fromRgba(2, 2, std::vector<uint8_t>(16)));
}
