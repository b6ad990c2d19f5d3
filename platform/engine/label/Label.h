#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/label/BMFont.h"
#include "engine/label/LabelLayout.h"
#include "engine/nodes/Node.h"
#include "engine/renderer/BlendFunc.h"

namespace engine {

class Sprite;
class Texture2D;

// Text in a bitmap font (.fnt text format). Every drawn character is a child sprite that can be moved,
// scaled, faded and coloured on its own (getLetter); the label's colour and opacity cascade to them.
// Layout happens at once on every change, so getContentSize is always current.
// Text beyond the dimensions' height is still drawn below them (no clipping or shrinking).
// A font that cannot be loaded leaves an empty label that draws nothing; its text is still kept.
class Label : public Node {
public:
    // Never null: a missing or malformed font gives an empty label and one log line.
    static Label* createWithBMFont(const std::string& fntFile, const std::string& text,
                                   TextHAlignment hAlignment = TextHAlignment::LEFT, float maxLineWidth = 0);
    // The same with a font loaded beforehand, for many labels of one font.
    static Label* createWithBMFont(const BMFont& font, const std::string& text,
                                   TextHAlignment hAlignment = TextHAlignment::LEFT, float maxLineWidth = 0);

    // Loads another font and lays the text out again; false (label emptied, one log line) when it cannot.
    bool setBMFontFilePath(const std::string& fntFile);
    // The same with a font loaded beforehand; false (label emptied) when it is not loaded.
    bool setBMFont(const BMFont& font);
    const std::string& getBMFontFilePath() const { return _font.getFile(); }
    bool hasFont() const { return _font.isLoaded(); }

    // UTF-8; invalid bytes are dropped.
    void setString(const std::string& text);
    const std::string& getString() const { return _text; }
    // Code points in the text, line breaks included: the index range of getLetter.
    int getStringLength() const { return static_cast<int>(_codePoints.size()); }

    void setAlignment(TextHAlignment hAlignment);
    void setAlignment(TextHAlignment hAlignment, TextVAlignment vAlignment);
    void setHorizontalAlignment(TextHAlignment hAlignment) { setAlignment(hAlignment, _settings.vAlignment); }
    void setVerticalAlignment(TextVAlignment vAlignment) { setAlignment(_settings.hAlignment, vAlignment); }
    TextHAlignment getHorizontalAlignment() const { return _settings.hAlignment; }
    TextVAlignment getVerticalAlignment() const { return _settings.vAlignment; }

    // A box for the text: a non-zero width wraps and aligns lines within it, a non-zero height aligns
    // them vertically. Zero takes the text's own size.
    void setDimensions(float width, float height);
    const Size& getDimensions() const { return _settings.dimensions; }
    // Wraps at word boundaries; ignored while the dimensions set a width.
    void setMaxLineWidth(float width);
    float getMaxLineWidth() const { return _settings.maxLineWidth; }
    // A non-zero width shrinks the text (letters, advances and line spacing alike) just enough for its widest
    // line to fit, so a caption never spills out of its button; text that fits keeps the font's size and
    // wrapped lines break where they would unshrunk. Ignored while the dimensions set a width.
    void setFitWidth(float width);
    // Distance between base lines in points; 0 restores the font's.
    void setLineHeight(float height);
    float getLineHeight() const;
    int getLineCount() const { return _layout.getLineCount(); }

    // Colour and opacity of the letters themselves; the node colour and opacity multiply into it.
    void setTextColor(const Color4B& color);
    const Color4B& getTextColor() const { return _textColor; }

    void setBlendFunc(const BlendFunc& blendFunc);
    const BlendFunc& getBlendFunc() const { return _blendFunc; }

    // The letters are what is drawn: they take the label's global z, now and when the text changes.
    void setGlobalZOrder(float globalZOrder) override;

    // The sprite of the character at `index`: null beyond the text, for line breaks and for characters
    // the font lacks. Owned by the label; it stays the same object while the text keeps a drawable
    // character at that index.
    virtual Sprite* getLetter(int index);
    Texture2D* getFontAtlas() const { return _font.getAtlas(); }

protected:
    Label();
    ~Label() override;
    bool initWithBMFont(const std::string& fntFile, const std::string& text, TextHAlignment hAlignment,
                        float maxLineWidth);
    bool initWithBMFont(const BMFont& font, const std::string& text, TextHAlignment hAlignment, float maxLineWidth);

    // Makes the sprite of one letter; subclasses return their own letter type.
    virtual Sprite* createLetterSprite(Texture2D* atlas, const Rect& rect);
    void updateContent();

private:
    void releaseLetters();
    // Lays the text out again smaller when the fit width asks for it; returns the shrink (1: none).
    float shrinkToFit(LabelLayoutSettings& settings);

    BMFont _font;
    std::string _text;
    std::u32string _codePoints;
    LabelLayoutSettings _settings;
    LabelLayout _layout;
    Color4B _textColor{255, 255, 255, 255};
    BlendFunc _blendFunc = BlendFunc::ALPHA_NON_PREMULTIPLIED;
    // One slot per code point; null where nothing is drawn. Each held letter is also a child.
    std::vector<Sprite*> _letters;
    float _fitWidth = 0;
    // The shrink the fit width applied to the letters at the last layout (1: none).
    float _fitScale = 1;
};

}  // namespace engine
