#pragma once

#include <string>

#include "engine/assets/Manifest.h"

namespace engine {

// How an update tells whether a file of the version in place is still the one its manifest names, without
// reading every file: the modification time recorded when the file was installed vouches for it while the file
// keeps that time and its size; anything else is read and hashed.
class InstalledFile {
public:
    // "seconds.nanoseconds" of the file's modification time; "" when it is no regular file.
    static std::string stampOf(const std::string& path);
    // The file has the entry's size and either still carries `stamp`, the one recorded at its install (then it is
    // not read), or, read, the entry's SHA-256.
    static bool isIntact(const std::string& path, const Manifest::Asset& asset, const std::string& stamp);
};

}  // namespace engine
