#pragma once

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace testsupport {

// The whole file as bytes; empty when it cannot be read.
inline std::string fileBytes(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::stringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

// The header and records of a user-defaults store, without the zeroed room the file keeps after them.
inline std::string storeRecords(const std::filesystem::path& path) {
    std::string bytes = fileBytes(path);
    bytes.resize(bytes.find_last_not_of('\0') + 1);
    return bytes;
}

}  // namespace testsupport
