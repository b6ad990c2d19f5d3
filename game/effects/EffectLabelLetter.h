#pragma once

#include "effects/EffectSprite.h"

// One letter of an EffectLabel. Letters draw themselves as the label's children; a hidden letter keeps
// an alpha of 0 in its quad, so the label's effect passes leave it out too.
class EffectLabelLetter : public EffectSprite {
public:
    // Null without a texture.
    static EffectLabelLetter* createWithTexture(engine::Texture2D* texture, const engine::Rect& rect, bool rotated);

    void setVisible(bool visible) override;

protected:
    void updateColor() override;

private:
    EffectLabelLetter() = default;
};
