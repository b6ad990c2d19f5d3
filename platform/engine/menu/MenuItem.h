#pragma once

#include <functional>

#include "engine/nodes/Node.h"

namespace engine {

// What a menu item runs when it is activated; the argument is the item.
using MenuCallback = std::function<void(Ref*)>;

// A pressable node inside a Menu: enabled or not, shown selected while a finger is on it, and its callback
// run by activate(). Anchored at its centre.
class MenuItem : public Node {
public:
    static MenuItem* create(const MenuCallback& callback = nullptr);

    // Runs the callback when the item is enabled. The callback may remove the item or its menu.
    virtual void activate();
    virtual void selected();
    virtual void unselected();
    bool isSelected() const { return _selected; }
    // A disabled item ignores touches and activation; disabling also unselects it.
    virtual void setEnabled(bool enabled);
    bool isEnabled() const { return _enabled; }
    void setCallback(const MenuCallback& callback) { _callback = callback; }

    // The item's area in its parent's space: what a touch must hit.
    Rect rect() const { return getBoundingBox(); }

protected:
    MenuItem();
    bool initWithCallback(const MenuCallback& callback);

private:
    MenuCallback _callback;
    bool _selected = false;
    bool _enabled = true;
};

}  // namespace engine
