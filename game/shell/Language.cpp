/*
 * Reads the list of languages with their text tables, selects one and translates marked text with
 * it. The constructor runs load(), which reads every table up front, so a later setLanguage() only
 * switches the shared pointer in pack. A selection passes through find() and select(), which also
 * stores the codes for the next start. Until a selection succeeds, pack is null and string()
 * returns an empty text for a fully marked one.
 */
#include "shell/Language.h"

#include <pugixml.hpp>

#include "content/XmlFile.h"
#include "engine/base/Log.h"
#include "engine/device/Device.h"
#include "engine/files/FileUtils.h"
#include "engine/storage/UserDefault.h"

namespace {

const char* const LANGUAGES_PATH = "lang/lang.xml";
const char* const LANGUAGE_CODE_KEY = "languageCode";
const char* const COUNTRY_CODE_KEY = "countryCode";

}  // namespace

Language::Language() {
    load();
}

void Language::load() {
    pugi::xml_document document;
    XmlFile::load(LANGUAGES_PATH, document);
    pugi::xml_node root = document.document_element();
    if (!root) {
        std::string fullPath = engine::FileUtils::getInstance()->fullPathForFilename(LANGUAGES_PATH);
        engine::log("WARNING!!! Language wasnt loaded. Cannot open laguages path [%s]",
                    (fullPath.empty() ? LANGUAGES_PATH : fullPath.c_str()));
    }
    // With no root, pugixml hands out empty nodes, so the loop adds nothing and the defaults stay
    // empty.
    pugi::xml_node list = root.child("languages");
    for (pugi::xml_node entry : list.children()) {
        if (entry.type() != pugi::node_element) continue;
        pugi::xml_attribute locale = entry.first_attribute();
        if (!locale) continue;
        std::string key = locale.name();
        if (key.size() < 2) {
            // Nothing to take a language code from.
            engine::log("language entry [%s] skipped: its locale key needs at least two letters", key.c_str());
            continue;
        }
        LanguageInfo info;
        // "ptBR" splits into "pt" and "BR", and a bare "pt" gets an empty country. The length
        // check above matters here, since substr(2, 2) throws on a shorter key.
        info.languageCode = key.substr(0, 2);
        info.countryCode = key.substr(2, 2);
        info.languageLabel = entry.attribute("languageLabel").value();
        info.countryLabel = entry.attribute("countryLabel").value();
        info.pack = loadPack(locale.value());
        languages[key] = info;
    }
    defaultLanguageCode = list.attribute("defaultLanguageCode").value();
    defaultCountryCode = list.attribute("defaultCountryCode").value();

    std::string forcedLanguageCode = list.attribute("forcedLanguageCode").value();
    std::string forcedCountryCode = list.attribute("forcedCountryCode").value();
    // A forced language wins over the stored choice and the device's. The defaults must be read
    // before this point because setLanguage() falls back on them.
    if (!forcedLanguageCode.empty()) {
        setLanguage(forcedLanguageCode, forcedCountryCode);
    } else {
        setLanguage(getLanguageCode(), getCountryCode());
    }
}

std::shared_ptr<Language::TextTable> Language::loadPack(const std::string& path) {
    auto table = std::make_shared<TextTable>();
    for (const auto& [key, value] : engine::FileUtils::getInstance()->getValueMapFromFile(path)) {
        table->emplace(key, value.asString());
    }
    return table;
}

// Tries the requested pair, then the file's default, or "en" and "US" if the file names no default
// language. If neither is listed, the earlier selection stays in place.
void Language::setLanguage(std::string languageCode, std::string countryCode) {
    const LanguageInfo* found = find(languageCode, countryCode);
    if (found == nullptr) {
        std::string fallbackLanguage = defaultLanguageCode.empty() ? "en" : defaultLanguageCode;
        std::string fallbackCountry = defaultLanguageCode.empty() ? "US" : defaultCountryCode;
        found = find(fallbackLanguage, fallbackCountry);
        if (found == nullptr) {
            // The fallback is not listed either: going on would only ask for it again.
            engine::log("no language selected: neither [%s%s] nor the fallback [%s%s] is in %s", languageCode.c_str(),
                        countryCode.c_str(), fallbackLanguage.c_str(), fallbackCountry.c_str(), LANGUAGES_PATH);
            return;
        }
    }
    select(*found);
}

// Prefers the exact key and otherwise takes the first entry met with the same two letters, so "pt"
// with "PT" can settle on "ptBR". The pointer refers into languages and is null when nothing
// matches.
const Language::LanguageInfo* Language::find(const std::string& languageCode, const std::string& countryCode) const {
    auto exact = languages.find(languageCode + countryCode);
    if (exact != languages.end()) return &exact->second;
    for (const auto& [key, info] : languages) {
        if (key.compare(0, 2, languageCode) == 0) return &info;
    }
    return nullptr;
}

void Language::select(const LanguageInfo& info) {
    pack = info.pack;
    languageCode = info.languageCode;
    countryCode = info.countryCode;
    // One record: a start after a crash must not find one language with another's country.
    engine::UserDefault* store = engine::UserDefault::getInstance();
    store->writeGroup([&] {
        store->setStringForKey(COUNTRY_CODE_KEY, countryCode);
        store->setStringForKey(LANGUAGE_CODE_KEY, languageCode);
    });
}

// Asks the current selection first, then the stored choice, then the device. During the first load
// nothing is selected yet, so one of the last two decides.
std::string Language::getLanguageCode() {
    if (!languageCode.empty()) return languageCode;
    engine::UserDefault* store = engine::UserDefault::getInstance();
    if (!store->hasKey(LANGUAGE_CODE_KEY)) return engine::Device::getCurrentLanguageCode();
    return store->getStringForKey(LANGUAGE_CODE_KEY);
}

std::string Language::getCountryCode() {
    if (!countryCode.empty()) return countryCode;
    engine::UserDefault* store = engine::UserDefault::getInstance();
    if (!store->hasKey(COUNTRY_CODE_KEY)) return engine::Device::getCurrentCountryCode();
    return store->getStringForKey(COUNTRY_CODE_KEY);
}

// Translates the first part enclosed in '#' and leaves the rest as it is: "#level# 3" becomes the
// entry for "level" followed by " 3". The recursive call gets exactly the marked part, so it ends
// in the lookup. A key missing from the table comes back with its marks, and text with fewer than
// two marks is returned unchanged.
std::string Language::string(const std::string& text) {
    std::size_t first = text.find('#');
    if (first == std::string::npos) return text;
    std::size_t second = text.find('#', first + 1);
    if (second == std::string::npos) return text;
    if (first == 0 && second == text.size() - 1) {
        if (!pack) return "";
        auto entry = pack->find(text.substr(1, text.size() - 2));
        return entry == pack->end() ? text : entry->second;
    }
    return text.substr(0, first) + string(text.substr(first, second - first + 1)) + text.substr(second + 1);
}

// Joins the full locale keys with commas, such as "enUS,ptBR"; the result is empty when no
// language was loaded.
std::string Language::getLanguagesList() {
    std::string list;
    for (const auto& entry : languages) {
        if (!list.empty()) list += ",";
        list += entry.first;
    }
    return list;
}
