// The host's level progress text: any bytes parse, and every entry the map holds ends with a comma in the text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "bridge/LevelsInfo.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::map<int, int> levels = parseLevelsInfo(text);
    size_t commas = 0;
    for (char c : text) {
        commas += c == ',' ? 1 : 0;
    }
    if (levels.size() > commas) {
        std::abort();
    }
    int expectedKey = 0;
    for (const auto& level : levels) {
        if (level.first != expectedKey++) {
            std::abort();
        }
    }
    return 0;
}
