/*
 * Loads up to three pictures as sprites and hands them to the sprite-based item, which does the
 * rest.
 */
#include "engine/menu/MenuItemImage.h"

#include "engine/base/Create.h"
#include "engine/sprites/Sprite.h"

namespace engine {

namespace {

Sprite* optionalSprite(const std::string& file) {
    return file.empty() ? nullptr : Sprite::create(file);
}

}  // namespace

MenuItemImage* MenuItemImage::create(const std::string& normalFile, const std::string& selectedFile,
                                     const std::string& disabledFile, const MenuCallback& callback) {
    Sprite* normal = Sprite::create(normalFile);
    // Checked before the item is allocated, so a failed load leaves no half-built item.
    if (normal == nullptr) return nullptr;
    auto* item = new MenuItemImage();
    // The optional sprites may be null here; initWithImages() accepts that and the normal one is
    // shown instead.
    return autoreleaseIfInitialised(
        item, item->initWithImages(normal, optionalSprite(selectedFile), optionalSprite(disabledFile), callback));
}

MenuItemImage* MenuItemImage::create(const std::string& normalFile, const std::string& selectedFile,
                                     const MenuCallback& callback) {
    return create(normalFile, selectedFile, "", callback);
}

}  // namespace engine
