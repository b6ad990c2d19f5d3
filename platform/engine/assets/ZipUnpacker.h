#pragma once

#include <cstdint>
#include <string>

namespace engine {

// Unpacks a downloaded zip archive into a folder. Entry names are outside input: each is confined to the
// folder like a manifest path, symlink entries are refused, and all entries are checked before any is written.
// What an archive unpacks is bounded, so a small archive cannot fill the disk (a zip bomb).
class ZipUnpacker {
public:
    struct Bounds {
        // Of all entries together, counted as they are written (declared sizes are checked first, never trusted).
        uint64_t maxBytes = 0;
        uint64_t maxEntries = 0;
    };

    static constexpr uint64_t BYTES_PER_ARCHIVE_BYTE = 100;
    static constexpr uint64_t MIN_BYTES = 1 << 20;
    static constexpr uint64_t MAX_BYTES = 512ull << 20;
    static constexpr uint64_t MAX_ENTRIES = 4096;

    // The bounds of an archive the manifest declares at `archiveBytes`: BYTES_PER_ARCHIVE_BYTE times that, at
    // least MIN_BYTES and at most MAX_BYTES, and MAX_ENTRIES entries.
    static Bounds boundsFor(uint64_t archiveBytes);

    // Files go through temp files in `tempFolder` and are not flushed one by one; false with `error` set when the
    // archive is unreadable, refused (then nothing of it is written), passes `bounds` (the unpacking stops there) or
    // an entry cannot be read or written. What was written before a failure stays for the caller to remove.
    static bool unpack(const std::string& archivePath, const std::string& destination, const std::string& tempFolder,
                       const Bounds& bounds, std::string& error);
};

}  // namespace engine
