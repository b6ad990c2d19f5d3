/*
 * Turns one touch at a time into presses of menu items. A touch that begins on an item is claimed
 * and sets _tracking; each move repeats the hit test and shifts the highlight through select(),
 * and the end activates the item under the finger. Disabling the menu, leaving the scene or
 * cancelling drops both selection and tracking, after which later events of that touch do nothing.
 */
#include "engine/menu/Menu.h"

#include "engine/base/Create.h"
#include "engine/events/Touch.h"
#include "engine/menu/MenuItem.h"
#include "engine/ui/ScrollView.h"

namespace engine {

Menu* Menu::create() {
    return createWithItems({});
}

Menu* Menu::createWithItems(const std::vector<MenuItem*>& items) {
    auto* menu = new Menu();
    return autoreleaseIfInitialised(menu, menu->initWithItems(items));
}

bool Menu::initWithItems(const std::vector<MenuItem*>& items) {
    if (!Layer::init()) return false;
    for (MenuItem* item : items) {
        if (item) addChild(item);
    }
    setCascadeOpacityEnabled(true);
    return true;
}

void Menu::onEnter() {
    Layer::onEnter();
    startListening(this);
}

void Menu::onExit() {
    stopListening();
    select(nullptr);
    _tracking = false;
    Layer::onExit();
}

void Menu::removeChild(Node* child, bool cleanup) {
    // The pointer is not retained, so it is dropped before the removal can free the item. Tracking
    // goes on, and the same touch can still select another item.
    if (child == _selectedItem) _selectedItem = nullptr;
    Layer::removeChild(child, cleanup);
}

void Menu::removeAllChildrenWithCleanup(bool cleanup) {
    _selectedItem = nullptr;
    _tracking = false;
    Layer::removeAllChildrenWithCleanup(cleanup);
}

void Menu::setEnabled(bool enabled) {
    _enabled = enabled;
    if (!enabled) {
        select(nullptr);
        _tracking = false;
    }
}

MenuItem* Menu::getItemForTouch(const Touch* touch) const {
    // Items scrolled out of a clipping scroll view are not on screen, so they cannot be pressed.
    for (const Node* ancestor = getParent(); ancestor; ancestor = ancestor->getParent()) {
        auto* view = dynamic_cast<const ScrollView*>(ancestor);
        if (view && view->isClippingEnabled() && !view->isInView(touch->getLocation())) return nullptr;
    }
    // Item rects are in the menu's space, so the touch is brought there once for the whole loop.
    const Vec2 point = convertToNodeSpace(touch->getLocation());
    const auto& children = getChildren();
    // Later children draw on top, so they are hit first.
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        auto* item = dynamic_cast<MenuItem*>(*it);
        if (item && item->isVisible() && item->isEnabled() && item->rect().containsPoint(point)) return item;
    }
    return nullptr;
}

void Menu::select(MenuItem* item) {
    if (item == _selectedItem) return;
    if (_selectedItem) _selectedItem->unselected();
    _selectedItem = item;
    if (_selectedItem) _selectedItem->selected();
}

bool Menu::onTouchBegan(Touch* touch) {
    // While one touch is tracked, a second is refused.
    if (!_enabled || !isVisible() || _tracking) return false;
    // Drawing stops at a hidden ancestor, so the menu may be off screen although its own flag says
    // visible.
    for (const Node* ancestor = getParent(); ancestor; ancestor = ancestor->getParent()) {
        if (!ancestor->isVisible()) return false;
    }
    MenuItem* item = getItemForTouch(touch);
    if (item == nullptr) return false;
    _tracking = true;
    select(item);
    return true;
}

void Menu::onTouchMoved(Touch* touch) {
    if (!_tracking) return;
    select(getItemForTouch(touch));
}

void Menu::onTouchEnded(Touch* touch) {
    if (!_tracking) return;
    _tracking = false;
    // Tests the release point itself, since it may differ from the last reported move.
    select(getItemForTouch(touch));
    MenuItem* item = _selectedItem;
    // Unselects before activating, so the callback finds the item and the menu already back at
    // rest.
    select(nullptr);
    // Keeps the menu alive while the item's callback runs; the callback may replace the scene.
    retain();
    if (item) item->activate();
    release();
}

void Menu::onTouchCancelled(Touch*) {
    _tracking = false;
    select(nullptr);
}

}  // namespace engine
