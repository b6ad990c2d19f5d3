#pragma once

#include <string>

#include "engine/menu/MenuItemSprite.h"

namespace engine {

// A menu item whose images are picture files.
class MenuItemImage : public MenuItemSprite {
public:
    // Null when the normal picture cannot be loaded; an empty or unloadable selected or disabled file is
    // left out (the normal image stands in).
    static MenuItemImage* create(const std::string& normalFile, const std::string& selectedFile = "",
                                 const std::string& disabledFile = "", const MenuCallback& callback = nullptr);
    static MenuItemImage* create(const std::string& normalFile, const std::string& selectedFile,
                                 const MenuCallback& callback);

protected:
    MenuItemImage() = default;
};

}  // namespace engine
