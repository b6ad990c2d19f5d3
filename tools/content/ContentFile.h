#pragma once

#include <optional>
#include <string>
#include <vector>

namespace content {

// A content file read whole and split into lines the way the game splits it.
struct ContentFile {
    std::string path;
    std::string bytes;
    std::vector<std::string> lines;

    // Nothing when the file cannot be read.
    static std::optional<ContentFile> read(const std::string& path);
};

}  // namespace content
