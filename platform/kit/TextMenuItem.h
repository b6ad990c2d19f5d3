#pragma once

#include <cstdint>
#include <string>

#include "engine/menu/MenuItemSprite.h"

namespace engine {
class Label;
}

namespace kit {

// The button of scene files: state images plus, when the file gives a font, a text label named
// "label" centred on the item, whose text the game can change; a caption wider than the item shrinks to fit.
// Disabled without a disabled image, the item is drawn dimmed, so a button that cannot be pressed looks it.
class TextMenuItem : public engine::MenuItemSprite {
public:
    // The opacity at most of a disabled item that has no disabled image.
    static constexpr uint8_t DISABLED_OPACITY = 110;

    // A missing normal image leaves an empty node of no size in its place.
    static TextMenuItem* create(engine::Node* normalImage = nullptr, engine::Node* selectedImage = nullptr,
                                engine::Node* disabledImage = nullptr);

    // Replaces the label (it becomes the child "label", centred); null removes it.
    void setLabel(engine::Label* label);
    engine::Label* getLabel() const { return _label; }
    // Shows `text` as given; an item without a label logs and ignores it.
    void setText(const std::string& text);
    std::string getText() const;

    void setNormalImage(engine::Node* image);
    // Dims or restores the item; an opacity the game set while the item was disabled stays.
    void setEnabled(bool enabled) override;

private:
    TextMenuItem() = default;
    void centreLabel();

    engine::Label* _label = nullptr;  // a child; the item owns it through the tree
    // While dimmed: the opacity to go back to, and the one dimming set.
    bool _dimmed = false;
    uint8_t _opacityBeforeDimming = 255;
    uint8_t _dimmedOpacity = DISABLED_OPACITY;
};

}  // namespace kit
