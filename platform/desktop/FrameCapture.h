#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace desktop {

// The pixels of the bound framebuffer, read back as RGBA8 with rows from the top.
class FrameCapture {
public:
    // Reads width x height pixels from the lower-left corner of the bound framebuffer.
    static FrameCapture read(int width, int height);

    int getWidth() const { return _width; }
    int getHeight() const { return _height; }
    const std::vector<uint8_t>& getPixels() const { return _pixels; }
    // The pixel at x, y counted from the top-left corner; four bytes.
    const uint8_t* pixelAt(int x, int y) const { return &_pixels[(static_cast<size_t>(y) * _width + x) * 4]; }
    // False, with a reason in `error`, when the file cannot be written.
    bool savePng(const std::string& path, std::string& error) const;

private:
    int _width = 0;
    int _height = 0;
    std::vector<uint8_t> _pixels;
};

}  // namespace desktop
