#pragma once

#include <string>
#include <vector>

namespace testsupport {

// One entry of an archive a test makes: a folder when the name ends with '/'.
struct ZipEntry {
    std::string name;
    std::string content;
    bool symlink = false;
};

// The bytes of a zip archive holding `entries` in that order, deflated.
std::string zipBytes(const std::vector<ZipEntry>& entries);

}  // namespace testsupport
