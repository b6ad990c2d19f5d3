#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "kit/Singlton.h"

namespace engine {
class Sprite;
class SpriteFrame;
}  // namespace engine

namespace kit {

// Sprite sheets loaded under names, so scene files and code say "atlas::frame"
// ("play-images::letter-bg.png") and two sheets may hold frames of the same name.
class ImageManager : public Singlton<ImageManager> {
public:
    // Reads the sheet and registers its frames under name; a name already in use is unloaded first.
    // False (logged by the frame cache) when the sheet cannot be read.
    bool loadAtlas(const std::string& plist, const std::string& name);
    // Drops the frames of the sheet registered under name; nothing when none is.
    void unloadAtlas(const std::string& name);
    bool isAtlasLoaded(const std::string& name) const;
    // Marks a name for unloadAllReserved; the mark stays until then.
    void reserveAtlasForUnload(const std::string& name);
    void unloadAllReserved();

    // "atlas::frame" from a loaded atlas, or a plain frame name from the frame cache; null when absent.
    engine::SpriteFrame* getSpriteFrame(const std::string& name) const;
    // A new autoreleased sprite of "atlas::frame" or of an image file (found with the resolution suffix
    // first); null when there is no such frame or file.
    engine::Sprite* createSprite(const std::string& name) const;
    // Shows that frame or image file on an existing sprite; false, the sprite unchanged, when there is none.
    bool showImage(engine::Sprite* sprite, const std::string& name) const;
    // Splits "atlas::frame"; false for a name without "::".
    static bool splitFrameName(const std::string& name, std::string& atlas, std::string& frame);

private:
    struct Atlas {
        std::string plist;
        std::vector<std::string> aliases;  // "atlas::frame" names registered in the frame cache
    };

    std::map<std::string, Atlas> _atlases;
    std::set<std::string> _reserved;

    friend class Singlton<ImageManager>;
};

}  // namespace kit
