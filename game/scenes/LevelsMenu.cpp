/*
 * Builds the window in one step and returns null when its initialisation fails; opacity cascades
 * through both the menu and its inner container, so fading the list fades the items.
 */
#include "scenes/LevelsMenu.h"

LevelsMenu* LevelsMenu::create(const engine::Size& viewSize, float contentHeight) {
    auto* menu = new LevelsMenu();
    if (!menu->initWithViewSize(viewSize)) {
        menu->release();
        return nullptr;
    }
    menu->setName("scroll");
    menu->setCascadeOpacityEnabled(true);
    menu->getInnerContainer()->setCascadeOpacityEnabled(true);
    menu->setInnerContainerSize({viewSize.width, contentHeight});
    menu->setBounceEnabled(true);
    menu->setAnchorPoint({0.5f, 0.5f});
    menu->setClippingEnabled(false);
    menu->autorelease();
    return menu;
}
