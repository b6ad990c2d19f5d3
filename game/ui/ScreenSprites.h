#pragma once

#include <string>

namespace engine {
class Sprite;
}  // namespace engine

// A sprite of the picture file; when the file is missing (logged by the texture cache) an empty sprite, so a
// screen with a missing picture still builds and keeps its layout.
engine::Sprite* createScreenSprite(const std::string& file);
