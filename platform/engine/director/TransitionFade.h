#pragma once

#include "engine/director/TransitionScene.h"
#include "engine/math/Color.h"

namespace engine {

class LayerColor;

// Fades the running scene out to a colour over the first half of the duration, then the new
// scene in from it over the second half.
class TransitionFade : public TransitionScene {
public:
    // Null when `scene` is null.
    static TransitionFade* create(float duration, Scene* scene, const Color3B& color = Color3B::BLACK);

    void onEnter() override;

protected:
    TransitionFade() = default;
    bool initWithColor(float duration, Scene* scene, const Color3B& color);

private:
    LayerColor* _curtain = nullptr;
};

}  // namespace engine
