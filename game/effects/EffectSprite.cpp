/*
 * Draws a sprite's own picture and then one extra quad per effect, using the sprite's texture,
 * blend function and current quad. The creators start from an empty sprite and give it a texture
 * or frame afterwards. Passes are queued in list order and flushed together, which works because
 * every entry has its own command.
 */
#include "effects/EffectSprite.h"

#include "engine/base/Create.h"
#include "engine/renderer/Renderer.h"
#include "engine/textures/TextureCache.h"

EffectSprite* EffectSprite::create() {
    auto* sprite = new EffectSprite();
    return engine::autoreleaseIfInitialised(sprite, sprite->initWithTexture(nullptr, engine::Rect::ZERO, false));
}

EffectSprite* EffectSprite::createWithFilename(const std::string& file) {
    engine::Texture2D* texture = engine::TextureCache::getInstance().addImage(file);
    // Checked before create(), so a failed load gives null and not a sprite without a picture.
    if (texture == nullptr) return nullptr;
    EffectSprite* sprite = create();
    if (sprite) sprite->setTexture(texture);
    return sprite;
}

EffectSprite* EffectSprite::createWithSpriteFrame(engine::SpriteFrame* frame) {
    if (frame == nullptr) return nullptr;
    EffectSprite* sprite = create();
    if (sprite) sprite->setSpriteFrame(frame);
    return sprite;
}

void EffectSprite::addEffect(Effect* effect, int order) {
    if (effect) _effects.add(*effect, order);
}

void EffectSprite::draw(engine::Renderer* renderer, const engine::AffineTransform& transform, uint32_t flags) {
    engine::Sprite::draw(renderer, transform, flags);
    // A sprite with no texture or an empty rect has nothing to draw over, so its effects are not
    // even prepared.
    if (getTexture() == nullptr || getTextureRect().size.width <= 0 || getTextureRect().size.height <= 0) return;
    bool queued = false;
    for (const EffectList::Entry& entry : _effects.entries()) {
        if (!entry.effect) continue;
        entry.effect->prepareForRender(this);
        if (entry.effect->getGLProgramState() == nullptr) continue;
        // The command gets the address of the sprite's quad and the transform of this draw call,
        // so it is filled anew each time.
        entry.command->init(getGlobalZOrder(), getTexture(), entry.effect->getGLProgramState(), getBlendFunc(),
                            &getQuad(), 1, transform);
        renderer->addCommand(entry.command.get());
        queued = true;
    }
    // Only decorated sprites break the frame's batches; plain ones keep drawing together.
    if (queued) renderer->render();
}
