/*
 * Renders into a texture the size of the full frame and then paints that texture over the window
 * with a plain textured quad. A caller makes the object with create, calls bind before drawing a
 * frame and drawTo once it is complete. The GL calls here, the destructor's included, act on the
 * current context, so the one that made the objects must be current. When that context is already
 * lost, abandon has to come before destruction.
 */
#include "desktop/ScaledFrame.h"

#include <GLES2/gl2.h>

#include <algorithm>

#include "gles2/GlProgram.h"

namespace desktop {

namespace {

constexpr const char* VERTEX_SOURCE = R"(
attribute vec3 a_position;
attribute vec2 a_texCoord;
varying vec2 v_texCoord;
void main() {
    gl_Position = vec4(a_position, 1.0);
    v_texCoord = a_texCoord;
}
)";

constexpr const char* FRAGMENT_SOURCE = R"(
precision mediump float;
uniform sampler2D u_texture;
varying vec2 v_texCoord;
void main() {
    gl_FragColor = texture2D(u_texture, v_texCoord);
}
)";

}  // namespace

float ScaledFrame::fitScale(int frameWidth, int frameHeight, int usableWidth, int usableHeight) {
    // A size that is zero or negative gives no ratio to work with, so the frame stays unscaled and
    // the division is never reached.
    if (frameWidth <= 0 || frameHeight <= 0 || usableWidth <= 0 || usableHeight <= 0) return 1.0f;
    // The tighter side decides: a 2000 x 1000 frame in a 1000 x 800 area gives min(1, 0.5, 0.8) =
    // 0.5, so it is shown at 1000 x 500.
    return std::min({1.0f, static_cast<float>(usableWidth) / static_cast<float>(frameWidth),
                     static_cast<float>(usableHeight) / static_cast<float>(frameHeight)});
}

std::unique_ptr<ScaledFrame> ScaledFrame::create(int width, int height, std::string& error) {
    std::unique_ptr<ScaledFrame> frame(new ScaledFrame());
    frame->_program = gles2::GlProgram::build(VERTEX_SOURCE, FRAGMENT_SOURCE, error);
    // Returning early destroys the half-made frame; its zero names make the destructor skip the GL
    // deletes.
    if (!frame->_program) return nullptr;
    glGenTextures(1, &frame->_texture);
    glBindTexture(GL_TEXTURE_2D, frame->_texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // Linear: a scaled-down frame keeps its thin lines and text readable.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // GL ES 2 samples a texture whose sides are not powers of two only with edge clamping and a
    // filter without mipmaps; otherwise it reads as black.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glGenFramebuffers(1, &frame->_framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, frame->_framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, frame->_texture, 0);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        error = "the " + std::to_string(width) + " x " + std::to_string(height) + " frame buffer is incomplete";
        return nullptr;
    }
    frame->_width = width;
    frame->_height = height;
    return frame;
}

ScaledFrame::~ScaledFrame() {
    if (_framebuffer) glDeleteFramebuffers(1, &_framebuffer);
    if (_texture) glDeleteTextures(1, &_texture);
}

void ScaledFrame::abandon() {
    // Zeroed names turn the destructor's deletes into no-ops, so they cannot hit objects of a
    // newer context that reuse the same numbers.
    _framebuffer = 0;
    _texture = 0;
    if (_program) _program->abandon();
}

void ScaledFrame::bind() {
    glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
}

void ScaledFrame::drawTo(int windowWidth, int windowHeight) {
    // Two triangles over the whole window; the renderer sets every state it needs again for its next batch.
    static const float corners[] = {-1, -1, 0, 0, 0, 1, -1, 0, 1, 0, -1, 1, 0, 0, 1, 1, 1, 0, 1, 1};
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, windowWidth, windowHeight);
    glDisable(GL_SCISSOR_TEST);
    // The frame replaces what the window held, whatever alpha its pixels ended up with.
    glDisable(GL_BLEND);
    glUseProgram(_program->getId());
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, _texture);
    glUniform1i(_program->uniformLocation("u_texture"), 0);
    // With no buffer bound, the attribute pointers below are read as addresses in client memory
    // rather than as offsets into a buffer.
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glDisableVertexAttribArray(gles2::GlProgram::COLOR_SLOT);
    glEnableVertexAttribArray(gles2::GlProgram::POSITION_SLOT);
    // Each vertex is five floats, x y z u v, so the texture coordinates start three floats in.
    glVertexAttribPointer(gles2::GlProgram::POSITION_SLOT, 3, GL_FLOAT, GL_FALSE, 5 * sizeof(float), corners);
    glEnableVertexAttribArray(gles2::GlProgram::TEX_COORD_SLOT);
    glVertexAttribPointer(gles2::GlProgram::TEX_COORD_SLOT, 2, GL_FLOAT, GL_FALSE, 5 * sizeof(float), corners + 3);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
}

}  // namespace desktop
