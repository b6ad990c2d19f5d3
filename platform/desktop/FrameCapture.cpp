/*
 * Copies the framebuffer into memory with its rows turned over, then encodes that copy as PNG on
 * request. The copy is independent of GL, so saving needs no current context.
 */
#include "desktop/FrameCapture.h"

#include <GLES2/gl2.h>
#include <stb_image_write.h>

#include <cstring>

namespace desktop {

FrameCapture FrameCapture::read(int width, int height) {
    FrameCapture capture;
    capture._width = width;
    capture._height = height;
    // Widened before multiplying, so a large picture's byte count does not overflow int.
    std::vector<uint8_t> bottomUp(static_cast<size_t>(width) * height * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    // GL counts rows from the bottom; pictures and screens count them from the top.
    capture._pixels.resize(bottomUp.size());
    size_t rowBytes = static_cast<size_t>(width) * 4;
    for (int row = 0; row < height; ++row) {
        // With a height of 3, row 0 is copied from GL row 2 and row 2 from GL row 0.
        std::memcpy(&capture._pixels[row * rowBytes], &bottomUp[(height - 1 - row) * rowBytes], rowBytes);
    }
    return capture;
}

bool FrameCapture::savePng(const std::string& path, std::string& error) const {
    if (_width <= 0 || _height <= 0) {
        error = "nothing was captured for " + path;
        return false;
    }
    if (!stbi_write_png(path.c_str(), _width, _height, 4, _pixels.data(), _width * 4)) {
        error = "cannot write screenshot " + path;
        return false;
    }
    return true;
}

}  // namespace desktop
