// A sprite-sheet property list of any bytes: reading never fails hard, and every frame it accepts has a
// rectangle of non-negative size at a non-negative place.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/files/PropertyListReader.h"
#include "engine/sprites/SpriteSheetReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    std::string error;
    auto root = engine::PropertyListReader::readDictionary(bytes, error);
    if (!root) return 0;
    auto sheet = engine::SpriteSheetReader::read(*root, error);
    if (!sheet) {
        if (error.empty()) std::abort();
        return 0;
    }
    for (const auto& frame : sheet->frames) {
        if (frame.rect.size.width < 0 || frame.rect.size.height < 0) std::abort();
        if (frame.rect.origin.x < 0 || frame.rect.origin.y < 0) std::abort();
    }
    return 0;
}
