#include "engine/images/Image.h"

#include <stb_image.h>

#include <limits>

#include "engine/base/Log.h"

namespace engine {

Image::Image(int width, int height, std::vector<uint8_t> pixels)
    : _width(width), _height(height), _pixels(std::move(pixels)) {}

std::optional<Image> Image::decode(const uint8_t* data, std::size_t size, std::string& error) {
    if (data == nullptr || size == 0 || size > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
        error = "empty or oversized data";
        return std::nullopt;
    }
    int width = 0;
    int height = 0;
    int channels = 0;
    if (stbi_info_from_memory(data, static_cast<int>(size), &width, &height, &channels) &&
        (width > MAX_DIMENSION || height > MAX_DIMENSION)) {
        error = std::to_string(width) + "x" + std::to_string(height) + " is larger than a texture can be";
        return std::nullopt;
    }
    stbi_uc* decoded = stbi_load_from_memory(data, static_cast<int>(size), &width, &height, &channels, STBI_rgb_alpha);
    if (decoded == nullptr) {
        const char* reason = stbi_failure_reason();
        error = reason != nullptr && *reason != '\0' ? reason : "not a PNG or JPEG picture";
        return std::nullopt;
    }
    std::vector<uint8_t> pixels(decoded, decoded + static_cast<std::size_t>(width) * height * 4);
    stbi_image_free(decoded);
    return Image(width, height, std::move(pixels));
}

std::optional<Image> Image::fromRgba(int width, int height, std::vector<uint8_t> pixels) {
    if (width <= 0 || height <= 0 || pixels.size() != static_cast<std::size_t>(width) * height * 4) {
        log("cannot make image: %dx%d does not match %zu bytes", width, height, pixels.size());
        return std::nullopt;
    }
    return Image(width, height, std::move(pixels));
}

}  // namespace engine
