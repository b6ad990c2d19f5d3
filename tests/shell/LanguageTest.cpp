/*
 * Exercises Language on small lists and tables written to temporary folders. Constructing a
 * Language reads lang/lang.xml and selects a locale: a forced language comes before the stored
 * choice, which comes before the list's default, and on a first start the device locale is tried.
 * A successful selection is written to the user defaults, where the next start finds it. Files,
 * stored values and the log capture therefore have to be set up before the object is constructed.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>

#include "FileBytes.h"
#include "GameFolders.h"
#include "LogCapture.h"
#include "engine/device/Device.h"
#include "engine/storage/UserDefault.h"
#include "shell/Language.h"

namespace {

// Fetches the instance on each call instead of keeping a pointer, because one test destroys the
// instance and reads the file again through a new one.
engine::UserDefault* store() {
    return engine::UserDefault::getInstance();
}

// The value of "loading" tells the tables apart, so a resolved text reveals which file was used;
// "play" is the same in each.
std::string table(const std::string& loading) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><plist version=\"1.0\"><dict>"
           "<key>loading</key><string>" +
           loading + "</string><key>play</key><string>Play</string></dict></plist>";
}

class LanguageTest : public ::testing::Test {
protected:
    void SetUp() override {
        folders.writeAsset("lang/enUS.plist", table("Loading"));
        folders.writeAsset("lang/esES.plist", table("Cargando"));
        folders.writeAsset("lang/ptBR.plist", table("Carregando"));
    }

    // `attributes` go on "languages"; `entries` are its children.
    void writeList(const std::string& attributes, const std::string& entries) {
        folders.writeAsset("lang/lang.xml",
                           "<config><languages " + attributes + ">" + entries + "</languages></config>");
    }

    // The file order is pt, en, es, which differs from the sorted order, so a test can tell
    // whether a result depends on the position in the file.
    void writeStandardList(const std::string& attributes) {
        writeList(attributes,
                  "<language ptBR=\"lang/ptBR.plist\" languageLabel=\"Português\" countryLabel=\"Brasil\"/>"
                  "<language enUS=\"lang/enUS.plist\" languageLabel=\"English\" countryLabel=\"USA\"/>"
                  "<language esES=\"lang/esES.plist\" languageLabel=\"Español\" countryLabel=\"España\"/>");
    }

    // Counts lines that contain the text, not occurrences; a line with the text twice counts once.
    static std::size_t countLines(const testsupport::LogCapture& log, const std::string& text) {
        return std::count_if(log.lines.begin(), log.lines.end(),
                             [&](const std::string& line) { return line.find(text) != std::string::npos; });
    }

    testsupport::GameFolders folders;
};

}  // namespace

// An input text and the result expected from Language::string().
struct TextCase {
    const char* text;
    const char* expected;
    // Names the case in test listings.
    friend void PrintTo(const TextCase& c, std::ostream* out) { *out << c.text; }
};

class LanguageStringTest : public LanguageTest, public ::testing::WithParamInterface<TextCase> {};

// Just the first marked key is looked at. In "a #loading# b #play# c" the second key stays
// although the table has it, and in "#missing# then #loading#" the unknown first key ends the
// work, so "loading" stays marked too.
TEST_P(LanguageStringTest, ResolvesTheFirstMarkedKeyOnly) {
    writeStandardList("forcedLanguageCode=\"pt\" forcedCountryCode=\"BR\"");
    Language language;
    EXPECT_EQ(language.string(GetParam().text), GetParam().expected);
}

// The cases without a usable key must come back unchanged: a lone mark as in "50 #", an unclosed
// "#loading", and "##", whose marks enclose no key.
INSTANTIATE_TEST_SUITE_P(Texts, LanguageStringTest,
                         ::testing::Values(TextCase{"#loading#", "Carregando"}, TextCase{"#missing#", "#missing#"},
                                           TextCase{"a #loading# b #play# c", "a Carregando b #play# c"},
                                           TextCase{"#missing# then #loading#", "#missing# then #loading#"},
                                           TextCase{"50 #", "50 #"}, TextCase{"#loading", "#loading"},
                                           TextCase{"plain text", "plain text"}, TextCase{"", ""}, TextCase{"##", "##"},
                                           TextCase{"x##y", "x##y"}));

// With no selected table a marked key becomes empty, so "[#loading#]" gives "[]". This differs
// from a selected table that lacks the key, where the marks stay in the text.
TEST_F(LanguageTest, AMarkedKeyIsEmptyBeforeAnyLanguageIsSelected) {
    Language language;
    EXPECT_EQ(language.pack, nullptr);
    EXPECT_EQ(language.string("#loading#"), "");
    EXPECT_EQ(language.string("[#loading#]"), "[]");
    EXPECT_EQ(language.string("no marks"), "no marks");
}

TEST_F(LanguageTest, ListsEveryLanguageWithItsCodesLabelsAndTable) {
    writeStandardList("");
    Language language;
    // The names come out sorted by key, not in the file's order, which starts with ptBR.
    EXPECT_EQ(language.getLanguagesList(), "enUS,esES,ptBR");
    const Language::LanguageInfo& portuguese = language.languages.at("ptBR");
    EXPECT_EQ(portuguese.languageCode, "pt");
    EXPECT_EQ(portuguese.countryCode, "BR");
    EXPECT_EQ(portuguese.languageLabel, "Português");
    EXPECT_EQ(portuguese.countryLabel, "Brasil");
    // Must be fatal, since the next line dereferences the table.
    ASSERT_NE(portuguese.pack, nullptr);
    EXPECT_EQ(portuguese.pack->at("loading"), "Carregando");
}

TEST_F(LanguageTest, TheListIsEmptyWithoutLanguages) {
    writeList("", "");
    EXPECT_EQ(Language().getLanguagesList(), "");
}

TEST_F(LanguageTest, AMissingListIsLoggedWithItsPath) {
    testsupport::LogCapture log;
    Language language;
    EXPECT_EQ(countLines(log, "WARNING!!! Language wasnt loaded. Cannot open laguages path ["), 1u);
    // The warning appears once but the path is expected in two lines, so a line other than the
    // warning names it as well.
    EXPECT_EQ(countLines(log, "lang/lang.xml]"), 2u);
    EXPECT_TRUE(language.languages.empty());
}

TEST_F(LanguageTest, AListThatIsNoXmlIsLoggedWithItsFullPath) {
    // writeAsset() returns the path of the written file, which is the full path that the warning
    // has to show.
    const std::string fullPath = folders.writeAsset("lang/lang.xml", "languages: en, pt").string();
    testsupport::LogCapture log;
    Language language;
    EXPECT_EQ(countLines(log, "WARNING!!! Language wasnt loaded. Cannot open laguages path [" + fullPath + "]"), 1u);
    EXPECT_TRUE(language.languages.empty());
}

TEST_F(LanguageTest, AskingForAMissingCountryTakesTheFirstLocaleOfTheLanguage) {
    // English is forced so that the later call is a real change. ptPT stands before ptBR in the
    // file, yet BR is expected: "first" means first in key order, and "ptBR" sorts before "ptPT".
    writeList("forcedLanguageCode=\"en\" forcedCountryCode=\"US\"",
              "<l enUS=\"lang/enUS.plist\"/><l ptPT=\"lang/ptBR.plist\"/><l ptBR=\"lang/ptBR.plist\"/>");
    Language language;
    language.setLanguage("pt", "AO");
    EXPECT_EQ(language.languageCode, "pt");
    EXPECT_EQ(language.countryCode, "BR");
    EXPECT_EQ(store()->getStringForKey("languageCode", ""), "pt");
    // The country that was found is stored, not the requested AO, so the stored pair names a
    // listed locale.
    EXPECT_EQ(store()->getStringForKey("countryCode", ""), "BR");
}

TEST_F(LanguageTest, PortugalFallsBackToBrazilWhenOnlyBrazilIsListed) {
    writeStandardList("forcedLanguageCode=\"en\"");
    Language language;
    // ptPT is not in the list, so the search goes on by language alone and ends at ptBR.
    language.setLanguage("pt", "PT");
    EXPECT_EQ(language.languageCode, "pt");
    EXPECT_EQ(language.countryCode, "BR");
    EXPECT_EQ(language.getCountryCode(), "BR");
    EXPECT_EQ(store()->getStringForKey("countryCode", ""), "BR");
    EXPECT_EQ(language.string("#loading#"), "Carregando");
}

// Attributes for the list's default, and the locale expected as language and country joined, such
// as "es" and "ES" to "esES".
struct FallbackCase {
    const char* description;
    const char* listAttributes;
    const char* expected;
    // Names the case in test listings.
    friend void PrintTo(const FallbackCase& c, std::ostream* out) { *out << c.description; }
};

class LanguageFallbackTest : public LanguageTest, public ::testing::WithParamInterface<FallbackCase> {};

// The forced frFR is never listed, so the default decides. A full default gives esES; a default of
// "pt" alone is completed to ptBR by the language search; with no default the choice is enUS.
TEST_P(LanguageFallbackTest, AnUnlistedLanguageFallsBackToTheDefault) {
    const FallbackCase& c = GetParam();
    writeStandardList(std::string("forcedLanguageCode=\"fr\" forcedCountryCode=\"FR\" ") + c.listAttributes);
    Language language;
    EXPECT_EQ(language.languageCode + language.countryCode, c.expected) << c.description;
    // The fallback is stored, not the forced fr and FR.
    EXPECT_EQ(store()->getStringForKey("languageCode", "") + store()->getStringForKey("countryCode", ""), c.expected)
        << c.description;
}

INSTANTIATE_TEST_SUITE_P(
    Lists, LanguageFallbackTest,
    ::testing::Values(FallbackCase{"list default", "defaultLanguageCode=\"es\" defaultCountryCode=\"ES\"", "esES"},
                      FallbackCase{"default language without country", "defaultLanguageCode=\"pt\"", "ptBR"},
                      FallbackCase{"no default", "", "enUS"}));

// A device locale and the list's default attributes, with the joined locale expected from them.
struct FirstStartCase {
    const char* deviceLocale;
    const char* listAttributes;
    const char* expected;
    // Names the case in test listings.
    friend void PrintTo(const FirstStartCase& c, std::ostream* out) { *out << c.deviceLocale; }
};

class LanguageFirstStartTest : public LanguageTest, public ::testing::WithParamInterface<FirstStartCase> {
protected:
    // The override is static state that outlives the fixture, so it is replaced after each case to
    // keep it from reaching later tests.
    void TearDown() override { engine::Device::setLocaleOverride(""); }
};

// Nothing is forced or stored here, so the device locale gets its turn.
TEST_P(LanguageFirstStartTest, TakesTheDeviceLanguageAndStoresWhatItSelected) {
    const FirstStartCase& c = GetParam();
    engine::Device::setLocaleOverride(c.deviceLocale);
    writeStandardList(c.listAttributes);
    Language language;
    EXPECT_EQ(language.languageCode + language.countryCode, c.expected) << c.deviceLocale;
    EXPECT_EQ(store()->getStringForKey("languageCode") + store()->getStringForKey("countryCode"), c.expected)
        << c.deviceLocale;
}

// A match on the language beats the default: es_MX takes esES even though the list's default is
// en. The default counts for fr_FR, whose language is not listed, and "de" without a default ends
// at enUS.
INSTANTIATE_TEST_SUITE_P(
    Devices, LanguageFirstStartTest,
    ::testing::Values(FirstStartCase{"es_ES.UTF-8", "", "esES"}, FirstStartCase{"pt_PT.UTF-8", "", "ptBR"},
                      FirstStartCase{"es_MX", "defaultLanguageCode=\"en\"", "esES"},
                      FirstStartCase{"fr_FR", "defaultLanguageCode=\"es\" defaultCountryCode=\"ES\"", "esES"},
                      FirstStartCase{"de", "", "enUS"}));

// List attributes under which neither the forced language nor the fallback can be found.
struct UnsettledCase {
    const char* description;
    const char* listAttributes;
    // Names the case in test listings.
    friend void PrintTo(const UnsettledCase& c, std::ostream* out) { *out << c.description; }
};

class LanguageUnsettledTest : public LanguageTest, public ::testing::WithParamInterface<UnsettledCase> {};

TEST_P(LanguageUnsettledTest, AFallbackThatIsNotListedSelectsNothingAndSaysSoOnce) {
    const UnsettledCase& c = GetParam();
    // The list has no English entry, so the last fallback misses as well.
    writeList(std::string("forcedLanguageCode=\"fr\" forcedCountryCode=\"FR\" ") + c.listAttributes,
              "<language ptBR=\"lang/ptBR.plist\"/><language esES=\"lang/esES.plist\"/>");
    testsupport::LogCapture log;
    Language language;
    EXPECT_EQ(language.pack, nullptr) << c.description;
    EXPECT_EQ(language.languageCode, "") << c.description;
    EXPECT_EQ(language.countryCode, "") << c.description;
    // The marker as fallback value tells a key that was never written from one that holds an empty
    // text.
    EXPECT_EQ(store()->getStringForKey("languageCode", "(absent)"), "(absent)") << c.description;
    // More than one lookup fails on the way, but the message must come once.
    EXPECT_EQ(countLines(log, "no language selected"), 1u) << c.description;
    EXPECT_EQ(language.string("#loading#"), "") << c.description;
}

INSTANTIATE_TEST_SUITE_P(Lists, LanguageUnsettledTest,
                         ::testing::Values(UnsettledCase{"no default and no en", ""},
                                           UnsettledCase{"default not listed", "defaultLanguageCode=\"de\""}));

TEST_F(LanguageTest, NoListAtAllSelectsNothing) {
    // The capture must exist before the Language, as the message is logged during construction.
    testsupport::LogCapture log;
    Language language;
    EXPECT_EQ(language.pack, nullptr);
    EXPECT_EQ(countLines(log, "no language selected"), 1u);
}

TEST_F(LanguageTest, AnUnlistedLanguageLaterKeepsTheCurrentOne) {
    // The forced language has no country, and the search by language still finds ptBR.
    writeList("forcedLanguageCode=\"pt\"", "<language ptBR=\"lang/ptBR.plist\"/>");
    Language language;
    // fr is not listed and the list offers no other way out, so the call leaves the codes and the
    // table as they were.
    language.setLanguage("fr", "FR");
    EXPECT_EQ(language.languageCode, "pt");
    EXPECT_EQ(language.string("#loading#"), "Carregando");
}

TEST_F(LanguageTest, AForcedLanguageOverridesTheStoredChoice) {
    // The stored choice is a valid, listed locale, so the forced attribute has to win by priority
    // and not because the stored one failed. It also overwrites the stored pair.
    store()->setStringForKey("languageCode", "es");
    store()->setStringForKey("countryCode", "ES");
    writeStandardList("forcedLanguageCode=\"pt\" forcedCountryCode=\"BR\"");
    Language language;
    EXPECT_EQ(language.getLanguageCode(), "pt");
    EXPECT_EQ(store()->getStringForKey("languageCode", ""), "pt");
    EXPECT_EQ(store()->getStringForKey("countryCode", ""), "BR");
}

TEST_F(LanguageTest, TheStoredChoiceIsTakenOnTheNextStart) {
    writeStandardList("defaultLanguageCode=\"en\" defaultCountryCode=\"US\"");
    // Stored before the Language exists, which stands for the earlier start that made the choice;
    // the list's default en must lose to it.
    store()->setStringForKey("languageCode", "es");
    store()->setStringForKey("countryCode", "ES");
    Language language;
    EXPECT_EQ(language.languageCode, "es");
    EXPECT_EQ(language.string("#loading#"), "Cargando");
}

// A crash while a new choice is written: cut short anywhere, the next start finds the old pair whole.
TEST_F(LanguageTest, AChoiceCutShortOnDiskKeepsTheOldLanguageWithItsCountry) {
    writeStandardList("defaultLanguageCode=\"en\" defaultCountryCode=\"US\"");
    Language language;
    language.setLanguage("pt", "BR");
    const std::filesystem::path file = folders.writable() / engine::UserDefault::FILE_NAME;
    // The length of the records while pt and BR are the latest choice. It serves as the offset at
    // which the next choice begins.
    const std::size_t before = testsupport::storeRecords(file).size();
    language.setLanguage("es", "ES");
    const std::string whole = testsupport::storeRecords(file);
    const std::size_t after = whole.size();
    // Without growth there would be no new part to cut, and the loop below would prove nothing.
    ASSERT_GT(after, before);
    // Drops the instance so that the next store() call reads the file again instead of answering
    // from memory.
    engine::UserDefault::destroyInstance();

    // The cuts fall one byte into the new part, in its middle and one byte before its end. With
    // lengths of 100 and 140 they would be 101, 120 and 139. Every one must give back both old
    // values, never a new language with an old country.
    for (std::size_t cut : {before + 1, (before + after) / 2, after - 1}) {
        std::ofstream(file, std::ios::binary | std::ios::trunc) << whole.substr(0, cut);
        EXPECT_EQ(store()->getStringForKey("languageCode", ""), "pt") << cut;
        EXPECT_EQ(store()->getStringForKey("countryCode", ""), "BR") << cut;
        // Also needed within the loop, as the next round rewrites the file and must have it read
        // afresh.
        engine::UserDefault::destroyInstance();
    }
}

// An attribute name from a list entry, whether it is accepted, and the two codes cut from it.
struct LocaleKeyCase {
    const char* key;
    bool listed;
    const char* languageCode;
    const char* countryCode;
    // Names the case in test listings.
    friend void PrintTo(const LocaleKeyCase& c, std::ostream* out) { *out << c.key; }
};

class LanguageLocaleKeyTest : public LanguageTest, public ::testing::WithParamInterface<LocaleKeyCase> {};

TEST_P(LanguageLocaleKeyTest, SplitsTheKeyIntoLanguageAndCountry) {
    const LocaleKeyCase& c = GetParam();
    writeList("", std::string("<language ") + c.key + "=\"lang/enUS.plist\"/>");
    Language language;
    auto entry = language.languages.find(c.key);
    ASSERT_EQ(entry != language.languages.end(), c.listed) << c.key;
    // For a skipped key the iterator is end() and must not be dereferenced.
    if (!c.listed) return;
    EXPECT_EQ(entry->second.languageCode, c.languageCode);
    EXPECT_EQ(entry->second.countryCode, c.countryCode);
}

// The first two characters are the language and up to two more are the country: "ptB" gives "B",
// and "ptBRx" gives "BR" while the entry keeps its full key. A single character is too short to be
// listed.
INSTANTIATE_TEST_SUITE_P(Keys, LanguageLocaleKeyTest,
                         ::testing::Values(LocaleKeyCase{"e", false, "", ""}, LocaleKeyCase{"pt", true, "pt", ""},
                                           LocaleKeyCase{"ptB", true, "pt", "B"},
                                           LocaleKeyCase{"ptBR", true, "pt", "BR"},
                                           LocaleKeyCase{"ptBRx", true, "pt", "BR"}));

TEST_F(LanguageTest, AShortKeyIsSkippedAndTheOthersStay) {
    // The entry with no attributes at all has no key to read; neither it nor the short one may
    // stop the reading of esES.
    writeList("", "<language e=\"lang/enUS.plist\"/><language/><language esES=\"lang/esES.plist\"/>");
    testsupport::LogCapture log;
    Language language;
    EXPECT_EQ(language.getLanguagesList(), "esES");
    EXPECT_EQ(countLines(log, "language entry [e] skipped"), 1u);
}

TEST_F(LanguageTest, ALaterEntryReplacesAnEarlierOneWithTheSameKey) {
    // The first entry points at the English table, so "Cargando" shows that the second replaced
    // it. The tag names differ and play no part.
    writeList("forcedLanguageCode=\"es\"", "<a esES=\"lang/enUS.plist\"/><b esES=\"lang/esES.plist\"/>");
    EXPECT_EQ(Language().string("#loading#"), "Cargando");
}

TEST_F(LanguageTest, ALanguageWithoutItsTableShowsEveryKeyMarked) {
    // deDE.plist is not written by the fixture. The language is still selected with a table that
    // is present but lacks the key, so the marks stay; with a null table the result would be
    // empty.
    writeList("forcedLanguageCode=\"de\"", "<language deDE=\"lang/deDE.plist\"/>");
    Language language;
    ASSERT_NE(language.pack, nullptr);
    EXPECT_EQ(language.string("#loading#"), "#loading#");
}
