/*
 * Loads a bitmap font's description, then its atlas, and counts references to that atlas by hand.
 * Both parts are stored after both lookups succeed, so a failed load carries just the name. Copies
 * share the description, and each adds an atlas reference that its destructor gives back.
 */
#include "engine/label/BMFont.h"

#include "engine/base/Log.h"
#include "engine/label/BMFontCache.h"
#include "engine/label/BMFontConfiguration.h"
#include "engine/renderer/Texture2D.h"
#include "engine/textures/TextureCache.h"

namespace engine {

namespace {

std::string folderOf(const std::string& path) {
    // The slash is kept so the atlas name can be appended directly: "fonts/a.fnt" gives "fonts/",
    // a bare "a.fnt" gives "".
    std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

}  // namespace

BMFont BMFont::load(const std::string& fntFile) {
    BMFont font;
    font._fntFile = fntFile;
    std::string fullPath;
    std::shared_ptr<const BMFontConfiguration> configuration = BMFontCache::getInstance().load(fntFile, fullPath);
    if (!configuration) return font;
    const std::string atlasFile = folderOf(fntFile) + configuration->getAtlasFile();
    Texture2D* atlas = TextureCache::getInstance().addImage(atlasFile);
    if (atlas == nullptr) {
        log("cannot load bitmap font [%s]: no atlas [%s]", fntFile.c_str(), atlasFile.c_str());
        return font;
    }
    atlas->retain();
    font._atlas = atlas;
    font._configuration = std::move(configuration);
    return font;
}

BMFont::BMFont(const BMFont& other)
    : _fntFile(other._fntFile), _configuration(other._configuration), _atlas(other._atlas) {
    if (_atlas) _atlas->retain();
}

BMFont& BMFont::operator=(const BMFont& other) {
    if (this == &other) return *this;
    // Retain comes before release because two fonts may share one atlas, whose count could
    // otherwise reach zero in between.
    if (other._atlas) other._atlas->retain();
    if (_atlas) _atlas->release();
    _fntFile = other._fntFile;
    _configuration = other._configuration;
    _atlas = other._atlas;
    return *this;
}

BMFont::~BMFont() {
    if (_atlas) _atlas->release();
}

}  // namespace engine
