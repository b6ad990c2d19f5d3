#pragma once

#include <string>

// The game's language switch, used at launch and by the home screen's language buttons.
class GameLanguage {
public:
    // Selects the language and publishes the one actually chosen as "languageCode" and "locationCode".
    static void setLanguage(const std::string& languageCode, const std::string& countryCode);
};
