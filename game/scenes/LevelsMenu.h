#pragma once

#include "kit/ScrollMenu.h"

// The scrolling list of a pack's levels: a vertical window with bounce whose level items are pressed by a tap and
// left alone by a drag of more than five points. Items are the menu items added to it; anything else added (the
// list background) only scrolls with them.
class LevelsMenu : public kit::ScrollMenu {
public:
    // A window of viewSize onto content contentHeight tall, centred on its position, not clipped.
    static LevelsMenu* create(const engine::Size& viewSize, float contentHeight);

protected:
    LevelsMenu() = default;
};
