/*
 * Shows bitmap-font text as one child sprite per drawable letter. Setters that affect layout store
 * their value and call updateContent, which computes the placements, shrinks them if a fit width
 * asks for it, and matches the sprites to them by index. Sprites are reused across updates, and a
 * slot is null where a placement has nothing to draw. Each sprite in a slot carries a reference of
 * the label's own besides its parent's. Text colour, blend function and global z order are pushed
 * to existing letters at once and given to new ones on creation.
 */
#include "engine/label/Label.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/label/BMFontConfiguration.h"
#include "engine/renderer/Texture2D.h"
#include "engine/sprites/Sprite.h"
#include "engine/text/Utf8.h"

namespace engine {

Label::Label() {
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
}

Label::~Label() {
    for (Sprite* letter : _letters) {
        if (letter) letter->release();
    }
}

Label* Label::createWithBMFont(const std::string& fntFile, const std::string& text, TextHAlignment hAlignment,
                               float maxLineWidth) {
    return createWithBMFont(BMFont::load(fntFile), text, hAlignment, maxLineWidth);
}

Label* Label::createWithBMFont(const BMFont& font, const std::string& text, TextHAlignment hAlignment,
                               float maxLineWidth) {
    // The label is returned even when the font did not load; it then has no letters. It is
    // autoreleased, so the caller must retain it or add it to a parent to keep it.
    auto* label = new Label();
    label->initWithBMFont(font, text, hAlignment, maxLineWidth);
    label->autorelease();
    return label;
}

bool Label::initWithBMFont(const std::string& fntFile, const std::string& text, TextHAlignment hAlignment,
                           float maxLineWidth) {
    return initWithBMFont(BMFont::load(fntFile), text, hAlignment, maxLineWidth);
}

bool Label::initWithBMFont(const BMFont& font, const std::string& text, TextHAlignment hAlignment, float maxLineWidth) {
    Node::init();
    setCascadeOpacityEnabled(true);
    setCascadeColorEnabled(true);
    // Settings and text are stored directly instead of through their setters, so that setBMFont at
    // the end lays everything out once.
    _settings.hAlignment = hAlignment;
    _settings.maxLineWidth = maxLineWidth;
    utf8ToUtf32(text, _codePoints);
    _text = text;
    return setBMFont(font);
}

bool Label::setBMFontFilePath(const std::string& fntFile) {
    return setBMFont(BMFont::load(fntFile));
}

bool Label::setBMFont(const BMFont& font) {
    // Old letters must go first: updateContent reuses sprites by changing only their rectangle,
    // which would leave them drawing from the previous atlas.
    releaseLetters();
    _font = font;
    if (Texture2D* atlas = _font.getAtlas()) {
        // Chosen before updateContent because new letters copy it. This also replaces a blend
        // function set earlier through setBlendFunc.
        _blendFunc =
            atlas->hasPremultipliedAlpha() ? BlendFunc::ALPHA_PREMULTIPLIED : BlendFunc::ALPHA_NON_PREMULTIPLIED;
    }
    updateContent();
    return hasFont();
}

void Label::setString(const std::string& text) {
    if (text == _text) return;
    _text = text;
    utf8ToUtf32(text, _codePoints);
    updateContent();
}

void Label::setAlignment(TextHAlignment hAlignment) {
    setAlignment(hAlignment, _settings.vAlignment);
}

void Label::setAlignment(TextHAlignment hAlignment, TextVAlignment vAlignment) {
    if (hAlignment == _settings.hAlignment && vAlignment == _settings.vAlignment) return;
    _settings.hAlignment = hAlignment;
    _settings.vAlignment = vAlignment;
    updateContent();
}

void Label::setDimensions(float width, float height) {
    _settings.dimensions = Size(width, height);
    updateContent();
}

void Label::setMaxLineWidth(float width) {
    _settings.maxLineWidth = width;
    updateContent();
}

void Label::setFitWidth(float width) {
    _fitWidth = width;
    updateContent();
}

void Label::setLineHeight(float height) {
    _settings.lineHeight = height;
    updateContent();
}

float Label::getLineHeight() const {
    // A set height wins; otherwise the font's pixels become points, so 48 pixels at a content
    // scale of 2 give 24. Shrinking for a fit width is not reflected here.
    if (_settings.lineHeight > 0) return _settings.lineHeight;
    return hasFont()
               ? static_cast<float>(_font.getConfiguration()->getLineHeight()) / Texture2D::getContentScaleFactor()
               : 0.0f;
}

void Label::setTextColor(const Color4B& color) {
    _textColor = color;
    for (Sprite* letter : _letters) {
        if (letter == nullptr) continue;
        // Alpha becomes each letter's opacity; the label's own colour and opacity are left as they
        // are.
        letter->setColor(Color3B(color.r, color.g, color.b));
        letter->setOpacity(color.a);
    }
}

void Label::setBlendFunc(const BlendFunc& blendFunc) {
    _blendFunc = blendFunc;
    for (Sprite* letter : _letters) {
        if (letter) letter->setBlendFunc(blendFunc);
    }
}

void Label::setGlobalZOrder(float globalZOrder) {
    Node::setGlobalZOrder(globalZOrder);
    for (Sprite* letter : _letters) {
        if (letter) letter->setGlobalZOrder(globalZOrder);
    }
}

Sprite* Label::getLetter(int index) {
    // The index counts placements, including those without a sprite, so null can also come back
    // for an index in range. The caller gets no reference of its own.
    if (index < 0 || index >= static_cast<int>(_letters.size())) return nullptr;
    return _letters[static_cast<std::size_t>(index)];
}

Sprite* Label::createLetterSprite(Texture2D* atlas, const Rect& rect) {
    return Sprite::createWithTexture(atlas, rect);
}

void Label::releaseLetters() {
    for (Sprite*& letter : _letters) {
        if (letter == nullptr) continue;
        // The label's reference keeps the sprite alive through its removal, so it is released only
        // afterwards.
        removeChild(letter);
        letter->release();
        letter = nullptr;
    }
    _letters.clear();
}

void Label::updateContent() {
    // Text and settings are kept without a font, so setting one later lays them out in full.
    if (!hasFont()) {
        releaseLetters();
        setContentSize(_settings.dimensions);
        return;
    }
    const float scale = Texture2D::getContentScaleFactor();
    // A copy, because shrinkToFit scales these values; working on _settings would shrink the label
    // further on every update.
    LabelLayoutSettings settings = _settings;
    settings.pointsPerPixel = 1 / scale;
    _layout = LabelLayout::compute(*_font.getConfiguration(), _codePoints, settings);
    // Has to run before the content size and placements are read, as it may replace _layout.
    const float fitScale = shrinkToFit(settings);
    setContentSize(_layout.getContentSize());

    const auto& placements = _layout.getLetters();
    while (_letters.size() > placements.size()) {
        if (Sprite* extra = _letters.back()) {
            removeChild(extra);
            extra->release();
        }
        _letters.pop_back();
    }
    _letters.resize(placements.size(), nullptr);
    for (std::size_t i = 0; i < placements.size(); ++i) {
        const LetterPlacement& placement = placements[i];
        Sprite*& letter = _letters[i];
        // The slot stays, holding null, so that indices in _letters and in the layout keep
        // matching.
        if (!placement.valid) {
            if (letter) {
                removeChild(letter);
                letter->release();
                letter = nullptr;
            }
            continue;
        }
        // Layout rectangles are in atlas pixels and sprites take points: x 64 at a scale of 2
        // becomes 32.
        Rect rect(placement.atlasRect.origin / scale, placement.atlasRect.size * (1 / scale));
        // A letter someone took off the label is replaced rather than left undrawn.
        if (letter && letter->getParent() != this) {
            letter->release();
            letter = nullptr;
        }
        if (letter) {
            letter->setTextureRect(rect);
        } else {
            letter = createLetterSprite(_font.getAtlas(), rect);
            if (letter == nullptr) continue;
            // This reference, separate from the one addChild brings, keeps the slot's pointer
            // valid when someone removes the letter, which the parent check above relies on.
            letter->retain();
            letter->setColor(Color3B(_textColor.r, _textColor.g, _textColor.b));
            letter->setOpacity(_textColor.a);
            letter->setBlendFunc(_blendFunc);
            letter->setGlobalZOrder(getGlobalZOrder());
            addChild(letter);
        }
        letter->setPosition(placement.position);
        // Only a label that fits (or did) sets its letters' scale: others leave it to whoever animates them.
        if (_fitWidth > 0 || _fitScale != 1) letter->setScale(fitScale);
    }
    // Stored after the loop, which still needs the previous value: when a label shrunk to 0.5 has
    // its fit width set to 0, the old 0.5 makes the loop write scale 1 back to the letters once.
    _fitScale = fitScale;
}

float Label::shrinkToFit(LabelLayoutSettings& settings) {
    // An explicit width in the dimensions takes precedence and turns fitting off.
    if (_fitWidth <= 0 || settings.dimensions.width > 0) return 1;
    float widest = 0;
    for (float width : _layout.getLineWidths()) widest = std::max(widest, width);
    if (widest <= _fitWidth) return 1;
    // With a widest line of 200 and a fit width of 150, this is 0.75. Labels that are narrow
    // enough returned above, so text is never enlarged.
    const float shrink = _fitWidth / widest;
    // All three are scaled together so the wrapping width and line spacing keep their proportion
    // to the smaller glyphs. A value of 0 stays 0 and keeps its meaning.
    settings.pointsPerPixel *= shrink;
    settings.maxLineWidth *= shrink;
    settings.lineHeight *= shrink;
    _layout = LabelLayout::compute(*_font.getConfiguration(), _codePoints, settings);
    return shrink;
}

}  // namespace engine
