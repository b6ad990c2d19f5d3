#pragma once

#include <map>
#include <memory>
#include <string>

namespace engine {

class BMFontConfiguration;

// Parsed bitmap-font descriptions by full path, so many labels of one font read it once.
class BMFontCache {
public:
    static BMFontCache& getInstance();
    static void destroyInstance();

    // The parsed description of the .fnt file, or null with one log line when it is missing or malformed.
    // `fullPath` receives where the file was found (empty when not found).
    std::shared_ptr<const BMFontConfiguration> load(const std::string& fntFile, std::string& fullPath);
    void purge() { _fonts.clear(); }

private:
    std::map<std::string, std::shared_ptr<const BMFontConfiguration>> _fonts;
};

}  // namespace engine
