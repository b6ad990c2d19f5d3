/*
 * Gives a sprite menu item a centred caption and a dimmed look while it is disabled. setLabel,
 * setText and setNormalImage end in centreLabel, because the caption's fit and place depend on the
 * label and the item's size. setEnabled remembers the opacity it replaces.
 */
#include "kit/TextMenuItem.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/label/Label.h"

namespace kit {

namespace {

// Room left on each side of a caption, in points, so it stays off the button's rounded ends.
constexpr float CAPTION_MARGIN = 6;

}  // namespace

TextMenuItem* TextMenuItem::create(engine::Node* normalImage, engine::Node* selectedImage,
                                   engine::Node* disabledImage) {
    auto* item = new TextMenuItem();
    if (!normalImage) normalImage = engine::Node::create();
    if (!item->initWithImages(normalImage, selectedImage, disabledImage, nullptr)) {
        item->release();
        return nullptr;
    }
    // Lets the opacity that setEnabled puts on the item carry over to its children, the label
    // among them.
    item->setCascadeOpacityEnabled(true);
    item->autorelease();
    return item;
}

void TextMenuItem::setLabel(engine::Label* label) {
    if (_label) _label->removeFromParent();
    _label = label;
    if (!_label) return;
    _label->setName("label");
    addChild(_label, 1);
    centreLabel();
}

void TextMenuItem::setText(const std::string& text) {
    if (!_label) {
        engine::log("menu item '%s' has no label for the text \"%s\"", getName().c_str(), text.c_str());
        return;
    }
    _label->setString(text);
    centreLabel();
}

std::string TextMenuItem::getText() const {
    return _label ? _label->getString() : "";
}

void TextMenuItem::setNormalImage(engine::Node* image) {
    engine::MenuItemSprite::setNormalImage(image);
    centreLabel();
}

void TextMenuItem::setEnabled(bool enabled) {
    engine::MenuItemSprite::setEnabled(enabled);
    // The _dimmed check keeps a second disabling from saving the dimmed opacity as the one to
    // restore.
    if (!enabled && !_dimmed && getDisabledImage() == nullptr) {
        _dimmed = true;
        _opacityBeforeDimming = getOpacity();
        _dimmedOpacity = std::min(getOpacity(), DISABLED_OPACITY);
        setOpacity(_dimmedOpacity);
    } else if (enabled && _dimmed) {
        _dimmed = false;
        // An item dimmed from 255 to 110 and then set to 200 by the game stays at 200 here.
        if (getOpacity() == _dimmedOpacity) setOpacity(_opacityBeforeDimming);
    }
}

void TextMenuItem::centreLabel() {
    if (!_label) return;
    // A caption fits its button, however long the language's text; an item without an image sets no bound.
    const float room = getContentSize().width - 2 * CAPTION_MARGIN;
    // A width of 100 leaves 88 for the caption; a width of 0 gives -12, so no fit is set.
    if (room > 0) _label->setFitWidth(room);
    _label->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
    _label->setPosition(getContentSize().width / 2, getContentSize().height / 2);
}

}  // namespace kit
