#pragma once

#include <string>

namespace engine {

// The device's language and country, read from the POSIX locale (LC_ALL, then LC_MESSAGES, then LANG).
// "pt_BR.UTF-8" gives pt and BR; "C", "POSIX", an unset or unreadable locale give en and US; a locale
// without a country ("de") gives an empty country.
class Device {
public:
    // Lower-case language code, normally two letters.
    static std::string getCurrentLanguageCode();
    // Upper-case country code; may be empty.
    static std::string getCurrentCountryCode();
    // Uses this locale name ("es_ES", "pt-BR") instead of the environment; "" returns to the environment.
    static void setLocaleOverride(const std::string& localeName);
};

}  // namespace engine
