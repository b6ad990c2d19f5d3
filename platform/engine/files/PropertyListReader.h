#pragma once

#include <optional>
#include <string>

#include "engine/files/Value.h"

namespace engine {

// Reads XML property lists (dict, array, string, integer, real, true, false, date, data) from memory.
// A dict that repeats a key keeps the first value: content tools append overrides at the end, and
// the earliest entry is the one authors see at the top of the file.
class PropertyListReader {
public:
    // The root dictionary, or nullopt with `error` filled when the text is not a well-formed property list.
    static std::optional<ValueMap> readDictionary(const std::string& bytes, std::string& error);
};

}  // namespace engine
