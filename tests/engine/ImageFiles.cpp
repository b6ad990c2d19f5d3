/*
 * Makes single-colour RGBA8 pictures and writes them to disk through stb_image_write.
 */
#include "ImageFiles.h"

#include <stb_image_write.h>

namespace testsupport {

// The highest byte is red and the lowest is alpha: 0x11223344 gives the bytes 11, 22, 33, 44.
std::vector<uint8_t> solidPixels(int width, int height, uint32_t rgba) {
    std::vector<uint8_t> pixels;
    pixels.reserve(static_cast<std::size_t>(width) * height * 4);
    for (int i = 0; i < width * height; ++i) {
        pixels.push_back(static_cast<uint8_t>(rgba >> 24));
        pixels.push_back(static_cast<uint8_t>(rgba >> 16));
        pixels.push_back(static_cast<uint8_t>(rgba >> 8));
        pixels.push_back(static_cast<uint8_t>(rgba));
    }
    return pixels;
}

// `pixels` must hold width * height * 4 bytes; rows follow each other without padding, hence the
// stride of width * 4.
bool writePng(const std::string& path, int width, int height, const std::vector<uint8_t>& pixels) {
    return stbi_write_png(path.c_str(), width, height, 4, pixels.data(), width * 4) != 0;
}

bool writeJpeg(const std::string& path, int width, int height, const std::vector<uint8_t>& pixels) {
    return stbi_write_jpg(path.c_str(), width, height, 4, pixels.data(), 95) != 0;
}

}  // namespace testsupport
