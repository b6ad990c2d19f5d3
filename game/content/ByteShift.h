#pragma once

#include <cstddef>
#include <string>

// The byte-shift line scrambler shared by the word files and the quiz's values files; only the bound differs.
class ByteShift {
public:
    // Added to every scrambled byte, modulo 256. The shift was picked so that no byte of Latin-1 letters or of
    // UTF-8 text scrambles into a line end, a dropped byte or a zero: only 0x01, 0x03, 0x04, 0x06 and 0xF7
    // (Latin-1 division sign, never in UTF-8) cannot be stored.
    static constexpr unsigned char OFFSET = 9;

    // Shift the bytes of the zero-terminated buffer in place, stopping at the first zero byte or after `bound`
    // bytes; returns the buffer as a zero-terminated text.
    static std::string encrypt(char* buffer, std::size_t bound);
    static std::string decrypt(char* buffer, std::size_t bound);
};
