/*
 * Owns an SDL window and its GL context, and draws either straight into the window or through a
 * ScaledFrame. Which of the two applies is decided once in create and shows in whether _scaled is
 * set; the size getters, bindDrawTarget, present and resize branch on it. A frame goes from
 * bindDrawTarget through the caller's drawing to present. recreate swaps the context under the
 * same window and rebuilds the scaled frame at its old size.
 */
#include "desktop/WindowContext.h"

#include <GLES2/gl2.h>
#include <SDL.h>

#include <algorithm>

#include "engine/view/GLView.h"

namespace desktop {

namespace {
// The channel, depth and stencil sizes the application asked for before the context exists.
void requestBuffers(const engine::GLContextAttrs& attrs) {
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, attrs.redBits);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, attrs.greenBits);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, attrs.blueBits);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, attrs.alphaBits);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, attrs.depthBits);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, attrs.stencilBits);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, attrs.multisamplingCount > 0 ? 1 : 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, attrs.multisamplingCount);
}
}  // namespace

// Attributes are set before the window opens, because SDL applies them when it creates the window
// and context. Each early failure undoes the steps that came before it and copies SDL's reason
// first, since the cleanup calls could replace it.
std::unique_ptr<WindowContext> WindowContext::create(const std::string& title, int width, int height,
                                                     std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("no window: ") + SDL_GetError();
        return nullptr;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    requestBuffers(engine::GLView::getGLContextAttrs());
    SDL_Rect usable{0, 0, 0, 0};
    // With unknown screen bounds the scale stays 1 and the window opens at the full frame size.
    float scale =
        SDL_GetDisplayUsableBounds(0, &usable) == 0 ? ScaledFrame::fitScale(width, height, usable.w, usable.h) : 1.0f;
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI | (scale < 1 ? 0 : SDL_WINDOW_RESIZABLE);
    // A 2000 by 1000 frame at scale 0.5 opens a window of 1000 by 500. The floor of 1 keeps a tiny
    // product from truncating to 0.
    SDL_Window* window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          std::max(1, static_cast<int>(width * scale)),
                                          std::max(1, static_cast<int>(height * scale)), flags);
    if (!window) {
        error = std::string("no window: ") + SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (!context) {
        error = std::string("no GL ES 2 context: ") + SDL_GetError();
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    // Follow the display's refresh so an idle window does not spin a core.
    SDL_GL_SetSwapInterval(1);
    // From here the result owns window and context, so the failure return below cleans up through
    // the destructor.
    std::unique_ptr<WindowContext> result(new WindowContext(window, context));
    if (scale < 1) {
        result->_scaled = ScaledFrame::create(width, height, error);
        if (!result->_scaled) return nullptr;
    }
    return result;
}

// Goes from dependent to owner: the scaled frame while the context exists, then the context, then
// the window it was made for. The context may be null after a failed recreate.
WindowContext::~WindowContext() {
    _scaled.reset();
    if (_context) SDL_GL_DeleteContext(_context);
    SDL_DestroyWindow(_window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

int WindowContext::drawableWidth() const {
    int width = 0;
    SDL_GL_GetDrawableSize(_window, &width, nullptr);
    return width;
}

int WindowContext::drawableHeight() const {
    int height = 0;
    SDL_GL_GetDrawableSize(_window, nullptr, &height);
    return height;
}

int WindowContext::getWidth() const {
    return _scaled ? _scaled->getWidth() : drawableWidth();
}

int WindowContext::getHeight() const {
    return _scaled ? _scaled->getHeight() : drawableHeight();
}

void WindowContext::bindDrawTarget() {
    // The bind calls below act on whichever context is current, so this has to come first.
    SDL_GL_MakeCurrent(_window, _context);
    if (_scaled) {
        _scaled->bind();
    } else {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }
}

void WindowContext::present() {
    // The offscreen frame must reach the window's framebuffer before the swap shows it.
    if (_scaled) _scaled->drawTo(drawableWidth(), drawableHeight());
    SDL_GL_SwapWindow(_window);
}

bool WindowContext::resize(int width, int height) {
    if (width <= 0 || height <= 0) return false;
    // A scaled window keeps the frame it was opened with.
    if (_scaled) return width == _scaled->getWidth() && height == _scaled->getHeight();
    SDL_SetWindowSize(_window, width, height);
    return true;
}

bool WindowContext::recreate(std::string& error) {
    // The size is read before the frame is dropped; 0 records that there was none to rebuild.
    int scaledWidth = _scaled ? _scaled->getWidth() : 0;
    int scaledHeight = _scaled ? _scaled->getHeight() : 0;
    if (_scaled) _scaled->abandon();
    _scaled.reset();
    SDL_GL_MakeCurrent(_window, nullptr);
    SDL_GL_DeleteContext(_context);
    _context = SDL_GL_CreateContext(_window);
    if (!_context) {
        error = std::string("no GL ES 2 context: ") + SDL_GetError();
        return false;
    }
    // The swap interval belongs to the current context, so the new one needs it set again.
    SDL_GL_SetSwapInterval(1);
    if (scaledWidth > 0) {
        _scaled = ScaledFrame::create(scaledWidth, scaledHeight, error);
        if (!_scaled) return false;
    }
    return true;
}

// Uses the frame's width, not the drawable's: a 2000 pixel frame in a 1000 point window gives 2,
// which maps a click at 300 to pixel 600. A width of 0 points gives 1 instead of a division by
// zero.
float WindowContext::getPixelsPerPoint() const {
    int points = 0;
    SDL_GetWindowSize(_window, &points, nullptr);
    return points > 0 ? static_cast<float>(getWidth()) / static_cast<float>(points) : 1.0f;
}

}  // namespace desktop
