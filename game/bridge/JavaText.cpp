#include "bridge/JavaText.h"

#include "engine/text/Utf8.h"

namespace {

const char32_t replacementCharacter = 0xFFFD;

bool inRange(unsigned char byte, unsigned char low, unsigned char high) {
    return byte >= low && byte <= high;
}

// Decodes the well-formed character at pos and moves past it. An ill-formed sequence gives U+FFFD and moves past
// its longest valid beginning (at least one byte), so the next byte is looked at again as a possible start.
char32_t decodeUtf8(const std::string& text, size_t& pos) {
    const unsigned char lead = static_cast<unsigned char>(text[pos]);
    ++pos;
    if (lead < 0x80) {
        return lead;
    }
    int continuations = 0;
    char32_t value = 0;
    // Bounds of the first continuation byte; they exclude overlong forms, surrogates and values past U+10FFFF.
    unsigned char firstLow = 0x80;
    unsigned char firstHigh = 0xBF;
    if (inRange(lead, 0xC2, 0xDF)) {
        continuations = 1;
        value = lead & 0x1F;
    } else if (inRange(lead, 0xE0, 0xEF)) {
        continuations = 2;
        value = lead & 0x0F;
        if (lead == 0xE0) firstLow = 0xA0;
        if (lead == 0xED) firstHigh = 0x9F;
    } else if (inRange(lead, 0xF0, 0xF4)) {
        continuations = 3;
        value = lead & 0x07;
        if (lead == 0xF0) firstLow = 0x90;
        if (lead == 0xF4) firstHigh = 0x8F;
    } else {
        return replacementCharacter;
    }
    for (int i = 0; i < continuations; ++i) {
        if (pos >= text.size()) {
            return replacementCharacter;
        }
        const unsigned char byte = static_cast<unsigned char>(text[pos]);
        const unsigned char low = i == 0 ? firstLow : 0x80;
        const unsigned char high = i == 0 ? firstHigh : 0xBF;
        if (!inRange(byte, low, high)) {
            return replacementCharacter;
        }
        value = (value << 6) | (byte & 0x3F);
        ++pos;
    }
    return value;
}

// Three bytes, the widest form modified UTF-8 uses for one UTF-16 unit.
void appendThreeBytes(std::string& out, char32_t unit) {
    out += static_cast<char>(0xE0 | (unit >> 12));
    out += static_cast<char>(0x80 | ((unit >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (unit & 0x3F));
}

// Modified UTF-8 of one character: like UTF-8 up to U+FFFF except that U+0000 takes two bytes; beyond, the two
// UTF-16 surrogates one after the other.
void appendModified(std::string& out, char32_t value) {
    if (value != 0 && value < 0x80) {
        out += static_cast<char>(value);
    } else if (value < 0x800) {
        out += static_cast<char>(0xC0 | (value >> 6));
        out += static_cast<char>(0x80 | (value & 0x3F));
    } else if (value < 0x10000) {
        appendThreeBytes(out, value);
    } else {
        const char32_t offset = value - 0x10000;
        appendThreeBytes(out, 0xD800 + (offset >> 10));
        appendThreeBytes(out, 0xDC00 + (offset & 0x3FF));
    }
}

bool isHighSurrogate(char32_t unit) {
    return unit >= 0xD800 && unit <= 0xDBFF;
}

bool isLowSurrogate(char32_t unit) {
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

}  // namespace

std::string toModifiedUtf8(const std::string& utf8) {
    std::string out;
    out.reserve(utf8.size());
    size_t pos = 0;
    while (pos < utf8.size()) {
        appendModified(out, decodeUtf8(utf8, pos));
    }
    return out;
}

std::string utf16ToUtf8(const char16_t* text, size_t length) {
    std::u32string characters;
    characters.reserve(length);
    for (size_t i = 0; i < length; ++i) {
        const char32_t unit = text[i];
        if (isHighSurrogate(unit) && i + 1 < length && isLowSurrogate(text[i + 1])) {
            const char32_t low = text[++i];
            characters += 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00);
        } else if (isHighSurrogate(unit) || isLowSurrogate(unit)) {
            characters += replacementCharacter;
        } else {
            characters += unit;
        }
    }
    std::string utf8;
    engine::utf32ToUtf8(characters, utf8);
    return utf8;
}
