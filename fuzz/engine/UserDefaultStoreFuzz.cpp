// A store file damaged in any way must load what its whole records hold, never crash, hang or invent values.
#include <stdlib.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/base/Log.h"
#include "engine/storage/StoreJournal.h"

namespace {

// Never destroyed, so the removal at exit can still read it.
const std::string& folder() {
    static const std::string* path = [] {
        // Memory-backed when the system has it: every load flushes the store, and the fuzzer makes millions.
        std::filesystem::path base =
            std::filesystem::exists("/dev/shm") ? "/dev/shm" : std::filesystem::temp_directory_path();
        std::string pattern = (base / "brivo-store-fuzz-XXXXXX").string();
        if (!mkdtemp(pattern.data())) abort();
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(folder(), ignored);
        });
        engine::setLogSink([](const std::string&) {});
        return new std::string(pattern);
    }();
    return *path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::filesystem::remove_all(folder());
    std::filesystem::create_directories(folder());
    std::string path = folder() + "/UserDefault.store";
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    engine::StoreJournal journal(path);
    engine::StoredValues values = journal.open();
    // Every record takes more than one byte, so more values than bytes means records were invented.
    if (values.size() > size) abort();
    return 0;
}
