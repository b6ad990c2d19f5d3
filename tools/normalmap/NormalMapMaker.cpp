#include "normalmap/NormalMapMaker.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace tools {

namespace {

using HeightField = std::vector<float>;

HeightField heights(const RgbaImage& picture, NormalMapMaker::HeightSource source) {
    HeightField field(static_cast<size_t>(picture.width()) * picture.height());
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            const uint8_t* p = picture.pixelAt(x, y);
            float alpha = p[3] / 255.0f;
            float brightness = (0.299f * p[0] + 0.587f * p[1] + 0.114f * p[2]) / 255.0f;
            // Transparent parts lie at the bottom whatever colour they hide.
            field[static_cast<size_t>(y) * picture.width() + x] =
                source == NormalMapMaker::HeightSource::ALPHA ? alpha : brightness * alpha;
        }
    }
    return field;
}

// One pass of a box blur along x or y. Around the picture lies nothing (height 0), so a picture that fills
// its frame still gets a raised outline.
HeightField boxPass(const HeightField& field, int width, int height, int radius, bool alongX) {
    HeightField out(field.size());
    int length = alongX ? width : height;
    int lines = alongX ? height : width;
    for (int line = 0; line < lines; ++line) {
        auto at = [&](int i) {
            if (i < 0 || i >= length) return 0.0f;
            return alongX ? field[static_cast<size_t>(line) * width + i] : field[static_cast<size_t>(i) * width + line];
        };
        float sum = 0;
        for (int i = -radius; i <= radius; ++i) sum += at(i);
        for (int i = 0; i < length; ++i) {
            size_t index = alongX ? static_cast<size_t>(line) * width + i : static_cast<size_t>(i) * width + line;
            out[index] = sum / static_cast<float>(2 * radius + 1);
            sum += at(i + radius + 1) - at(i - radius);
        }
    }
    return out;
}

// Two box passes each way come close to a gaussian.
HeightField softened(HeightField field, int width, int height, int radius) {
    if (radius <= 0) return field;
    for (int round = 0; round < 2; ++round) {
        field = boxPass(field, width, height, radius, true);
        field = boxPass(field, width, height, radius, false);
    }
    return field;
}

uint8_t encode(float component) {
    return static_cast<uint8_t>(std::lround(std::clamp((component + 1) / 2, 0.0f, 1.0f) * 255));
}

}  // namespace

RgbaImage NormalMapMaker::make(const RgbaImage& picture, const Options& options) {
    const int width = picture.width();
    const int height = picture.height();
    RgbaImage normals(width, height);
    if (width == 0 || height == 0) return normals;
    const float scale = options.scale > 0 ? options.scale : 1;
    const int radius = static_cast<int>(std::lround(options.blur * scale));
    HeightField field = softened(heights(picture, options.source), width, height, radius);
    auto h = [&](int x, int y) {
        if (x < 0 || y < 0 || x >= width || y >= height) return 0.0f;
        return field[static_cast<size_t>(y) * width + x];
    };
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Sobel over rows that run downwards; / 8 gives the change of height per pixel.
            float gx = (h(x + 1, y - 1) + 2 * h(x + 1, y) + h(x + 1, y + 1) - h(x - 1, y - 1) - 2 * h(x - 1, y) -
                        h(x - 1, y + 1)) /
                       8;
            float gy = (h(x - 1, y + 1) + 2 * h(x, y + 1) + h(x + 1, y + 1) - h(x - 1, y - 1) - 2 * h(x, y - 1) -
                        h(x + 1, y - 1)) /
                       8;
            // Per design point; a surface rising to the right faces left, one rising downwards faces up.
            float nx = -gx * scale * options.strength;
            float ny = gy * scale * options.strength;
            float length = std::sqrt(nx * nx + ny * ny + 1);
            uint8_t* out = normals.pixelAt(x, y);
            out[0] = encode(nx / length);
            out[1] = encode(ny / length);
            out[2] = encode(1 / length);
            out[3] = 255;
        }
    }
    return normals;
}

}  // namespace tools
