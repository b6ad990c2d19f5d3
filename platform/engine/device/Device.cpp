/*
 * Answers language and country queries by parsing a locale name afresh each time, so a changed
 * override shows at once. A non-empty override wins over the environment, and both pass through
 * the same parser and its en and US fallback.
 */
#include "engine/device/Device.h"

#include <cctype>
#include <cstdlib>
#include <utility>

namespace engine {

namespace {

std::string& localeOverride() {
    static std::string name;
    return name;
}

std::string environmentLocale() {
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        // A variable set to an empty string counts as unset, so the next one is tried.
        if (value && *value) return value;
    }
    return "";
}

bool allLetters(const std::string& text) {
    for (char c : text) {
        if (!std::isalpha(static_cast<unsigned char>(c))) return false;
    }
    return true;
}

bool allLettersOrDigits(const std::string& text) {
    for (char c : text) {
        if (!std::isalnum(static_cast<unsigned char>(c))) return false;
    }
    return true;
}

// language, country
std::pair<std::string, std::string> parse(const std::string& localeName) {
    // Cuts encoding and modifier first: "pt_BR.UTF-8" becomes "pt_BR", then "pt" and "BR".
    std::string name = localeName.substr(0, localeName.find_first_of(".@"));
    std::size_t separator = name.find_first_of("_-");
    std::string language = name.substr(0, separator);
    std::string country = separator == std::string::npos ? "" : name.substr(separator + 1);
    // "C", "POSIX" and "" fail on length. "zh-Hans-CN" fails too, as its country part "Hans-CN"
    // holds a dash; "de" passes with an empty country.
    if (language.size() < 2 || language.size() > 3 || !allLetters(language) || !allLettersOrDigits(country)) {
        return {"en", "US"};
    }
    for (char& c : language) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (char& c : country) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return {language, country};
}

std::pair<std::string, std::string> current() {
    return parse(localeOverride().empty() ? environmentLocale() : localeOverride());
}

}  // namespace

std::string Device::getCurrentLanguageCode() {
    return current().first;
}

std::string Device::getCurrentCountryCode() {
    return current().second;
}

void Device::setLocaleOverride(const std::string& localeName) {
    localeOverride() = localeName;
}

}  // namespace engine
