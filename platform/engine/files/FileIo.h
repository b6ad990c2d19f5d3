#pragma once

#include <optional>
#include <string>

namespace engine {

// Whole-file read and whole-buffer write on plain descriptors, keeping errno for the caller's log line.

// The file's bytes, or nullopt with `error` set to the errno of the failure.
std::optional<std::string> readWholeFile(const std::string& path, int& error);
// Writes every byte, retrying short writes and interruptions; false with errno set on failure.
bool writeAll(int fd, const std::string& data);

}  // namespace engine
