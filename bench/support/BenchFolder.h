#pragma once

#include <string>

namespace benchsupport {

// A fresh folder under $BRIVO_BENCH_DIR (default: the system temp folder), removed with its content when the
// object goes, so that a store and its SQLite anchor write to the same disk.
class BenchFolder {
public:
    BenchFolder();
    ~BenchFolder();
    BenchFolder(const BenchFolder&) = delete;
    BenchFolder& operator=(const BenchFolder&) = delete;

    // Empty when the folder could not be made.
    const std::string& path() const { return _path; }

private:
    std::string _path;
};

}  // namespace benchsupport
