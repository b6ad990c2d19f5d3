#pragma once

#include <filesystem>
#include <string>

namespace testsupport {

// A fresh folder under the system temp folder, removed with everything in it when the object goes.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return _path; }
    // Writes `content` to the relative path, creating folders; returns the full path.
    std::filesystem::path write(const std::string& relativePath, const std::string& content) const;

private:
    std::filesystem::path _path;
};

}  // namespace testsupport
