#include "content/FileBytes.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <system_error>

#include "engine/files/FileIo.h"

namespace content {

std::optional<std::string> FileBytes::read(const std::string& path) {
    if (path == "-") return std::string(std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>());
    // One read into a buffer of the file's size: a stream read would grow its buffer to twice the file.
    int error = 0;
    return engine::readWholeFile(path, error);
}

bool FileBytes::write(const std::string& path, const std::string& bytes) {
    if (path == "-") {
        std::cout.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        std::cout.flush();
        return static_cast<bool>(std::cout);
    }
    // Written aside and renamed over the target, so a failed write never leaves half a file.
    const std::string aside = path + ".partial";
    std::ofstream file(aside, std::ios::binary | std::ios::trunc);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    file.close();
    std::error_code code;
    if (file) std::filesystem::rename(aside, path, code);
    if (!file || code) {
        std::filesystem::remove(aside, code);
        return false;
    }
    return true;
}

}  // namespace content
