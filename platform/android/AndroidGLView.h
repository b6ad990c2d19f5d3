#pragma once

#include <string>

#include "engine/view/GLView.h"

namespace android {

// The engine's view of the host's GL surface. The host's view shows each frame once it is drawn, so swapping and
// polling are its business; ending the game only marks the view, and the host then finishes its activity.
class AndroidGLView : public engine::GLView {
public:
    // Autoreleased, with the surface's size in pixels.
    static AndroidGLView* create(const std::string& viewName, int width, int height);

    bool isOpenGLReady() override { return true; }
    void swapBuffers() override {}
    void pollEvents() override {}
    void end() override { _ended = true; }
    bool windowShouldClose() override { return _ended; }

private:
    AndroidGLView() = default;

    bool _ended = false;
};

}  // namespace android
