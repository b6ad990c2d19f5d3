/*
 * Selects a language and publishes the codes read back from Language, so a fallback shows in the
 * macros too; "en" with "US" gives "enUS".
 */
#include "shell/GameLanguage.h"

#include "kit/Macros.h"
#include "shell/Language.h"

void GameLanguage::setLanguage(const std::string& languageCode, const std::string& countryCode) {
    Language* language = Language::getInstance();
    language->setLanguage(languageCode, countryCode);
    std::string chosenLanguage = language->getLanguageCode();
    kit::Macros::set("languageCode", chosenLanguage);
    kit::Macros::set("locationCode", chosenLanguage + language->getCountryCode());
}
