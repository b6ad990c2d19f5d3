/*
 * Converts between UTF-8 and code points in both directions. Each converter clears its output,
 * keeps going past bad input and reports through its result whether anything was dropped; both
 * share one test for which code points may be encoded.
 */
#include "engine/text/Utf8.h"

namespace engine {

namespace {

bool isContinuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

bool isEncodable(char32_t code) {
    return code <= 0x10FFFF && (code < 0xD800 || code > 0xDFFF);
}

// Length of the sequence a lead byte starts, or 0 for a byte that cannot start one.
int sequenceLength(unsigned char lead) {
    if (lead < 0x80) return 1;
    // C0 and C1 could only start overlong forms of values below 0x80, and F5 upwards would exceed
    // 0x10FFFF.
    if (lead >= 0xC2 && lead <= 0xDF) return 2;
    if (lead >= 0xE0 && lead <= 0xEF) return 3;
    if (lead >= 0xF0 && lead <= 0xF4) return 4;
    return 0;
}

}  // namespace

bool utf8ToUtf32(const std::string& utf8, std::u32string& out) {
    // Indexed by sequence length; a smaller decoded value means an overlong form, such as E0 80 80
    // for 0.
    static const char32_t smallestOfLength[] = {0, 0, 0x80, 0x800, 0x10000};
    out.clear();
    out.reserve(utf8.size());
    bool clean = true;
    std::size_t i = 0;
    while (i < utf8.size()) {
        auto lead = static_cast<unsigned char>(utf8[i]);
        int length = sequenceLength(lead);
        if (length == 0 || i + length > utf8.size()) {
            clean = false;
            ++i;
            continue;
        }
        // The shift leaves the payload bits of the lead byte: 0x1F for length 2, 0x0F for 3, 0x07
        // for 4.
        char32_t code = length == 1 ? lead : lead & (0x7F >> length);
        bool valid = true;
        for (int k = 1; k < length; ++k) {
            auto next = static_cast<unsigned char>(utf8[i + k]);
            if (!isContinuation(next)) {
                valid = false;
                break;
            }
            // E2 82 AC builds up as 0x2, 0x82, 0x20AC.
            code = (code << 6) | (next & 0x3F);
        }
        if (!valid || code < smallestOfLength[length] || !isEncodable(code)) {
            clean = false;
            // Moving on by one byte, not the whole length, keeps good text after a broken lead: E2
            // 41 still yields 'A'.
            ++i;
            continue;
        }
        out.push_back(code);
        i += length;
    }
    return clean;
}

bool utf32ToUtf8(const std::u32string& utf32, std::string& out) {
    out.clear();
    bool clean = true;
    for (char32_t code : utf32) {
        if (!isEncodable(code)) {
            clean = false;
        } else if (code < 0x80) {
            out.push_back(static_cast<char>(code));
        } else if (code < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (code >> 6)));
            out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
        } else if (code < 0x10000) {
            // U+20AC splits into 0x2, 0x02 and 0x2C, giving E2 82 AC.
            out.push_back(static_cast<char>(0xE0 | (code >> 12)));
            out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (code >> 18)));
            out.push_back(static_cast<char>(0x80 | ((code >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
        }
    }
    return clean;
}

}  // namespace engine
