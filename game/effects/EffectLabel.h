#pragma once

#include <string>
#include <vector>

#include "effects/EffectList.h"
#include "engine/label/Label.h"

// A bitmap-font label that draws its effects over every letter, one pass per letter.
class EffectLabel : public engine::Label {
public:
    // Never null: a font that cannot be loaded gives an empty label, as the engine's labels do.
    static EffectLabel* create(const std::string& fntFile, const std::string& text,
                               engine::TextHAlignment hAlignment = engine::TextHAlignment::LEFT,
                               float maxLineWidth = 0);

    // Draws a clone of `effect` (which stays with the caller) over the letters; lower orders draw first.
    void addEffect(Effect* effect, int order);
    void removeAllEffects() { _effects.clear(); }
    // The clones held, in drawing order; null where the added effect had none.
    std::vector<Effect*> getEffects() const { return _effects.effects(); }

    // The letters are children and draw after the label itself, so the passes follow the whole visit.
    void visit(engine::Renderer* renderer, const engine::AffineTransform& parentTransform,
               uint32_t parentFlags) override;

protected:
    engine::Sprite* createLetterSprite(engine::Texture2D* atlas, const engine::Rect& rect) override;

private:
    EffectLabel() = default;
    // One pass of `entry` over one letter, drawn at once because the entry's command serves every letter.
    void drawLetterPass(engine::Renderer* renderer, const EffectList::Entry& entry, engine::Sprite* letter);

    EffectList _effects;
};
