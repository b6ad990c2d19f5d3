/*
 * Converts numbers to text, and text to numbers, colours, vectors and lists. Malformed input
 * yields a fallback such as 0 or black and is not reported to the caller.
 */
#include "kit/Conversions.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <sstream>

#include "engine/text/PercentEscapes.h"

namespace kit {

std::string intToStr(int value) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%d", value);
    return buffer;
}

std::string floatToStr(float value) {
    // The largest float prints 39 digits before the point, so sign, decimals and terminator still
    // fit.
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.2f", value);
    return buffer;
}

int strToInt(const std::string& text) {
    // atoi is undefined past the int range; strtol reads the same digits and reports the overflow.
    long value = std::strtol(text.c_str(), nullptr, 10);
    return static_cast<int>(std::clamp<long>(value, INT_MIN, INT_MAX));
}

float strToFloat(const std::string& text) {
    return static_cast<float>(std::atof(text.c_str()));
}

namespace {
// The caller guarantees two characters at `at`.
uint8_t hexPair(const std::string& text, size_t at) {
    int high = engine::hexDigitValue(text[at]);
    int low = engine::hexDigitValue(text[at + 1]);
    // One bad digit zeroes only its own pair: "ff0g10" becomes 255, 0, 16.
    if (high < 0 || low < 0) return 0;
    return static_cast<uint8_t>(high * 16 + low);
}
}  // namespace

engine::Color3B strToColor3B(const std::string& text) {
    if (text.size() < 6) return engine::Color3B::BLACK;
    return {hexPair(text, 0), hexPair(text, 2), hexPair(text, 4)};
}

engine::Vec3 strToVec3(const std::string& text) {
    std::vector<std::string> parts = split(text, ',');
    // Pads missing parts with empty text, which reads as 0, and drops extras: "1,2" gives (1, 2,
    // 0).
    parts.resize(3);
    return {strToFloat(parts[0]), strToFloat(parts[1]), strToFloat(parts[2])};
}

std::vector<std::string> split(const std::string& text, char separator) {
    std::vector<std::string> pieces;
    std::istringstream stream(text);
    std::string piece;
    // Inner empty pieces are kept but a trailing one is not: "a,,b" gives three pieces, "a," one
    // and empty text none.
    while (std::getline(stream, piece, separator)) {
        pieces.push_back(piece);
    }
    return pieces;
}

}  // namespace kit
