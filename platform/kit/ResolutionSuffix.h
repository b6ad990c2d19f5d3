#pragma once

#include <string>

namespace kit {

// The process-wide resolution suffix ("", "-midres" or "-lowres") put before the extension of image,
// sheet and font file names.
const std::string& getResolutionSuffix();
void setResolutionSuffix(const std::string& suffix);

// "a/logo.png" becomes "a/logo" + suffix + ".png"; a name without extension gets the suffix at its end.
std::string withResolutionSuffix(const std::string& fileName);

}  // namespace kit
