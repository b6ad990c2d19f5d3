#pragma once

#include "engine/nodes/Scene.h"

namespace engine {

// A scene that plays the change from the running scene to a new one, then hands the new one to
// the director. While it plays both scenes are entered, touches and keys are held back, and
// the director's running scene is the transition; the new scene becomes the running scene in
// the frame the transition ends.
class TransitionScene : public Scene {
public:
    bool isTransition() const override { return true; }
    Scene* getInScene() const { return _inScene; }
    Scene* getOutScene() const { return _outScene; }
    float getDuration() const { return _duration; }

    void onEnter() override;
    void onExit() override;
    void cleanup() override;
    void draw(Renderer* renderer, const AffineTransform& transform, uint32_t flags) override;

protected:
    TransitionScene() = default;
    ~TransitionScene() override;
    // The outgoing scene is the one running now (an empty scene when none is).
    bool initWithDuration(float duration, Scene* scene);
    // Subclasses call this when their effect is over. Does nothing once the director was asked for
    // another scene: the latest scene change wins.
    void finish();

private:
    Scene* _inScene = nullptr;
    Scene* _outScene = nullptr;
    float _duration = 0;
    bool _finished = false;
};

}  // namespace engine
