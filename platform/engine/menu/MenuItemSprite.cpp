/*
 * Keeps up to three image nodes as children and shows one of them according to the item's state.
 * The setters go through replaceImage(), and a change of image or state ends in
 * updateImagesVisibility(), which works out the choice afresh from the current flags instead of
 * following transitions.
 */
#include "engine/menu/MenuItemSprite.h"

#include "engine/base/Create.h"

namespace engine {

MenuItemSprite* MenuItemSprite::create(Node* normalImage, Node* selectedImage, Node* disabledImage,
                                       const MenuCallback& callback) {
    if (normalImage == nullptr) return nullptr;
    auto* item = new MenuItemSprite();
    return autoreleaseIfInitialised(item, item->initWithImages(normalImage, selectedImage, disabledImage, callback));
}

bool MenuItemSprite::initWithImages(Node* normalImage, Node* selectedImage, Node* disabledImage,
                                    const MenuCallback& callback) {
    if (!initWithCallback(callback)) return false;
    setNormalImage(normalImage);
    setSelectedImage(selectedImage);
    setDisabledImage(disabledImage);
    return true;
}

void MenuItemSprite::replaceImage(Node*& slot, Node* image) {
    // Setting the same image again must not remove it, as that could free the very node being set.
    if (image == slot) return;
    if (slot) removeChild(slot);
    slot = image;
    if (image) {
        // The images fill the item from its lower-left corner, whatever their own anchor.
        image->setAnchorPoint(Vec2::ZERO);
        image->setPosition(Vec2::ZERO);
        addChild(image);
    }
    updateImagesVisibility();
}

void MenuItemSprite::setNormalImage(Node* image) {
    replaceImage(_normalImage, image);
    // A null normal image leaves the previous size in place.
    if (_normalImage) setContentSize(_normalImage->getContentSize());
}

void MenuItemSprite::setSelectedImage(Node* image) {
    replaceImage(_selectedImage, image);
}

void MenuItemSprite::setDisabledImage(Node* image) {
    replaceImage(_disabledImage, image);
}

void MenuItemSprite::selected() {
    MenuItem::selected();
    updateImagesVisibility();
}

void MenuItemSprite::unselected() {
    MenuItem::unselected();
    updateImagesVisibility();
}

void MenuItemSprite::setEnabled(bool enabled) {
    // Disabling a selected item calls unselected() first, while the item still counts as enabled;
    // the refresh below then picks the disabled look.
    MenuItem::setEnabled(enabled);
    updateImagesVisibility();
}

void MenuItemSprite::updateImagesVisibility() {
    Node* shown = _normalImage;
    // Disabled is tested before selected, so a disabled item without its own image shows the
    // normal one, even when a selected image exists.
    if (!isEnabled() && _disabledImage) {
        shown = _disabledImage;
    } else if (isEnabled() && isSelected() && _selectedImage) {
        shown = _selectedImage;
    }
    for (Node* image : {_normalImage, _selectedImage, _disabledImage}) {
        if (image) image->setVisible(image == shown);
    }
}

}  // namespace engine
