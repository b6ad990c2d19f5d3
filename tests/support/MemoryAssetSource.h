#pragma once

#include <map>
#include <mutex>
#include <optional>
#include <string>

#include "engine/files/AssetSource.h"

namespace testsupport {

// Packaged assets held in memory, standing in for the phone's application package; counts the reads it served.
class MemoryAssetSource : public engine::AssetSource {
public:
    explicit MemoryAssetSource(std::map<std::string, std::string> files) : _files(std::move(files)) {}

    bool isFile(const std::string& name) const override { return _files.count(name) > 0; }
    std::optional<std::string> read(const std::string& name) const override {
        auto found = _files.find(name);
        if (found == _files.end()) return std::nullopt;
        std::lock_guard<std::mutex> lock(_mutex);
        ++_reads;
        return found->second;
    }
    int reads() const {
        std::lock_guard<std::mutex> lock(_mutex);
        return _reads;
    }

private:
    std::map<std::string, std::string> _files;
    mutable std::mutex _mutex;
    mutable int _reads = 0;
};

}  // namespace testsupport
