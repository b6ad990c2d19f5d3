/*
 * Shows a menu item through a child label, with a larger scale while selected and another label
 * colour while disabled. The scale and colour to go back to are saved on the way in and restored
 * on the way out, and the item's size follows the label's.
 */
#include "engine/menu/MenuItemLabel.h"

#include "engine/base/Create.h"
#include "engine/label/Label.h"

namespace engine {

MenuItemLabel* MenuItemLabel::create(Label* label, const MenuCallback& callback) {
    if (label == nullptr) return nullptr;
    auto* item = new MenuItemLabel();
    return autoreleaseIfInitialised(item, item->initWithLabel(label, callback));
}

bool MenuItemLabel::initWithLabel(Label* label, const MenuCallback& callback) {
    if (!initWithCallback(callback)) return false;
    _label = label;
    _enabledColor = label->getColor();
    label->setAnchorPoint(Vec2::ZERO);
    label->setPosition(Vec2::ZERO);
    addChild(label);
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);
    fitToLabel();
    return true;
}

void MenuItemLabel::fitToLabel() {
    setContentSize(_label->getContentSize());
}

void MenuItemLabel::setString(const std::string& text) {
    _label->setString(text);
    fitToLabel();
}

void MenuItemLabel::setDisabledColor(const Color3B& color) {
    _disabledColor = color;
    if (!isEnabled()) _label->setColor(color);
}

void MenuItemLabel::selected() {
    if (!isEnabled()) return;
    // Saved on the first call only: from scale 1 the item goes to 1.2, and a repeated call gives
    // 1.2 again, not 1.44.
    if (!isSelected()) _unselectedScale = getScale();
    MenuItem::selected();
    setScale(_unselectedScale * SELECTED_SCALE);
}

void MenuItemLabel::unselected() {
    if (!isSelected()) return;
    MenuItem::unselected();
    setScale(_unselectedScale);
}

void MenuItemLabel::setEnabled(bool enabled) {
    // Without this return, disabling twice would save the disabled colour as the enabled one.
    if (enabled == isEnabled()) return;
    if (!enabled) _enabledColor = _label->getColor();
    MenuItem::setEnabled(enabled);
    _label->setColor(enabled ? _enabledColor : _disabledColor);
}

}  // namespace engine
