#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace testsupport {

// RGBA8 pixels of width * height, every pixel `rgba`.
std::vector<uint8_t> solidPixels(int width, int height, uint32_t rgba);
// Writes a PNG of the given RGBA8 pixels; returns false when the file cannot be written.
bool writePng(const std::string& path, int width, int height, const std::vector<uint8_t>& pixels);
bool writeJpeg(const std::string& path, int width, int height, const std::vector<uint8_t>& pixels);

}  // namespace testsupport
