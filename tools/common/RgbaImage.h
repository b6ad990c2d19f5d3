#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tools {

// An RGBA8 picture with rows from the top, as the content tools read, cut and write it.
class RgbaImage {
public:
    RgbaImage() = default;
    // A transparent picture of the given size.
    RgbaImage(int width, int height);

    // Reads a PNG (or any picture stb can decode); on failure says why in `error`.
    static std::optional<RgbaImage> load(const std::string& path, std::string& error);
    // Writes a PNG; false with a reason in `error` when the file cannot be written.
    bool savePng(const std::string& path, std::string& error) const;
    // Writes a baseline JPEG of the colour channels (alpha is dropped); `quality` from 1 to 100.
    bool saveJpg(const std::string& path, int quality, std::string& error) const;

    int width() const { return _width; }
    int height() const { return _height; }
    const std::vector<uint8_t>& pixels() const { return _pixels; }
    uint8_t* pixelAt(int x, int y) { return &_pixels[(static_cast<size_t>(y) * _width + x) * 4]; }
    const uint8_t* pixelAt(int x, int y) const { return &_pixels[(static_cast<size_t>(y) * _width + x) * 4]; }

    // The smallest rectangle holding every pixel with alpha above zero; empty pictures give 0 x 0 at 0, 0.
    void opaqueBounds(int& x, int& y, int& w, int& h) const;
    RgbaImage cropped(int x, int y, int w, int h) const;
    // Turned a quarter turn clockwise: the top-left corner goes to the top-right.
    RgbaImage rotatedClockwise() const;
    // Copies `source` with its top-left corner at x, y; parts outside this picture are dropped.
    void blit(const RgbaImage& source, int x, int y);
    // Resampled to the given size by bilinear filtering of premultiplied colours, so transparent pixels
    // leave no dark fringe.
    RgbaImage scaled(int width, int height) const;
    // Laid over an opaque colour, for formats without alpha.
    RgbaImage over(uint8_t red, uint8_t green, uint8_t blue) const;

private:
    int _width = 0;
    int _height = 0;
    std::vector<uint8_t> _pixels;
};

}  // namespace tools
