#pragma once

#include <map>
#include <memory>
#include <string>

#include "kit/Singlton.h"

// The supported languages from "lang/lang.xml", the current one, and the texts of scene files written "#key#".
class Language : public kit::Singlton<Language> {
public:
    using TextTable = std::map<std::string, std::string>;

    struct LanguageInfo {
        std::shared_ptr<TextTable> pack;
        std::string languageCode = "en";
        std::string languageLabel = "English";
        std::string countryCode = "US";
        std::string countryLabel = "USA";
    };

    std::string defaultLanguageCode;
    std::string defaultCountryCode;
    // Both empty until a language is selected.
    std::string languageCode;
    std::string countryCode;
    // By locale key ("ptBR": language pt, country BR).
    std::map<std::string, LanguageInfo> languages;
    // Text table of the current language; null until a language is selected.
    std::shared_ptr<TextTable> pack;

    // Loads the list and every text table and selects the starting language.
    Language();

    void load();
    // A missing or unreadable table is empty.
    std::shared_ptr<TextTable> loadPack(const std::string& path);
    // The exact locale, else the first listed locale of the language, else the list's default language
    // (en with US when the list names none). When even that is not listed the selection stays as it was.
    void setLanguage(std::string languageCode, std::string countryCode);
    // The current code, else the one chosen on an earlier start, else the device's.
    std::string getLanguageCode();
    std::string getCountryCode();
    // Resolves the first "#key#" of `text`; a key missing from the table stays marked, so it shows on screen.
    std::string string(const std::string& text);
    // Locale keys in order, joined with ",".
    std::string getLanguagesList();

private:
    // The entry for the exact locale, else the first one of the language; null when there is none.
    const LanguageInfo* find(const std::string& languageCode, const std::string& countryCode) const;
    void select(const LanguageInfo& info);
};
