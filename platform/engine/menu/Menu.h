#pragma once

#include <vector>

#include "engine/nodes/Layer.h"
#include "engine/ui/TouchTarget.h"

namespace engine {

class MenuItem;
class Touch;

// A layer of menu items that takes single touches: the enabled, visible item under a touch is selected on
// began; moving off it unselects it (moving onto another item selects that one); ending on an item
// unselects and activates it. A touch that starts on no item is left to the layers below.
// Placed by its lower-left corner like any layer; items are positioned in its space.
class Menu : public Layer, public TouchTarget {
public:
    static Menu* create();
    static Menu* createWithItems(const std::vector<MenuItem*>& items);

    // A disabled menu ignores new touches; a touch already on an item is cancelled.
    void setEnabled(bool enabled);
    bool isEnabled() const { return _enabled; }
    // The item a touch would press: the top-most enabled, visible item under the point, or null; inside a
    // clipping scroll view, only where the view shows it.
    MenuItem* getItemForTouch(const Touch* touch) const;
    MenuItem* getSelectedItem() const { return _selectedItem; }

    void onEnter() override;
    void onExit() override;
    void removeChild(Node* child, bool cleanup = true) override;
    void removeAllChildrenWithCleanup(bool cleanup) override;

protected:
    Menu() = default;
    bool initWithItems(const std::vector<MenuItem*>& items);

    bool onTouchBegan(Touch* touch) override;
    void onTouchMoved(Touch* touch) override;
    void onTouchEnded(Touch* touch) override;
    void onTouchCancelled(Touch* touch) override;

private:
    void select(MenuItem* item);

    // A child while set; not retained beyond that.
    MenuItem* _selectedItem = nullptr;
    bool _tracking = false;
    bool _enabled = true;
};

}  // namespace engine
