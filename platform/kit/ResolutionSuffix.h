#pragma once

#include <string>

namespace kit {

// The process-wide resolution suffix ("", "-midres" or "-lowres") put before the extension of image,
// sheet and font file names.
const std::string& getResolutionSuffix();
void setResolutionSuffix(const std::string& suffix);

// "a/logo.png" becomes "a/logo" + suffix + ".png"; a name without extension gets the suffix at its end.
std::string withResolutionSuffix(const std::string& fileName);

// The asset to load for a file name of a scene file: the name with the suffix when that file exists,
// else the name as written when it exists, else "".
std::string findFileWithResolutionSuffix(const std::string& fileName);

}  // namespace kit
