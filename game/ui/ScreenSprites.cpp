/*
 * Makes a screen's picture sprite, falling back to an empty one.
 */
#include "ui/ScreenSprites.h"

#include "engine/sprites/Sprite.h"

engine::Sprite* createScreenSprite(const std::string& file) {
    engine::Sprite* sprite = engine::Sprite::create(file);
    return sprite ? sprite : engine::Sprite::create();
}
