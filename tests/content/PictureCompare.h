#pragma once

#include <optional>
#include <string>

#include "engine/images/Image.h"

namespace contenttest {

// The picture that PNG or JPEG bytes hold, decoded as the game decodes it; nothing, with a reason, otherwise.
std::optional<engine::Image> decodedPicture(const std::string& bytes, std::string& error);

// Mean difference of the channels of two pictures of one size, 0 to 255. A new FreeType, librsvg or
// encoder release moves a few pixel values; another picture moves most of them.
double meanDifference(const engine::Image& a, const engine::Image& b);

}  // namespace contenttest
