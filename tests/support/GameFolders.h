#pragma once

#include <filesystem>
#include <string>

#include "TempDir.h"

namespace testsupport {

// A fresh asset root and writable path, handed to the engine's file lookup and user defaults before first use.
class GameFolders {
public:
    GameFolders();

    const std::filesystem::path& assets() const { return _assets; }
    const std::filesystem::path& writable() const { return _writable; }
    // Writes a file under the asset root; returns its full path.
    std::filesystem::path writeAsset(const std::string& relativePath, const std::string& content) const;

private:
    TempDir _dir;
    std::filesystem::path _assets;
    std::filesystem::path _writable;
};

}  // namespace testsupport
