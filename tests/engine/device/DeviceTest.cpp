/*
 * Feeds locale names to Device through environment variables and through its override, and checks
 * the language and country codes that come out. The fixture unsets the three variables before each
 * test, so the locale of the machine cannot leak in, and clears the override afterwards because it
 * is kept in static state.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/device/Device.h"

using engine::Device;

namespace {

struct LocaleEnvironment : ::testing::Test {
    void SetUp() override {
        for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) unsetenv(name);
    }
    void TearDown() override { Device::setLocaleOverride(""); }
};

}  // namespace

TEST_F(LocaleEnvironment, LocaleNamesGiveLanguageAndCountry) {
    struct Case {
        const char* locale;
        const char* language;
        const char* country;
    };
    // The encoding after the dot and the modifier after @ are dropped, letter case is normalised,
    // and the country may be digits or missing. C, POSIX, an empty name and a malformed language
    // part fall back to en and US together: "1x_ZZ" does not keep its ZZ.
    const Case cases[] = {
        {"pt_BR.UTF-8", "pt", "BR"},
        {"es_ES", "es", "ES"},
        {"en_GB.ISO-8859-1", "en", "GB"},
        {"de", "de", ""},
        {"fr_FR@euro", "fr", "FR"},
        {"sr_RS.UTF-8@latin", "sr", "RS"},
        {"PT_br", "pt", "BR"},
        {"es_419", "es", "419"},
        {"C", "en", "US"},
        {"C.UTF-8", "en", "US"},
        {"POSIX", "en", "US"},
        {"", "en", "US"},
        {"1x_ZZ", "en", "US"},
        {"x", "en", "US"},
    };
    for (const auto& c : cases) {
        setenv("LANG", c.locale, 1);
        EXPECT_EQ(Device::getCurrentLanguageCode(), c.language) << c.locale;
        EXPECT_EQ(Device::getCurrentCountryCode(), c.country) << c.locale;
    }
}

TEST_F(LocaleEnvironment, LcAllWinsOverLcMessagesWhichWinsOverLang) {
    setenv("LANG", "de_DE.UTF-8", 1);
    EXPECT_EQ(Device::getCurrentLanguageCode(), "de");
    setenv("LC_MESSAGES", "es_ES.UTF-8", 1);
    EXPECT_EQ(Device::getCurrentLanguageCode(), "es");
    setenv("LC_ALL", "pt_BR.UTF-8", 1);
    EXPECT_EQ(Device::getCurrentLanguageCode(), "pt");
    // The weaker variables are still set from the steps above, so the answer drops back one level
    // to es, not to de.
    setenv("LC_ALL", "", 1);  // set but empty counts as unset
    EXPECT_EQ(Device::getCurrentLanguageCode(), "es");
}

TEST_F(LocaleEnvironment, AnOverrideReplacesTheEnvironmentUntilCleared) {
    setenv("LANG", "de_DE.UTF-8", 1);
    // Written with a hyphen, where the environment uses an underscore; both must split the same
    // way.
    Device::setLocaleOverride("pt-BR");
    EXPECT_EQ(Device::getCurrentLanguageCode(), "pt");
    EXPECT_EQ(Device::getCurrentCountryCode(), "BR");
    Device::setLocaleOverride("");
    EXPECT_EQ(Device::getCurrentLanguageCode(), "de");
    EXPECT_EQ(Device::getCurrentCountryCode(), "DE");
}
