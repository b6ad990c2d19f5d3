// Property lists come with downloaded packs: any bytes must give a dictionary or an error, never a crash.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/files/PropertyListReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string error;
    auto dictionary =
        engine::PropertyListReader::readDictionary(std::string(reinterpret_cast<const char*>(data), size), error);
    if (dictionary) {
        for (const auto& [key, value] : *dictionary) (void)value.asString();
    }
    return 0;
}
