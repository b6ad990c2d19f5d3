#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace testsupport {

// One entry of an archive a test makes: a folder when the name ends with '/'.
struct ZipEntry {
    std::string name;
    std::string content;
    bool symlink = false;
};

// `count` empty files "many/0", "many/1", ...: an archive of many entries.
std::vector<ZipEntry> manyEntries(std::size_t count);

// The bytes of a zip archive holding `entries` in that order, deflated.
std::string zipBytes(const std::vector<ZipEntry>& entries);

}  // namespace testsupport
