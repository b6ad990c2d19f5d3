#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// Decoded pixels of a PNG or JPEG file, always RGBA8, rows from the top.
class Image {
public:
    // Widest and tallest picture accepted: what GL ES 2 devices can hold as one texture.
    static constexpr int MAX_DIMENSION = 8192;

    // Decodes encoded file bytes; on failure returns nothing and says why in `error`. Safe on any thread.
    static std::optional<Image> decode(const uint8_t* data, std::size_t size, std::string& error);
    // Wraps pixels that are already RGBA8; `pixels` must hold width * height * 4 bytes.
    static std::optional<Image> fromRgba(int width, int height, std::vector<uint8_t> pixels);

    int getWidth() const { return _width; }
    int getHeight() const { return _height; }
    const std::vector<uint8_t>& getPixels() const { return _pixels; }
    std::vector<uint8_t> takePixels() { return std::move(_pixels); }

private:
    Image(int width, int height, std::vector<uint8_t> pixels);

    int _width = 0;
    int _height = 0;
    std::vector<uint8_t> _pixels;
};

}  // namespace engine
