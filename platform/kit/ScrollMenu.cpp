/*
 * Turns the touches on a scrolling window into either a tap on a menu item or a drag of the
 * content. A touch that begins on an item highlights it; once the touch travels past TAP_DISTANCE
 * the item is let go, and otherwise the item is activated if the touch also ends over it.
 * ScrollView receives the same touches, so scrolling runs beside the press. _tracking admits one
 * touch at a time, and endPress clears the press state before an ending goes any further.
 */
#include "kit/ScrollMenu.h"

#include <algorithm>

#include "engine/events/Touch.h"
#include "engine/menu/MenuItem.h"

namespace kit {

ScrollMenu* ScrollMenu::create(const engine::Size& viewSize) {
    auto* menu = new ScrollMenu();
    if (!menu->initWithViewSize(viewSize)) {
        menu->release();
        return nullptr;
    }
    menu->setCascadeOpacityEnabled(true);
    menu->getInnerContainer()->setCascadeOpacityEnabled(true);
    menu->autorelease();
    return menu;
}

void ScrollMenu::setEnabled(bool enabled) {
    _enabled = enabled;
    // Ends a touch in progress, so its item does not stay highlighted. No event stands behind this
    // cancel, hence the null touch.
    if (!enabled && _tracking) onTouchCancelled(nullptr);
}

std::size_t ScrollMenu::getItemCount() const {
    const auto& children = getInnerContainer()->getChildren();
    return static_cast<std::size_t>(std::count_if(children.begin(), children.end(), [](engine::Node* child) {
        return dynamic_cast<engine::MenuItem*>(child) != nullptr;
    }));
}

engine::MenuItem* ScrollMenu::getItemByIndex(std::size_t index) const {
    // Counts down over menu items alone: with the children label, A, B, index 1 skips the label,
    // passes A and returns B.
    for (engine::Node* child : getInnerContainer()->getChildren()) {
        auto* item = dynamic_cast<engine::MenuItem*>(child);
        if (!item) continue;
        if (index == 0) return item;
        --index;
    }
    return nullptr;
}

engine::MenuItem* ScrollMenu::getItemForTouch(const engine::Touch* touch) const {
    if (!isVisible()) return nullptr;
    for (const engine::Node* ancestor = getParent(); ancestor; ancestor = ancestor->getParent()) {
        if (!ancestor->isVisible()) return nullptr;
    }
    // Items scrolled out of the window keep their rectangles in the container, so without this
    // test they could be pressed outside it.
    if (!engine::Rect(engine::Vec2::ZERO, getContentSize()).containsPoint(convertToNodeSpace(touch->getLocation()))) {
        return nullptr;
    }
    engine::Vec2 point = getInnerContainer()->convertToNodeSpace(touch->getLocation());
    const auto& children = getInnerContainer()->getChildren();
    // Backwards, so of two overlapping items the later child wins.
    for (auto child = children.rbegin(); child != children.rend(); ++child) {
        auto* item = dynamic_cast<engine::MenuItem*>(*child);
        if (item && item->isVisible() && item->isEnabled() && item->rect().containsPoint(point)) return item;
    }
    return nullptr;
}

void ScrollMenu::fitContentToItems(float margin) {
    float top = 0;
    for (engine::Node* child : getInnerContainer()->getChildren()) {
        engine::Rect box = child->getBoundingBox();
        top = std::max(top, box.origin.y + box.size.height);
    }
    // An item reaching up to 300 with a margin of 10 gives 310 in a window 200 high; one reaching
    // 100 gives 200, as the content is not made lower than the window.
    float height = std::max(top + margin, getContentSize().height);
    setInnerContainerSize({getContentSize().width, height});
}

bool ScrollMenu::onTouchBegan(engine::Touch* touch) {
    if (!_enabled || _tracking) return false;
    _pressed = getItemForTouch(touch);
    // Asked even when an item was hit, since the same touch may become a drag.
    bool scrolling = ScrollView::onTouchBegan(touch);
    if (!_pressed && !scrolling) return false;
    _tracking = true;
    _moved = false;
    if (_pressed) _pressed->selected();
    return true;
}

void ScrollMenu::onTouchMoved(engine::Touch* touch) {
    if (!_tracking) return;
    if (!_moved && touch->getLocation().distance(touch->getStartLocation()) > TAP_DISTANCE) {
        // Stays set until the next touch begins, so coming back to the starting point does not
        // make a tap again.
        _moved = true;
        if (_pressed) _pressed->unselected();
        _pressed = nullptr;
    }
    ScrollView::onTouchMoved(touch);
}

void ScrollMenu::onTouchEnded(engine::Touch* touch) {
    if (!_tracking) return;
    // endPress clears _pressed, so the item is kept here for the check below.
    engine::MenuItem* pressed = _pressed;
    endPress();
    ScrollView::onTouchEnded(touch);
    // The callback may remove the item or this menu: nothing of this object is used after it.
    if (pressed && getItemForTouch(touch) == pressed) pressed->activate();
}

void ScrollMenu::onTouchCancelled(engine::Touch* touch) {
    if (!_tracking) return;
    endPress();
    ScrollView::onTouchCancelled(touch);
}

void ScrollMenu::endPress() {
    if (_pressed) _pressed->unselected();
    _pressed = nullptr;
    _tracking = false;
}

}  // namespace kit
