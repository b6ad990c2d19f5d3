// Manifests and version files are downloaded: any bytes must give a manifest or an error, never a crash, and a
// manifest that was read must read back the same after being written.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/assets/Manifest.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string error;
    auto manifest = engine::Manifest::parse(std::string(reinterpret_cast<const char*>(data), size), error);
    if (!manifest) return 0;
    auto again = engine::Manifest::parse(manifest->toJson(), error);
    if (!again || again->getVersion() != manifest->getVersion() || again->getAssets() != manifest->getAssets()) {
        std::abort();
    }
    (void)engine::Manifest::compareVersions(manifest->getVersion(), "1.0.0");
    return 0;
}
