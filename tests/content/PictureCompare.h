#pragma once

#include <optional>
#include <string>

#include "engine/images/Image.h"

namespace contenttest {

// The picture that PNG or JPEG bytes hold, decoded as the game decodes it; nothing, with a reason, otherwise.
std::optional<engine::Image> decodedPicture(const std::string& bytes, std::string& error);

// Empty when a freshly made picture shows what the shipped one does; otherwise how they differ. They must
// decode at one size, and their channels may differ by a mean of 2 of 255: a new FreeType, librsvg or
// encoder release moves a few pixel values, another picture moves most of them.
std::string pictureMismatch(const std::string& fresh, const std::string& shipped);

}  // namespace contenttest
