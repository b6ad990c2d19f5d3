#include "gles2/GlTexture.h"

#include <GLES2/gl2.h>

namespace gles2 {

std::unique_ptr<GlTexture> GlTexture::upload(int width, int height, const std::vector<uint8_t>& pixels) {
    GLuint id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Rows go up in their file order, so texture coordinate v = 0 is the picture's top row.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // Clamping is what lets non-power-of-two pictures work on every GL ES 2 device.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return std::unique_ptr<GlTexture>(new GlTexture(id));
}

GlTexture::~GlTexture() {
    glDeleteTextures(1, &_id);
}

}  // namespace gles2
