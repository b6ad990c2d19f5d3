/*
 * Scrambles and restores text in place by adding a constant to each byte modulo 256.
 */
#include "content/ByteShift.h"

namespace {
std::string shift(char* buffer, std::size_t bound, unsigned char delta) {
    for (std::size_t i = 0; i < bound && buffer[i] != 0; ++i) {
        buffer[i] = static_cast<char>(static_cast<unsigned char>(buffer[i]) + delta);
    }
    return buffer;
}
}  // namespace

std::string ByteShift::encrypt(char* buffer, std::size_t bound) {
    return shift(buffer, bound, OFFSET);
}

std::string ByteShift::decrypt(char* buffer, std::size_t bound) {
    // Adding 247 undoes adding 9: 65 becomes 74, and 74 + 247 = 321 wraps to 65.
    return shift(buffer, bound, static_cast<unsigned char>(256 - OFFSET));
}
