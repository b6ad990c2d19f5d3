#pragma once

#include <string>

#include "engine/menu/MenuItemSprite.h"

namespace engine {
class Label;
}

namespace kit {

// The button of scene files: state images plus, when the file gives a font, a text label named
// "label" centred on the item, whose text the game can change; a caption wider than the item shrinks to fit.
class TextMenuItem : public engine::MenuItemSprite {
public:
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

private:
    TextMenuItem() = default;
    void centreLabel();

    engine::Label* _label = nullptr;  // a child; the item owns it through the tree
};

}  // namespace kit
