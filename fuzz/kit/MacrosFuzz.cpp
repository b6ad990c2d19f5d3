// Macros set from any bytes (name and value split at the first newline) and a text of the rest: expansion
// ends, and a text without "##" comes back unchanged.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/base/Log.h"
#include "kit/Macros.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool quiet = (engine::setLogSink([](const std::string&) {}), true);
    (void)quiet;
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    size_t newline = bytes.find('\n');
    std::string name = bytes.substr(0, std::min(newline, bytes.size()) / 2);
    kit::Macros::set(name, bytes.substr(name.size()));
    std::string text = newline == std::string::npos ? bytes : bytes.substr(newline + 1);
    std::string expanded = kit::Macros::parse(text);
    if (text.find("##") == std::string::npos && expanded != text) std::abort();
    return 0;
}
