#pragma once

#include <cstdlib>
#include <filesystem>

namespace testsupport {

// The folder where a test leaves files to look at after it: `builtIn` (a place in the build folder), or a folder
// of that name under $BRIVO_TEST_OUTPUT when set, so another run of the same cases at the same time writes elsewhere.
inline std::filesystem::path testOutput(const std::filesystem::path& builtIn) {
    const char* root = std::getenv("BRIVO_TEST_OUTPUT");
    if (root == nullptr || *root == '\0') return builtIn;
    return std::filesystem::path(root) / builtIn.filename();
}

}  // namespace testsupport
