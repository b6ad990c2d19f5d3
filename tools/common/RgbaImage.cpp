/*
 * Holds a picture as one row-major block of four bytes a pixel without gaps between rows, loads
 * and saves it through stb and derives other pictures from it. Because rows are contiguous, they
 * can be copied with memcpy and the block handed to stb as it is. Cropping, turning, scaling and
 * laying over a colour return a new picture, while blit writes into the one it is called on.
 * pixelAt does no range check, so the methods that accept outside coordinates clip or clamp them
 * first.
 */
#include "common/RgbaImage.h"

#include <stb_image.h>
#include <stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace tools {

// The cast comes first so that the whole product is computed in size_t and not in int. Zero bytes
// make the pixels transparent black.
RgbaImage::RgbaImage(int width, int height)
    : _width(width), _height(height), _pixels(static_cast<size_t>(width) * height * 4, 0) {}

std::optional<RgbaImage> RgbaImage::load(const std::string& path, std::string& error) {
    int width = 0;
    int height = 0;
    int channels = 0;
    // The final 4 makes stb deliver four channels whatever the file holds, which is what the copy
    // below relies on; `channels` receives the file's own count and is not used.
    stbi_uc* data = stbi_load(path.c_str(), &width, &height, &channels, 4);
    if (!data) {
        const char* reason = stbi_failure_reason();
        error = "cannot read image " + path + ": " + (reason ? reason : "unknown error");
        return std::nullopt;
    }
    RgbaImage image(width, height);
    std::memcpy(image._pixels.data(), data, image._pixels.size());
    // The pixels now live in the image's own vector, so stb's buffer has to be given back here.
    stbi_image_free(data);
    return image;
}

bool RgbaImage::savePng(const std::string& path, std::string& error) const {
    if (_width <= 0 || _height <= 0) {
        error = "cannot write an empty image to " + path;
        return false;
    }
    // The last argument is the distance between rows in bytes.
    if (!stbi_write_png(path.c_str(), _width, _height, 4, _pixels.data(), _width * 4)) {
        error = "cannot write image " + path;
        return false;
    }
    return true;
}

bool RgbaImage::saveJpg(const std::string& path, int quality, std::string& error) const {
    if (_width <= 0 || _height <= 0) {
        error = "cannot write an empty image to " + path;
        return false;
    }
    // stb ignores the fourth channel for JPEG, so transparent pixels appear with their stored
    // colour; over() gives them a background first.
    if (!stbi_write_jpg(path.c_str(), _width, _height, 4, _pixels.data(), quality)) {
        error = "cannot write image " + path;
        return false;
    }
    return true;
}

// The bounds start inside out, so the first visible pixel sets all four of them.
void RgbaImage::opaqueBounds(int& x, int& y, int& w, int& h) const {
    int left = _width;
    int top = _height;
    int right = -1;
    int bottom = -1;
    for (int row = 0; row < _height; ++row) {
        for (int column = 0; column < _width; ++column) {
            if (pixelAt(column, row)[3] == 0) continue;
            left = std::min(left, column);
            right = std::max(right, column);
            top = std::min(top, row);
            bottom = std::max(bottom, row);
        }
    }
    // `right` is still -1 only when no pixel had alpha above zero.
    if (right < 0) {
        x = y = w = h = 0;
        return;
    }
    x = left;
    y = top;
    // Both bounds are inclusive: columns 2 to 5 make a width of 4.
    w = right - left + 1;
    h = bottom - top + 1;
}

// The rectangle must lie inside the picture, since nothing is clipped here.
RgbaImage RgbaImage::cropped(int x, int y, int w, int h) const {
    RgbaImage result(w, h);
    for (int row = 0; row < h; ++row) {
        std::memcpy(result.pixelAt(0, row), pixelAt(x, y + row), static_cast<size_t>(w) * 4);
    }
    return result;
}

