#pragma once

#include <sys/types.h>

#include <cstddef>
#include <optional>
#include <string>

namespace engine {

// Whole-file read and whole-buffer write on plain descriptors, keeping errno for the caller's log line.

// The file's bytes, or nullopt with `error` set to the errno of the failure.
std::optional<std::string> readWholeFile(const std::string& path, int& error);
// The bytes of a regular file named on a command line or in a setting; a folder, a device, a pipe or a file
// that cannot be read gives nullopt and `reason` says which, so it is never taken for an empty file.
std::optional<std::string> readRegularFile(const std::string& path, std::string& reason);
// Writes every byte, retrying short writes and interruptions; false with errno set on failure.
bool writeAll(int fd, const std::string& data);
bool writeAll(int fd, const void* data, std::size_t size);
// The same at a file offset, leaving the descriptor's own position alone.
bool writeAllAt(int fd, const std::string& data, off_t offset);
// Flushes a folder's entries (renames, new files) to the disk; "" is the current folder.
void syncFolder(const std::string& folder);

}  // namespace engine
