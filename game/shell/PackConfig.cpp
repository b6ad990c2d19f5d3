/*
 * Fills the pack settings from the config.xml of the pack the session names as current, so that
 * pack must be chosen before the call. Level count and colours come from the root's children, the
 * mopub values from those of its "android" element.
 */
#include "shell/PackConfig.h"

#include <pugixml.hpp>

#include "kit/Conversions.h"
#include "progress/Session.h"
#include "shell/XmlFile.h"

void PackConfig::loadWithCurrentPack() {
    pugi::xml_document document;
    // When the file does not load, the fields keep what they held before; so does a field whose
    // setting the file leaves out.
    if (!XmlFile::load("packs/" + Session::getInstance()->currentPack + "/config.xml", document)) return;
    pugi::xml_node root = document.document_element();

    for (pugi::xml_node setting : root.children()) {
        std::string name = setting.attribute("name").value();
        std::string value = setting.attribute("value").value();
        if (name == "levelsCount") {
            levelsCount = kit::strToInt(value);
        } else if (name == "bgColor_levels_1") {
            bgColor_levels_1 = value;
        } else if (name == "bgColor_levels_2") {
            bgColor_levels_2 = value;
        } else if (name == "bgColor_play_1") {
            bgColor_play_1 = value;
        } else if (name == "bgColor_play_2") {
            bgColor_play_2 = value;
        }
    }
    // Without an "android" element, child() gives a null node whose children are an empty range,
    // so the loop does nothing.
    for (pugi::xml_node setting : root.child("android").children()) {
        std::string name = setting.attribute("name").value();
        std::string value = setting.attribute("value").value();
        if (name == "mopubBanner") {
            mopubBanner = value;
        } else if (name == "mopubInterstitial") {
            mopubInterstitial = value;
        } else if (name == "mopubBannerTablet") {
            mopubBannerTablet = value;
        } else if (name == "mopubInterstitialTablet") {
            mopubInterstitialTablet = value;
        }
    }
}
