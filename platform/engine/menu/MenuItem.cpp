/*
 * Holds an item's pressed and enabled state and runs its callback on activation.
 */
#include "engine/menu/MenuItem.h"

#include "engine/base/Create.h"

namespace engine {

MenuItem::MenuItem() {
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
}

MenuItem* MenuItem::create(const MenuCallback& callback) {
    auto* item = new MenuItem();
    return autoreleaseIfInitialised(item, item->initWithCallback(callback));
}

bool MenuItem::initWithCallback(const MenuCallback& callback) {
    _callback = callback;
    return Node::init();
}

void MenuItem::activate() {
    if (!_enabled || !_callback) return;
    // Keeps the item alive while its callback runs, in case the callback removes it.
    retain();
    // Runs a copy, because the callback may call setCallback() and so replace the function object
    // it would be running from.
    MenuCallback callback = _callback;
    callback(this);
    release();
}

void MenuItem::selected() {
    _selected = true;
}

void MenuItem::unselected() {
    _selected = false;
}

void MenuItem::setEnabled(bool enabled) {
    // Goes through the virtual call, so that subclasses can undo their pressed look.
    if (!enabled && _selected) unselected();
    _enabled = enabled;
}

}  // namespace engine
