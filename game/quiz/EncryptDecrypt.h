#pragma once

#include <cstddef>
#include <string>

// Scrambler of the quiz's values files: the challenge's byte shift over at most the first 999 bytes of a line.
class EncryptDecrypt {
public:
    static constexpr std::size_t BOUND = 999;

    // Both change the zero-terminated buffer in place and return it as a text.
    static std::string encrypt(char* buffer);
    static std::string decrypt(char* buffer);
};
