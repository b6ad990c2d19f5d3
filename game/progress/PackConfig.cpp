/*
 * Fills the configuration fields from the current pack's XML file by matching each element's name
 * against tables of field pointers. Elements directly under the root supply the question count and
 * the colours; those under the "android" child supply the advertising units. The session's current
 * pack has to be set first, because the file path is built from it.
 */
#include "progress/PackConfig.h"

#include <pugixml.hpp>

#include "content/XmlFile.h"
#include "kit/Conversions.h"
#include "progress/Session.h"

namespace {

// Pairs an XML name with the member it fills, so a new text setting needs just a field and a table
// row.
struct TextSetting {
    const char* name;
    std::string PackConfig::*field;
};

const TextSetting COLOURS[] = {
    {"bgColor_levels_1", &PackConfig::bgColor_levels_1},
    {"bgColor_levels_2", &PackConfig::bgColor_levels_2},
    {"bgColor_play_1", &PackConfig::bgColor_play_1},
    {"bgColor_play_2", &PackConfig::bgColor_play_2},
};

const TextSetting ADVERTISING_UNITS[] = {
    {"mopubBanner", &PackConfig::mopubBanner},
    {"mopubInterstitial", &PackConfig::mopubInterstitial},
    {"mopubBannerTablet", &PackConfig::mopubBannerTablet},
    {"mopubInterstitialTablet", &PackConfig::mopubInterstitialTablet},
};

// Sets the field the element names, if it is one of `settings`; true when it was.
template <std::size_t N>
bool apply(PackConfig& config, const TextSetting (&settings)[N], const std::string& name, const std::string& value) {
    for (const TextSetting& setting : settings) {
        if (name == setting.name) {
            config.*setting.field = value;
            return true;
        }
    }
    return false;
}

}  // namespace

void PackConfig::loadWithCurrentPack() {
    pugi::xml_document document;
    // Leaves before any field is touched when the file cannot be loaded, so the earlier values
    // stay.
    if (!XmlFile::load("packs/" + Session::getInstance()->currentPack + "/config.xml", document)) return;
    pugi::xml_node root = document.document_element();

    for (pugi::xml_node element : root.children()) {
        std::string name = element.attribute("name").value();
        std::string value = element.attribute("value").value();
        if (name == "levelsCount") {
            levelsCount = kit::strToInt(value);
        } else {
            // The "android" element passes through here too; having no matching name, it changes
            // nothing. When a name occurs twice, the later value wins.
            apply(*this, COLOURS, name, value);
        }
    }
    for (pugi::xml_node element : root.child("android").children()) {
        apply(*this, ADVERTISING_UNITS, element.attribute("name").value(), element.attribute("value").value());
    }
}
