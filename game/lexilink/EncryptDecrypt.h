#pragma once

#include <cstddef>
#include <string>

namespace lexiLink {

// Scrambler of the challenge's words files: the shared byte shift over at most the first 33 bytes of a line.
class EncryptDecrypt {
public:
    static constexpr std::size_t BOUND = 33;

    // Both change the zero-terminated buffer in place and return it as a text.
    static std::string encrypt(char* buffer);
    static std::string decrypt(char* buffer);
};

}  // namespace lexiLink
