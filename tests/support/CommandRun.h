#pragma once

#include <string>

namespace testsupport {

struct CommandResult {
    // -1 when the command could not be started or did not exit by itself.
    int exitCode = -1;
    // Standard output and error together, in the order written.
    std::string output;
};

// Runs a shell command line to its end.
CommandResult runCommand(const std::string& commandLine);

}  // namespace testsupport
