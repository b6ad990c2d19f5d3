/*
 * Runs a command through the shell, collects what it prints and reports how it ended.
 */
#include "CommandRun.h"

#include <sys/wait.h>

#include <array>
#include <cstdio>

namespace testsupport {

CommandResult runCommand(const std::string& commandLine) {
    CommandResult run;
    FILE* pipe = popen((commandLine + " 2>&1").c_str(), "r");
    if (!pipe) return run;
    std::array<char, 4096> buffer;
    size_t read = 0;
    while ((read = fread(buffer.data(), 1, buffer.size(), pipe)) > 0) run.output.append(buffer.data(), read);
    // Comes after the read loop has reached the end of the output: closing the pipe earlier could
    // end a command that is still writing.
    int status = pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

}  // namespace testsupport
