/*
 * Lets effects support be plugged in from outside, so this code needs no effects implementation of
 * its own. Installed functions sit in one shared set, and each call falls back when its hook is
 * empty: nodes are made by the engine, loading logs a skip, applying does nothing.
 */
#include "kit/EffectsHooks.h"

#include "engine/base/Log.h"
#include "engine/label/Label.h"
#include "engine/sprites/Sprite.h"

namespace kit {

namespace {
struct Hooks {
    EffectsLoader loader;
    EffectsApplier applier;
    SpriteMaker sprite;
    LabelMaker label;
};

// A function-local static is built on first use, so hooks can be installed even while other
// globals are being initialised.
Hooks& hooks() {
    static Hooks installed;
    return installed;
}
}  // namespace

void setEffectsHooks(EffectsLoader loader, EffectsApplier applier) {
    // Replaces both hooks together; passing empty ones removes them.
    hooks().loader = std::move(loader);
    hooks().applier = std::move(applier);
}

void setEffectsNodeMakers(SpriteMaker sprite, LabelMaker label) {
    hooks().sprite = std::move(sprite);
    hooks().label = std::move(label);
}

engine::Sprite* makeSceneSprite() {
    engine::Sprite* sprite = hooks().sprite ? hooks().sprite() : nullptr;
    // Also covers an installed maker that returns null, so makers may decline.
    return sprite ? sprite : engine::Sprite::create();
}

engine::Label* makeSceneLabel(const std::string& font, const std::string& text, engine::TextHAlignment alignment,
                              float lineWidth) {
    engine::Label* label = hooks().label ? hooks().label(font, text, alignment, lineWidth) : nullptr;
    return label ? label : engine::Label::createWithBMFont(font, text, alignment, lineWidth);
}

void loadEffects(engine::Node* declaringNode, const pugi::xml_node& effects, const std::string& location) {
    if (!hooks().loader) {
        engine::log("%s: <effects>: skipped, no effects are available", location.c_str());
        return;
    }
    hooks().loader(declaringNode, effects, location);
}

void applyLoadedEffects(engine::Node* root) {
    // Silent without a hook, since loadEffects already logs each skipped declaration.
    if (hooks().applier) hooks().applier(root);
}

}  // namespace kit
