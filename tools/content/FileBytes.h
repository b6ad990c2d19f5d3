#pragma once

#include <optional>
#include <string>

namespace content {

// Whole files as bytes; "-" is standard input or output.
class FileBytes {
public:
    static std::optional<std::string> read(const std::string& path);
    static bool write(const std::string& path, const std::string& bytes);
};

}  // namespace content
