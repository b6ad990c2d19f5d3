/*
 * Turns sprite-sheet files into frames that can be looked up by name. A load reads the file,
 * parses it, fetches the texture and checks the frames' bounds before the first frame is stored,
 * so a failed load leaves both maps as they were. The per-sheet list of names and object ids marks
 * a sheet as loaded and later tells which frames are still its own to remove.
 */
#include "engine/sprites/SpriteFrameCache.h"

#include <memory>

#include "engine/base/Log.h"
#include "engine/files/FileUtils.h"
#include "engine/files/PropertyListReader.h"
#include "engine/renderer/Texture2D.h"
#include "engine/sprites/SpriteFrame.h"
#include "engine/sprites/SpriteSheetReader.h"
#include "engine/textures/TextureCache.h"

namespace engine {

namespace {

std::unique_ptr<SpriteFrameCache>& instanceSlot() {
    static std::unique_ptr<SpriteFrameCache> instance;
    return instance;
}

std::string folderOf(const std::string& path) {
    std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string withoutExtension(const std::string& path) {
    std::size_t dot = path.find_last_of('.');
    std::size_t slash = path.find_last_of('/');
    // A dot before the last slash belongs to a folder: "v1.2/hero" stays whole, while
    // "v1.2/hero.plist" becomes "v1.2/hero".
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return path;
    return path.substr(0, dot);
}

// The area a frame takes in the texture: a rotated frame lies on its side.
Rect storedArea(const SpriteSheetFrame& frame) {
    if (!frame.rotated) return frame.rect;
    return {frame.rect.origin, Size(frame.rect.size.height, frame.rect.size.width)};
}

}  // namespace

SpriteFrameCache& SpriteFrameCache::getInstance() {
    auto& slot = instanceSlot();
    if (!slot) slot = std::make_unique<SpriteFrameCache>();
    return *slot;
}

void SpriteFrameCache::destroyInstance() {
    // References handed out by getInstance() dangle after this; the next call there builds a new,
    // empty cache.
    instanceSlot().reset();
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist) {
    return load(plist, nullptr);
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist, const std::string& textureFile) {
    return load(plist, &textureFile);
}

bool SpriteFrameCache::isSpriteFramesWithFileLoaded(const std::string& plist) const {
    return _framesBySheet.count(plist) != 0;
}

bool SpriteFrameCache::load(const std::string& plist, const std::string* textureFile) {
    // Sheets are told apart by path alone, so a second load naming another texture file also
    // returns true and changes nothing.
    if (isSpriteFramesWithFileLoaded(plist)) return true;
    auto bytes = FileUtils::getInstance()->readFile(plist);
    if (!bytes) {
        log("cannot load sprite sheet [%s]: file not found", plist.c_str());
        return false;
    }
    std::string error;
    auto root = PropertyListReader::readDictionary(*bytes, error);
    std::optional<SpriteSheet> sheet;
    if (root) sheet = SpriteSheetReader::read(*root, error);
    // Covers both failures: without a root dictionary the sheet was never read, and the error text
    // comes from whichever reader gave up.
    if (!sheet) {
        log("cannot load sprite sheet [%s]: %s", plist.c_str(), error.c_str());
        return false;
    }

    std::string texturePath;
    if (textureFile) {
        texturePath = *textureFile;
    } else if (!sheet->textureFileName.empty()) {
        texturePath = folderOf(plist) + sheet->textureFileName;
    } else {
        texturePath = withoutExtension(plist) + ".png";
    }
    Texture2D* texture = TextureCache::getInstance().addImage(texturePath);
    if (texture == nullptr) {
        log("cannot load sprite sheet [%s]: no texture [%s]", plist.c_str(), texturePath.c_str());
        return false;
    }
    const Rect bounds(0, 0, static_cast<float>(texture->getPixelsWide()), static_cast<float>(texture->getPixelsHigh()));
    for (const auto& frame : sheet->frames) {
        // Uses the stored shape, not the upright one: a rotated 30x50 frame at x = 220 reaches 270
        // and is refused in a 256 pixel wide texture, though upright it would end at 250. Negative
        // origins were already refused by SpriteSheetReader.
        Rect area = storedArea(frame);
        if (area.getMaxX() > bounds.getMaxX() || area.getMaxY() > bounds.getMaxY()) {
            log("cannot load sprite sheet [%s]: frame [%s] lies outside its %dx%d texture", plist.c_str(),
                frame.name.c_str(), texture->getPixelsWide(), texture->getPixelsHigh());
            return false;
        }
    }

    // Creates the entry even for a sheet without frames, so that such a sheet counts as loaded
    // too.
    auto& added = _framesBySheet[plist];
    for (const auto& entry : sheet->frames) {
        SpriteFrame* frame = SpriteFrame::create(texture, entry.rect, entry.rotated, entry.offset, entry.originalSize);
        addSpriteFrame(frame, entry.name);
        added.emplace_back(entry.name, frame->getObjectId());
        // Aliases share the one frame object, so they are listed with the same id.
        for (const auto& alias : entry.aliases) {
            addSpriteFrame(frame, alias);
            added.emplace_back(alias, frame->getObjectId());
        }
    }
    return true;
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name) {
    _frames.insert(name, frame);
}

SpriteFrame* SpriteFrameCache::getSpriteFrameByName(const std::string& name) const {
    return _frames.find(name);
}

void SpriteFrameCache::removeSpriteFramesFromFile(const std::string& plist) {
    auto sheet = _framesBySheet.find(plist);
    if (sheet == _framesBySheet.end()) return;
    for (const auto& [name, frameId] : sheet->second) {
        // Null when the name was removed on its own, which leaves the sheet's list untouched.
        SpriteFrame* frame = getSpriteFrameByName(name);
        // A later sheet may have taken the name over; its frame stays.
        if (frame && frame->getObjectId() == frameId) removeSpriteFrameByName(name);
    }
    // Erased only after the loop, which walks this entry's list; from here on the sheet can be
    // loaded again.
    _framesBySheet.erase(sheet);
}

void SpriteFrameCache::removeSpriteFrameByName(const std::string& name) {
    _frames.erase(name);
}

void SpriteFrameCache::removeSpriteFrames() {
    _frames.clear();
    // Must go together with the frames: a sheet still listed here would make load() return early
    // and its frames would not come back.
    _framesBySheet.clear();
}

}  // namespace engine
