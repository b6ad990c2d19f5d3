#pragma once

#include <string>

#include "sheetpacker/SheetPacker.h"

namespace tools {

// Writes a packed sheet's property list in the common texture-packer layout (format 2).
class SheetPlist {
public:
    // `textureFileName` is stored as written, so pass the name relative to the property list.
    static std::string render(const SheetPacker::Sheet& sheet, const std::string& textureFileName);
};

}  // namespace tools
