/*
 * Converts between raw bytes and their percent escapes, in one pass each way. Decoded output is
 * not scanned again, so "%2541" becomes "%41", not "A".
 */
#include "engine/text/PercentEscapes.h"

namespace engine {

int hexDigitValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::string percentEscaped(const std::string& bytes) {
    static const char* const HEX = "0123456789ABCDEF";
    std::string escaped;
    for (unsigned char byte : bytes) escaped += {'%', HEX[byte >> 4], HEX[byte & 0xF]};
    return escaped;
}

std::string percentDecoded(const std::string& text) {
    std::string decoded;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Both digits must lie inside the text; in "%4G" low is -1, so the '%' is copied and "4G"
        // follows as plain text.
        const int high = i + 2 < text.size() && text[i] == '%' ? hexDigitValue(text[i + 1]) : -1;
        const int low = high >= 0 ? hexDigitValue(text[i + 2]) : -1;
        if (low < 0) {
            decoded += text[i];
            continue;
        }
        decoded += static_cast<char>(high * 16 + low);
        i += 2;
    }
    return decoded;
}

}  // namespace engine
