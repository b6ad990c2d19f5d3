/*
 * Keeps a letter's visibility in the alpha of its quad, so whoever draws that quad directly gets a
 * transparent letter when it is hidden.
 */
#include "effects/EffectLabelLetter.h"

#include "engine/base/Create.h"

EffectLabelLetter* EffectLabelLetter::createWithTexture(engine::Texture2D* texture, const engine::Rect& rect,
                                                        bool rotated) {
    if (texture == nullptr) return nullptr;
    auto* letter = new EffectLabelLetter();
    return engine::autoreleaseIfInitialised(letter, letter->initWithTexture(texture, rect, rotated));
}

void EffectLabelLetter::setVisible(bool visible) {
    EffectSprite::setVisible(visible);
    // Must follow the base call, because updateColor reads isVisible(): at opacity 200, hiding
    // writes 0 and showing writes 200 again.
    updateColor();
}

void EffectLabelLetter::updateColor() {
    writeQuadColor(isVisible() ? getDisplayedOpacity() : 0);
}
