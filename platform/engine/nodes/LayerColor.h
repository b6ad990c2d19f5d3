#pragma once

#include "engine/math/Color.h"
#include "engine/nodes/Layer.h"
#include "engine/renderer/SolidRectCommand.h"

namespace engine {

// A layer filled with one colour: backgrounds, shadows under popups, the fade of a transition.
// The colour's alpha becomes the layer's opacity.
class LayerColor : public Layer {
public:
    // Sized to the design resolution.
    static LayerColor* create(const Color4B& color);
    static LayerColor* create(const Color4B& color, float width, float height);

    void draw(Renderer* renderer, const AffineTransform& transform, uint32_t flags) override;

protected:
    LayerColor() = default;
    bool initWithColor(const Color4B& color, const Size& size);

private:
    SolidRectCommand _command;
};

}  // namespace engine
