/*
 * Builds the lists of code points a font is made for, from a named set or from UTF-8 text. Text is
 * decoded strictly: the first malformed sequence ends the call with its byte position, and no
 * partial list is returned. Lists from text and from merging pass through sortedUnique, while the
 * named sets are already in order because their ranges are added in ascending order without
 * overlap.
 */
#include "fontmaker/CharacterSet.h"

#include <algorithm>
#include <cstdio>

namespace tools {

namespace {

// Both ends are included. last must be below the largest char32_t value, or the loop condition
// could never become false.
void addRange(std::vector<char32_t>& set, char32_t first, char32_t last) {
    for (char32_t c = first; c <= last; ++c) set.push_back(c);
}

// std::unique removes only neighbouring repeats, so the sort has to come first.
std::vector<char32_t> sortedUnique(std::vector<char32_t> set) {
    std::sort(set.begin(), set.end());
    set.erase(std::unique(set.begin(), set.end()), set.end());
    return set;
}

}  // namespace

std::optional<std::vector<char32_t>> CharacterSet::named(const std::string& name) {
    std::vector<char32_t> set;
    if (name == "ascii") {
        addRange(set, 0x20, 0x7E);
    } else if (name == "latin1") {
        addRange(set, 0x20, 0x7E);
        // The gap from 0x7F to 0x9F holds control characters, which have nothing to draw.
        addRange(set, 0xA0, 0xFF);
    } else {
        return std::nullopt;
    }
    return set;
}

std::optional<std::vector<char32_t>> CharacterSet::fromUtf8(const std::string& text, std::string& error) {
    std::vector<char32_t> set;
    size_t i = 0;
    while (i < text.size()) {
        auto lead = static_cast<unsigned char>(text[i]);
        // The high bits of the lead byte give the sequence length; 0 marks a byte that cannot
        // start one, such as a stray continuation byte.
        int length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
        if (length == 0 || i + length > text.size()) {
            error = "broken UTF-8 at byte " + std::to_string(i);
            return std::nullopt;
        }
        // The mask keeps the payload bits of the lead byte. For C3 A9 the length is 2, the mask
        // 0x1F and the start value 3; the next byte adds 0x29, giving (3 << 6) | 0x29 = 0xE9.
        char32_t code = length == 1 ? lead : lead & (0x7F >> length);
        for (int k = 1; k < length; ++k) {
            auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) {
                error = "broken UTF-8 at byte " + std::to_string(i + k);
                return std::nullopt;
            }
            code = (code << 6) | (next & 0x3F);
        }
        // Indexed by sequence length: a smaller value was encoded with more bytes than it needs,
        // as in C0 80 for 0, and is refused. Surrogates and values above 0x10FFFF are refused as
        // well.
        static const char32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
        if (code < smallest[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
            error = "broken UTF-8 at byte " + std::to_string(i);
            return std::nullopt;
        }
        if (code != '\n' && code != '\r') set.push_back(code);
        i += static_cast<size_t>(length);
    }
    return sortedUnique(std::move(set));
}

std::vector<char32_t> CharacterSet::merge(std::vector<char32_t> a, const std::vector<char32_t>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return sortedUnique(std::move(a));
}

}  // namespace tools
