#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/files/Value.h"
#include "engine/math/Rect.h"

namespace engine {

// What a sprite sheet says about one of its frames, in texture pixels.
struct SpriteSheetFrame {
    std::string name;
    Rect rect;
    bool rotated = false;
    Vec2 offset;
    Size originalSize;
    // Further names of the same frame.
    std::vector<std::string> aliases;
};

// The frames and texture name of a sprite sheet.
struct SpriteSheet {
    std::vector<SpriteSheetFrame> frames;
    // From the metadata; empty when the sheet names none.
    std::string textureFileName;
};

// Reads the root dictionary of a sprite-sheet property list in the texture-packer formats 0 to 3.
// Pure: no files, no textures.
class SpriteSheetReader {
public:
    // The whole sheet, or nothing with the reason (naming the frame at fault) in `error`.
    static std::optional<SpriteSheet> read(const ValueMap& root, std::string& error);
};

}  // namespace engine
