/*
 * Draws frames without a window: a GL ES 2 context is made current with no EGL surface, and a
 * texture-backed framebuffer takes the place of the screen. create opens the display, picks a
 * config, then makes the context and the target in that order, because the target's GL calls need
 * a current context. recreate repeats the last two steps at the stored size, and resize replaces
 * the target alone. _width and _height change only once a new target is complete.
 */
#include "desktop/OffscreenContext.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GLES2/gl2.h>

#include <cstdio>

namespace desktop {

struct OffscreenContext::Egl {
    EGLDisplay display = EGL_NO_DISPLAY;
    EGLConfig config = nullptr;
    EGLContext context = EGL_NO_CONTEXT;
};

namespace {

// Call this right after the failing EGL call, since eglGetError returns the latest call's error
// and resets it. Error 0x3003 in createContext reads "creating the GL ES 2 context failed (EGL
// error 0x3003)".
std::string eglFailure(const char* step) {
    char code[16];
    std::snprintf(code, sizeof code, "0x%04X", static_cast<unsigned>(eglGetError()));
    return std::string(step) + " failed (EGL error " + code + ")";
}

}  // namespace

OffscreenContext::OffscreenContext() : _egl(std::make_unique<Egl>()) {}

// The display is one per process and shared by every offscreen context, so it stays up until exit.
OffscreenContext::~OffscreenContext() {
    if (_egl->context != EGL_NO_CONTEXT) {
        // The target's names belong to this context, so they are deleted while it is still
        // current.
        destroyTarget();
        eglMakeCurrent(_egl->display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        eglDestroyContext(_egl->display, _egl->context);
    }
}

std::unique_ptr<OffscreenContext> OffscreenContext::create(int width, int height, std::string& error) {
    std::unique_ptr<OffscreenContext> result(new OffscreenContext());
    Egl& egl = *result->_egl;
    auto getPlatformDisplay =
        reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (!getPlatformDisplay) {
        error = "EGL has no eglGetPlatformDisplayEXT";
        return nullptr;
    }
    egl.display = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    if (egl.display == EGL_NO_DISPLAY || !eglInitialize(egl.display, nullptr, nullptr)) {
        error = eglFailure("opening the surfaceless EGL display");
        egl.display = EGL_NO_DISPLAY;
        return nullptr;
    }
    if (!eglBindAPI(EGL_OPENGL_ES_API)) {
        error = eglFailure("eglBindAPI(GL ES)");
        return nullptr;
    }
    // A surface type mask of 0 accepts configs that support no surface at all; left out, EGL would
    // ask for window support.
    const EGLint configAttributes[] = {EGL_RENDERABLE_TYPE, EGL_OPENGL_ES2_BIT, EGL_SURFACE_TYPE, 0, EGL_NONE};
    EGLint configCount = 0;
    if (!eglChooseConfig(egl.display, configAttributes, &egl.config, 1, &configCount) || configCount == 0) {
        error = eglFailure("choosing a GL ES 2 config");
        return nullptr;
    }
    if (!result->createContext(error) || !result->createTarget(width, height, error)) return nullptr;
    return result;
}

bool OffscreenContext::createContext(std::string& error) {
    const EGLint contextAttributes[] = {EGL_CONTEXT_CLIENT_VERSION, 2, EGL_NONE};
    _egl->context = eglCreateContext(_egl->display, _egl->config, EGL_NO_CONTEXT, contextAttributes);
    if (_egl->context == EGL_NO_CONTEXT) {
        error = eglFailure("creating the GL ES 2 context");
        return false;
    }
    if (!eglMakeCurrent(_egl->display, EGL_NO_SURFACE, EGL_NO_SURFACE, _egl->context)) {
        error = eglFailure("making the surfaceless context current");
        return false;
    }
    return true;
}

bool OffscreenContext::recreate(std::string& error) {
    int width = _width;
    int height = _height;
    destroyTarget();
    // EGL only marks a context for deletion while it is current, so it is released first.
    eglMakeCurrent(_egl->display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    eglDestroyContext(_egl->display, _egl->context);
    _egl->context = EGL_NO_CONTEXT;
    return createContext(error) && createTarget(width, height, error);
}

// On success the new framebuffer is left bound. With a limit of 8192, 8192 x 600 passes the size
// check and 8193 x 600 is refused before any GL object is made.
bool OffscreenContext::createTarget(int width, int height, std::string& error) {
    GLint largest = 0;
    glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &largest);
    if (width <= 0 || height <= 0 || width > largest || height > largest) {
        error = "offscreen frame " + std::to_string(width) + " x " + std::to_string(height) + " is outside 1 to " +
                std::to_string(largest) + " pixels";
        return false;
    }
    glGenTextures(1, &_colorTexture);
    glBindTexture(GL_TEXTURE_2D, _colorTexture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glGenFramebuffers(1, &_framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, _colorTexture, 0);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        error = "the offscreen framebuffer is incomplete";
        destroyTarget();
        return false;
    }
    _width = width;
    _height = height;
    return true;
}

// Zeroing the names lets this run again without deleting anything twice. _width and _height keep
// the last complete size.
void OffscreenContext::destroyTarget() {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (_framebuffer) glDeleteFramebuffers(1, &_framebuffer);
    if (_colorTexture) glDeleteTextures(1, &_colorTexture);
    _framebuffer = 0;
    _colorTexture = 0;
}

void OffscreenContext::bindDrawTarget() {
    glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
}

// There is no surface to swap; glFinish waits until the frame is fully drawn, and its pixels stay
// in the target.
void OffscreenContext::present() {
    glFinish();
}

// The old target is freed before the new one is built, which is why a failure has to build the old
// size again.
bool OffscreenContext::resize(int width, int height) {
    if (width == _width && height == _height) return true;
    int oldWidth = _width;
    int oldHeight = _height;
    destroyTarget();
    std::string error;
    if (createTarget(width, height, error)) return true;
    // Keep drawing at the old size rather than into nothing.
    createTarget(oldWidth, oldHeight, error);
    return false;
}

}  // namespace desktop
