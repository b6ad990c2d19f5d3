/*
 * Every frame of a loaded sheet is registered a second time in the engine's shared frame cache,
 * under its "atlas::frame" alias. Lookups then go straight to that cache with the full name, while
 * _atlases only remembers what has to be removed on unload.
 */
#include "kit/ImageManager.h"

#include "engine/files/FileUtils.h"
#include "engine/sprites/Sprite.h"
#include "engine/sprites/SpriteFrame.h"
#include "engine/sprites/SpriteFrameCache.h"
#include "kit/ResolutionSuffix.h"

namespace kit {

namespace {
const std::string SEPARATOR = "::";
}  // namespace

// Splits at the first separator, so "a::b::c" gives "a" and "b::c". The outputs are left untouched
// when it returns false.
bool ImageManager::splitFrameName(const std::string& name, std::string& atlas, std::string& frame) {
    size_t at = name.find(SEPARATOR);
    if (at == std::string::npos) return false;
    atlas = name.substr(0, at);
    frame = name.substr(at + SEPARATOR.size());
    return true;
}

bool ImageManager::loadAtlas(const std::string& plist, const std::string& name) {
    // The old atlas goes before the new sheet is read, so it is gone even when that read fails and
    // false is returned.
    unloadAtlas(name);
    engine::SpriteFrameCache& cache = engine::SpriteFrameCache::getInstance();
    if (!cache.addSpriteFramesWithFile(plist)) return false;
    // Aliases are taken right after the sheet is read, while its plain names still point at its own frames.
    Atlas atlas{plist, {}};
    engine::ValueMap sheet = engine::FileUtils::getInstance()->getValueMapFromFile(plist);
    auto frames = sheet.find("frames");
    if (frames != sheet.end()) {
        for (const auto& entry : frames->second.asValueMap()) {
            engine::SpriteFrame* frame = cache.getSpriteFrameByName(entry.first);
            if (!frame) continue;
            std::string alias = name + SEPARATOR + entry.first;
            cache.addSpriteFrame(frame, alias);
            atlas.aliases.push_back(alias);
        }
    }
    _atlases[name] = std::move(atlas);
    return true;
}

void ImageManager::unloadAtlas(const std::string& name) {
    auto found = _atlases.find(name);
    if (found == _atlases.end()) return;
    engine::SpriteFrameCache& cache = engine::SpriteFrameCache::getInstance();
    // The aliases were added one by one in loadAtlas(), so they are taken out one by one, before
    // the record that lists them is erased.
    for (const std::string& alias : found->second.aliases) cache.removeSpriteFrameByName(alias);
    cache.removeSpriteFramesFromFile(found->second.plist);
    _atlases.erase(found);
}

bool ImageManager::isAtlasLoaded(const std::string& name) const {
    return _atlases.count(name) > 0;
}

void ImageManager::reserveAtlasForUnload(const std::string& name) {
    _reserved.insert(name);
}

void ImageManager::unloadAllReserved() {
    // The swap empties the marks first. A marked name that is not loaded is passed over by
    // unloadAtlas(), and one loaded again since it was marked is still unloaded.
    std::set<std::string> reserved;
    reserved.swap(_reserved);
    for (const std::string& name : reserved) unloadAtlas(name);
}

engine::SpriteFrame* ImageManager::getSpriteFrame(const std::string& name) const {
    return engine::SpriteFrameCache::getInstance().getSpriteFrameByName(name);
}

engine::Sprite* ImageManager::createSprite(const std::string& name) const {
    engine::Sprite* sprite = engine::Sprite::create();
    return showImage(sprite, name) ? sprite : nullptr;
}

// The separator alone decides the branch: a name with "::" is never tried as a file, and a name
// without it is never looked up as a frame, unlike in getSpriteFrame().
bool ImageManager::showImage(engine::Sprite* sprite, const std::string& name) const {
    std::string atlas;
    std::string frame;
    if (splitFrameName(name, atlas, frame)) {
        engine::SpriteFrame* spriteFrame = getSpriteFrame(name);
        if (!spriteFrame) return false;
        sprite->setSpriteFrame(spriteFrame);
        return true;
    }
    std::string file = findFileWithResolutionSuffix(name);
    return !file.empty() && sprite->setTexture(file);
}

}  // namespace kit