RgbaImage RgbaImage::rotatedClockwise() const {
    RgbaImage result(_height, _width);
    for (int row = 0; row < _height; ++row) {
        for (int column = 0; column < _width; ++column) {
            // Row r becomes column height - 1 - r, and the column becomes the row. In a picture 3
            // wide and 2 high, the pixel at 0, 0 goes to 1, 0 and the one at 2, 1 goes to 0, 2.
            std::memcpy(result.pixelAt(_height - 1 - row, column), pixelAt(column, row), 4);
        }
    }
    return result;
}

void RgbaImage::blit(const RgbaImage& source, int x, int y) {
    for (int row = 0; row < source._height; ++row) {
        int targetRow = y + row;
        if (targetRow < 0 || targetRow >= _height) continue;
        for (int column = 0; column < source._width; ++column) {
            int targetColumn = x + column;
            if (targetColumn < 0 || targetColumn >= _width) continue;
            // The pixel is replaced with its alpha, not blended, so a transparent source pixel
            // clears the target.
            std::memcpy(pixelAt(targetColumn, targetRow), source.pixelAt(column, row), 4);
        }
    }
}

RgbaImage RgbaImage::scaled(int width, int height) const {
    RgbaImage result(width, height);
    // An empty source has no edge pixel to clamp to, so the result stays transparent.
    if (_width <= 0 || _height <= 0) return result;
    const auto premultiplied = [this](int x, int y, int channel) {
        const uint8_t* pixel = pixelAt(std::clamp(x, 0, _width - 1), std::clamp(y, 0, _height - 1));
        return channel == 3 ? pixel[3] / 255.0 : pixel[channel] / 255.0 * (pixel[3] / 255.0);
    };
    for (int row = 0; row < height; ++row) {
        // Pixel centres are mapped onto each other. Shrinking 4 rows to 2 puts row 0 at 0.5 * 4 /
        // 2 - 0.5 = 0.5, halfway between source rows 0 and 1.
        const double sourceY = (row + 0.5) * _height / height - 0.5;
        // Growing 2 rows to 4 puts row 0 at -0.25. Rounding down gives -1 and a weight of 0.75,
        // where a plain cast would give 0 and a negative weight; the clamp then reads row 0 for
        // both neighbours.
        const int top = static_cast<int>(std::floor(sourceY));
        const double down = sourceY - top;
        for (int column = 0; column < width; ++column) {
            const double sourceX = (column + 0.5) * _width / width - 0.5;
            const int left = static_cast<int>(std::floor(sourceX));
            const double right = sourceX - left;
            double value[4];
            for (int channel = 0; channel < 4; ++channel) {
                const double upper =
                    premultiplied(left, top, channel) * (1 - right) + premultiplied(left + 1, top, channel) * right;
                const double lower = premultiplied(left, top + 1, channel) * (1 - right) +
                                     premultiplied(left + 1, top + 1, channel) * right;
                value[channel] = upper * (1 - down) + lower * down;
            }
            uint8_t* pixel = result.pixelAt(column, row);
            pixel[3] = static_cast<uint8_t>(std::lround(value[3] * 255));
            for (int channel = 0; channel < 3; ++channel) {
                // Undoes the premultiplication. Where alpha is zero there is no colour to recover,
                // so black is stored instead of dividing by zero.
                const double straight = value[3] > 0 ? value[channel] / value[3] : 0;
                pixel[channel] = static_cast<uint8_t>(std::lround(std::clamp(straight, 0.0, 1.0) * 255));
            }
        }
    }
    return result;
}

RgbaImage RgbaImage::over(uint8_t red, uint8_t green, uint8_t blue) const {
    RgbaImage result(_width, _height);
    const uint8_t background[3] = {red, green, blue};
    for (int row = 0; row < _height; ++row) {
        for (int column = 0; column < _width; ++column) {
            const uint8_t* source = pixelAt(column, row);
            uint8_t* target = result.pixelAt(column, row);
            for (int channel = 0; channel < 3; ++channel) {
                // Adding 127 rounds the division to the nearest value: 3 at alpha 128 over black
                // is (384 + 127) / 255 = 2, where cutting off would give 1.
                target[channel] = static_cast<uint8_t>(
                    (source[channel] * source[3] + background[channel] * (255 - source[3]) + 127) / 255);
            }
            target[3] = 255;
        }
    }
    return result;
}

}  // namespace tools
