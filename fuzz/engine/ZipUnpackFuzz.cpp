// Archives are downloaded: any bytes must unpack within their bounds or be refused, never crash, never write outside
// the destination, never leave a symlink and never write more than the bound allows.
#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/assets/ZipUnpacker.h"

namespace fs = std::filesystem;

namespace {

// Small, so a bomb costs the fuzzer little: what matters is that the bound holds.
constexpr engine::ZipUnpacker::Bounds BOUNDS{256 * 1024, 64};

// Never destroyed, so the removal at exit can still read it.
const fs::path& folder() {
    static const fs::path* path = [] {
        // Memory-backed when the system has it: every input writes its entries.
        fs::path base = fs::exists("/dev/shm") ? "/dev/shm" : fs::temp_directory_path();
        std::string pattern = (base / "brivo-zip-fuzz-XXXXXX").string();
        if (!mkdtemp(pattern.data())) abort();
        std::atexit([] {
            std::error_code ignored;
            fs::remove_all(folder(), ignored);
        });
        return new fs::path(pattern);
    }();
    return *path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const fs::path destination = folder() / "out";
    const fs::path temp = folder() / "temp";
    fs::remove_all(destination);
    fs::remove_all(temp);
    fs::create_directories(destination);
    fs::create_directories(temp);
    const fs::path archive = folder() / "archive.zip";
    std::ofstream(archive, std::ios::binary)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));

    std::string error;
    engine::ZipUnpacker::unpack(archive.string(), destination.string() + "/", temp.string(), BOUNDS, error);

    uint64_t written = 0;
    for (const auto& entry : fs::recursive_directory_iterator(folder())) {
        if (entry.is_symlink()) abort();
        if (!entry.is_regular_file() || entry.path() == archive) continue;
        // Only entries under the destination, and no temp file left behind.
        const std::string path = entry.path().string();
        if (path.rfind(destination.string() + "/", 0) != 0) abort();
        written += entry.file_size();
    }
    if (written > BOUNDS.maxBytes) abort();
    return 0;
}
