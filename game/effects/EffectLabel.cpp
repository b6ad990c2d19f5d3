/*
 * Draws a bitmap-font label and then, effect by effect, one more pass over each letter that has a
 * size. A pass lets the effect set its uniforms, adds the label's colour, opacity and letter
 * position, and sends the letter's quad through the entry's command.
 */
#include "effects/EffectLabel.h"

#include "effects/EffectLabelLetter.h"
#include "engine/renderer/ProgramState.h"
#include "engine/renderer/Renderer.h"

EffectLabel* EffectLabel::create(const std::string& fntFile, const std::string& text, engine::TextHAlignment hAlignment,
                                 float maxLineWidth) {
    auto* label = new EffectLabel();
    label->initWithBMFont(fntFile, text, hAlignment, maxLineWidth);
    // The caller must retain the label or add it to a parent to keep it.
    label->autorelease();
    return label;
}

void EffectLabel::addEffect(Effect* effect, int order) {
    if (effect) _effects.add(*effect, order);
}

engine::Sprite* EffectLabel::createLetterSprite(engine::Texture2D* atlas, const engine::Rect& rect) {
    return EffectLabelLetter::createWithTexture(atlas, rect, false);
}

void EffectLabel::visit(engine::Renderer* renderer, const engine::AffineTransform& parentTransform,
                        uint32_t parentFlags) {
    engine::Label::visit(renderer, parentTransform, parentFlags);
    // The check is repeated here because the passes are drawn outside the base visit.
    if (!isVisible()) return;
    for (const EffectList::Entry& entry : _effects.entries()) {
        if (!entry.effect) continue;
        for (int index = 0; index < getStringLength(); ++index) {
            engine::Sprite* letter = getLetter(index);
            // Spaces have letters of no size: nothing to draw over.
            if (letter && letter->getTextureRect().size.width > 0) drawLetterPass(renderer, entry, letter);
        }
    }
}

void EffectLabel::drawLetterPass(engine::Renderer* renderer, const EffectList::Entry& entry, engine::Sprite* letter) {
    // Runs before the label's uniforms are set, so the values below win where the names coincide.
    entry.effect->prepareForRender(letter);
    engine::ProgramState* state = entry.effect->getGLProgramState();
    if (state == nullptr) return;
    const engine::Color3B& color = getDisplayedColor();
    float opacity = getDisplayedOpacity() / 255.0f;
    state->setUniformVec4("u_labelColor", engine::Vec4(color.r / 255.0f, color.g / 255.0f, color.b / 255.0f, opacity));
    state->setUniformFloat("u_alpha", opacity);
    // Hundredths of the letter's position with y negated: (250, 40) becomes (2.5, -0.4).
    state->setUniformVec2(Effect::LETTER_POSITION_UNIFORM,
                          engine::Vec2(letter->getPosition().x / 100, letter->getPosition().y / -100));
    // The command is given the address of the letter's quad and the shared state, both of which
    // must still hold this letter's values when it is drawn.
    entry.command->init(letter->getGlobalZOrder(), letter->getTexture(), state, getBlendFunc(), &letter->getQuad(), 1,
                        letter->getNodeToWorldTransform());
    renderer->addCommand(entry.command.get());
    // Rendering must come before the next letter, which initialises the same command again.
    renderer->render();
}
