// Text for the JVM: whatever bytes come in, what leaves is well-formed modified UTF-8 that decodes, through
// UTF-16, back to the input with each ill-formed part replaced.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "bridge/JavaText.h"
#include "engine/text/Utf8.h"

namespace {

// Decodes modified UTF-8 into UTF-16 units; false when the bytes are not exactly what NewStringUTF expects.
bool decodeModified(const std::string& bytes, std::u16string& units) {
    size_t i = 0;
    while (i < bytes.size()) {
        const unsigned char lead = static_cast<unsigned char>(bytes[i]);
        auto continuation = [&](size_t at) {
            return at < bytes.size() && (static_cast<unsigned char>(bytes[at]) & 0xC0) == 0x80;
        };
        if (lead != 0 && lead < 0x80) {
            units += lead;
            i += 1;
        } else if ((lead & 0xE0) == 0xC0 && continuation(i + 1)) {
            const char16_t unit = ((lead & 0x1F) << 6) | (bytes[i + 1] & 0x3F);
            if (unit != 0 && unit < 0x80) return false;
            units += unit;
            i += 2;
        } else if ((lead & 0xF0) == 0xE0 && continuation(i + 1) && continuation(i + 2)) {
            const char16_t unit = ((lead & 0x0F) << 12) | ((bytes[i + 1] & 0x3F) << 6) | (bytes[i + 2] & 0x3F);
            if (unit < 0x800) return false;
            units += unit;
            i += 3;
        } else {
            return false;
        }
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    const std::string modified = toModifiedUtf8(input);
    std::u16string units;
    if (!decodeModified(modified, units)) {
        std::abort();
    }
    const std::string utf8 = utf16ToUtf8(units.data(), units.size());
    // Well-formed input comes back unchanged, and the cleaned text converts to the same bytes again.
    std::u32string characters;
    if (engine::utf8ToUtf32(input, characters) && utf8 != input) {
        std::abort();
    }
    if (toModifiedUtf8(utf8) != modified) {
        std::abort();
    }
    return 0;
}
