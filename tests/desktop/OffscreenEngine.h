#pragma once

#include <memory>

#include "desktop/FrameCapture.h"
#include "engine/math/Size.h"
#include "engine/view/ResolutionPolicy.h"

namespace desktop {
class DesktopGLView;
}

namespace gles2 {
class GlRenderer;
}

namespace engine {
class Scene;
}

namespace testsupport {

// The director on an offscreen GL view with the GL renderer, for tests that look at drawn pixels.
// Torn down with the director when it goes.
class OffscreenEngine {
public:
    static constexpr float FRAME = 1.0f / 60;

    OffscreenEngine(engine::Size frameSize, engine::Size designSize,
                    engine::ResolutionPolicy policy = engine::ResolutionPolicy::NO_BORDER);
    ~OffscreenEngine();
    OffscreenEngine(const OffscreenEngine&) = delete;
    OffscreenEngine& operator=(const OffscreenEngine&) = delete;

    // The running scene (an empty one from the start).
    engine::Scene& scene() const { return *_scene; }
    desktop::DesktopGLView& view() const { return *_view; }
    gles2::GlRenderer& renderer() const;
    // Steps one frame and reads back what it drew.
    desktop::FrameCapture draw();

private:
    desktop::DesktopGLView* _view = nullptr;
    engine::Scene* _scene = nullptr;
};

}  // namespace testsupport
