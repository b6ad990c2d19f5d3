#pragma once

#include <memory>
#include <string>

namespace engine {

class BMFontConfiguration;
class Texture2D;

// A bitmap font found and loaded once, description and atlas, so a screen that makes many labels of one font
// searches the files once rather than for every label. Holds its atlas.
class BMFont {
public:
    // Looks the .fnt file and its atlas up now; a font that is not loaded (one log line) when either is
    // missing or malformed.
    static BMFont load(const std::string& fntFile);

    BMFont() = default;
    BMFont(const BMFont& other);
    BMFont& operator=(const BMFont& other);
    ~BMFont();

    bool isLoaded() const { return _configuration != nullptr && _atlas != nullptr; }
    // The name it was loaded by, found or not.
    const std::string& getFile() const { return _fntFile; }
    const std::shared_ptr<const BMFontConfiguration>& getConfiguration() const { return _configuration; }
    Texture2D* getAtlas() const { return _atlas; }

private:
    std::string _fntFile;
    std::shared_ptr<const BMFontConfiguration> _configuration;
    Texture2D* _atlas = nullptr;
};

}  // namespace engine
