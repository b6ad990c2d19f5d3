#pragma once

#include "engine/math/Size.h"

namespace engine {
class HeadlessGLView;
class HeadlessRenderer;
class Scene;
}  // namespace engine

namespace testsupport {

// Puts the director on a headless view and recorder for one test and steps it with a fixed dt.
// The director is torn down again when this goes, so cases do not leak into each other.
class HeadlessEngine {
public:
    static constexpr float FRAME = 1.0f / 60;

    explicit HeadlessEngine(engine::Size frameSize = {960, 640}, engine::Size designSize = {480, 320});
    ~HeadlessEngine();
    HeadlessEngine(const HeadlessEngine&) = delete;
    HeadlessEngine& operator=(const HeadlessEngine&) = delete;

    // Runs `scene` (a fresh empty scene when null) and steps one frame so it is the running scene.
    engine::Scene* start(engine::Scene* scene = nullptr);
    void frames(int count, float dt = FRAME);
    // Steps whole frames of `dt` until `seconds` have passed.
    void advance(float seconds, float dt = FRAME);

    engine::HeadlessGLView& view() const { return *_view; }
    engine::HeadlessRenderer& renderer() const;

private:
    engine::HeadlessGLView* _view;
};

}  // namespace testsupport
