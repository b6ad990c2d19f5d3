#pragma once

#include <optional>
#include <string>

namespace engine {

// The shipped assets where they are no folder on disk: the application package on the phone. Names are relative
// to the asset root ("lang/lang.xml"). Any thread may call it.
class AssetSource {
public:
    virtual ~AssetSource() = default;

    virtual bool isFile(const std::string& name) const = 0;
    // The whole file; nullopt when it is missing or cannot be read.
    virtual std::optional<std::string> read(const std::string& name) const = 0;
};

}  // namespace engine
