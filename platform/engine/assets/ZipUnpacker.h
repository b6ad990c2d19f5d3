#pragma once

#include <string>

namespace engine {

// Unpacks a downloaded zip archive into a folder. Entry names are outside input: each is confined to the
// folder like a manifest path, symlink entries are refused, and all entries are checked before any is written.
class ZipUnpacker {
public:
    // Files go through temp files in `tempFolder` and are not flushed one by one; false with `error` set when the
    // archive is unreadable, refused (then nothing of it is written) or an entry cannot be read.
    static bool unpack(const std::string& archivePath, const std::string& destination, const std::string& tempFolder,
                       std::string& error);
};

}  // namespace engine
