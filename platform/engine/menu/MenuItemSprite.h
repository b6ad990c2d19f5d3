#pragma once

#include "engine/menu/MenuItem.h"

namespace engine {

// A menu item shown by images: the normal one, and optionally one while selected and one while disabled
// (each falls back to the normal image). The item takes the normal image's size.
class MenuItemSprite : public MenuItem {
public:
    // Null without a normal image.
    static MenuItemSprite* create(Node* normalImage, Node* selectedImage = nullptr, Node* disabledImage = nullptr,
                                  const MenuCallback& callback = nullptr);

    // Each image becomes a child; replacing one removes the old child.
    void setNormalImage(Node* image);
    void setSelectedImage(Node* image);
    void setDisabledImage(Node* image);
    Node* getNormalImage() const { return _normalImage; }
    Node* getSelectedImage() const { return _selectedImage; }
    Node* getDisabledImage() const { return _disabledImage; }

    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;

protected:
    MenuItemSprite() = default;
    bool initWithImages(Node* normalImage, Node* selectedImage, Node* disabledImage, const MenuCallback& callback);

private:
    void replaceImage(Node*& slot, Node* image);
    void updateImagesVisibility();

    Node* _normalImage = nullptr;
    Node* _selectedImage = nullptr;
    Node* _disabledImage = nullptr;
};

}  // namespace engine
