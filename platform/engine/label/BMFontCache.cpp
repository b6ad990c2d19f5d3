/*
 * Loads bitmap-font descriptions on demand and shares them through one lazily created cache. load
 * resolves the name to a full path, looks that up, and reads and parses the text on a miss.
 * Failures are logged but not stored, so a later call tries again.
 */
#include "engine/label/BMFontCache.h"

#include "engine/base/Log.h"
#include "engine/files/FileUtils.h"
#include "engine/label/BMFontConfiguration.h"

namespace engine {

namespace {

std::unique_ptr<BMFontCache>& instanceSlot() {
    static std::unique_ptr<BMFontCache> instance;
    return instance;
}

}  // namespace

BMFontCache& BMFontCache::getInstance() {
    auto& slot = instanceSlot();
    // Also builds a fresh, empty cache after destroyInstance; references taken before that call
    // are dead.
    if (!slot) slot = std::make_unique<BMFontCache>();
    return *slot;
}

void BMFontCache::destroyInstance() {
    instanceSlot().reset();
}

std::shared_ptr<const BMFontConfiguration> BMFontCache::load(const std::string& fntFile, std::string& fullPath) {
    fullPath = FileUtils::getInstance()->fullPathForFilename(fntFile);
    if (fullPath.empty()) {
        log("cannot load bitmap font [%s]: file not found", fntFile.c_str());
        return nullptr;
    }
    auto cached = _fonts.find(fullPath);
    if (cached != _fonts.end()) return cached->second;
    // Read by its name: with an asset folder given as a relative path the full path is relative too.
    auto text = FileUtils::getInstance()->readFile(fntFile);
    // This text is reported when readFile returns nothing, since parse then does not run to
    // replace it.
    std::string error = "file not readable";
    std::optional<BMFontConfiguration> parsed;
    if (text) parsed = BMFontConfiguration::parse(*text, error);
    if (!parsed) {
        log("cannot load bitmap font [%s]: %s", fntFile.c_str(), error.c_str());
        return nullptr;
    }
    auto font = std::make_shared<const BMFontConfiguration>(std::move(*parsed));
    _fonts.emplace(fullPath, font);
    // The caller shares ownership, so the font outlives a purge or the destruction of the cache.
    return font;
}

}  // namespace engine
