// One of four macros set from any bytes (its value up to the first newline) and a text of the rest:
// expansion ends with a bounded text, and a text without "##" comes back unchanged.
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
    if (bytes.empty()) return 0;
    size_t newline = bytes.find('\n');
    const char* names[] = {"a", "b", "c", "d"};
    kit::Macros::set(names[static_cast<uint8_t>(bytes[0]) % 4],
                     bytes.substr(1, newline == std::string::npos ? newline : newline - 1));
    std::string text = newline == std::string::npos ? bytes : bytes.substr(newline + 1);
    std::string expanded = kit::Macros::parse(text);
    if (text.find("##") == std::string::npos && expanded != text) std::abort();
    if (expanded.size() > text.size() + 4 * 64 * 1024) std::abort();
    return 0;
}
