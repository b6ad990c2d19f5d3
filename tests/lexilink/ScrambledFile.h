#pragma once

#include <string>
#include <vector>

namespace testsupport {

// The bytes of a file whose lines are scrambled with `Scrambler` (one of the two EncryptDecrypt classes).
template <class Scrambler>
std::string scrambledFile(const std::vector<std::string>& plainLines, const std::string& lineEnd = "\n") {
    std::string file;
    for (const std::string& line : plainLines) {
        std::vector<char> buffer(line.begin(), line.end());
        buffer.push_back('\0');
        Scrambler::encrypt(buffer.data());
        file.append(buffer.data(), line.size());
        file += lineEnd;
    }
    return file;
}

}  // namespace testsupport
