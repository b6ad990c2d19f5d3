#pragma once

#include <string>
#include <vector>

#include "effects/EffectList.h"
#include "engine/sprites/Sprite.h"

namespace engine {
class SpriteFrame;
}

// A sprite that draws its effects over itself, one pass each, after its own picture.
class EffectSprite : public engine::Sprite {
public:
    // A sprite without a picture, for scene files to show one on.
    static EffectSprite* create();
    // Null (with a log line) when the file cannot be loaded.
    static EffectSprite* createWithFilename(const std::string& file);
    static EffectSprite* createWithSpriteFrame(engine::SpriteFrame* frame);

    // Draws a clone of `effect` (which stays with the caller) over the sprite; lower orders draw first.
    void addEffect(Effect* effect, int order);
    // The clones held, in drawing order; null where the added effect had none.
    std::vector<Effect*> getEffects() const { return _effects.effects(); }

    void draw(engine::Renderer* renderer, const engine::AffineTransform& transform, uint32_t flags) override;

protected:
    EffectSprite() = default;

private:
    EffectList _effects;
};
