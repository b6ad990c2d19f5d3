#pragma once

#include <string>

#include "engine/view/GLView.h"

namespace engine {

// A view without a window, for tests and headless runs: always ready, counts buffer swaps,
// closes when asked to.
class HeadlessGLView : public GLView {
public:
    static constexpr Size DEFAULT_FRAME_SIZE{960, 640};

    static HeadlessGLView* create(const std::string& viewName, const Size& frameSize = DEFAULT_FRAME_SIZE);

    bool isOpenGLReady() override { return true; }
    void swapBuffers() override { ++_swapCount; }
    void pollEvents() override {}
    void end() override { _closed = true; }
    bool windowShouldClose() override { return _closed; }

    int getSwapCount() const { return _swapCount; }

protected:
    HeadlessGLView() = default;

private:
    int _swapCount = 0;
    bool _closed = false;
};

}  // namespace engine
