#pragma once

#include <cstddef>

#include "engine/ui/ScrollView.h"

namespace engine {
class MenuItem;
}

namespace kit {

// Buttons in a vertically scrolling window: a touch that travels more than a few points scrolls and
// presses nothing; a tap presses the item under it. Items are the menu items put into it, in order.
class ScrollMenu : public engine::ScrollView {
public:
    // How far a touch may travel and still count as a tap, in points.
    static constexpr float TAP_DISTANCE = 5;

    static ScrollMenu* create(const engine::Size& viewSize);

    // A disabled scroll menu neither presses items nor scrolls by touch.
    void setEnabled(bool enabled);
    bool isEnabled() const { return _enabled; }
    // Off: taps still press items, drags no longer move the content.
    void setScrollEnabled(bool enabled) { setTouchEnabled(enabled); }
    bool isScrollEnabled() const { return isTouchEnabled(); }

    std::size_t getItemCount() const;
    // Null past the last item.
    engine::MenuItem* getItemByIndex(std::size_t index) const;
    // The enabled, visible item under a touch inside the window, or null.
    engine::MenuItem* getItemForTouch(const engine::Touch* touch) const;

    // Grows the scrolling size to hold every item (with `margin` above the highest).
    void fitContentToItems(float margin = 0);

protected:
    ScrollMenu() = default;
    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchMoved(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;
    void onTouchCancelled(engine::Touch* touch) override;

private:
    void endPress();

    bool _enabled = true;
    bool _tracking = false;
    bool _moved = false;
    // A child of the content while set.
    engine::MenuItem* _pressed = nullptr;
};

}  // namespace kit
