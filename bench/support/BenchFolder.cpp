/*
 * Makes a uniquely named folder with mkdtemp, which fills in the X's of the pattern in place; on
 * failure _path stays empty and the destructor removes nothing.
 */
#include "support/BenchFolder.h"

#include <stdlib.h>

#include <cstdlib>
#include <filesystem>

namespace benchsupport {

BenchFolder::BenchFolder() {
    const char* base = std::getenv("BRIVO_BENCH_DIR");
    std::string root = base && *base ? base : std::filesystem::temp_directory_path().string();
    std::string pattern = root + "/brivo-bench-XXXXXX";
    if (mkdtemp(pattern.data())) _path = pattern;
}

BenchFolder::~BenchFolder() {
    std::error_code ignored;
    if (!_path.empty()) std::filesystem::remove_all(_path, ignored);
}

}  // namespace benchsupport
