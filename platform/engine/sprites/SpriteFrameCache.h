#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/RefMap.h"

namespace engine {

class SpriteFrame;
class Texture2D;

// Sprite frames by name, read from sprite-sheet property lists (texture-packer formats 0 to 3).
class SpriteFrameCache {
public:
    static SpriteFrameCache& getInstance();
    static void destroyInstance();

    SpriteFrameCache() = default;
    SpriteFrameCache(const SpriteFrameCache&) = delete;
    SpriteFrameCache& operator=(const SpriteFrameCache&) = delete;

    // Reads the sheet and loads its texture: the metadata's textureFileName next to the sheet, else the
    // sheet's own name with ".png". A missing or malformed sheet adds nothing and logs one line; false then.
    // A sheet already loaded is not read again.
    bool addSpriteFramesWithFile(const std::string& plist);
    // Same, with the texture file given (relative to the search paths, not to the sheet).
    bool addSpriteFramesWithFile(const std::string& plist, const std::string& textureFile);
    bool isSpriteFramesWithFileLoaded(const std::string& plist) const;

    // Keeps the frame under the name, replacing any frame of that name.
    void addSpriteFrame(SpriteFrame* frame, const std::string& name);
    // Null when no frame has the name.
    SpriteFrame* getSpriteFrameByName(const std::string& name) const;
    // Removes the frames the sheet added (those since replaced by another sheet stay).
    void removeSpriteFramesFromFile(const std::string& plist);
    void removeSpriteFrameByName(const std::string& name);
    void removeSpriteFrames();

private:
    bool load(const std::string& plist, const std::string* textureFile);

    RefMap<SpriteFrame> _frames;
    // Per sheet, the names it added with the object id of the frame it put there.
    std::map<std::string, std::vector<std::pair<std::string, int>>> _framesBySheet;
};

}  // namespace engine
