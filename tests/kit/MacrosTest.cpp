/*
 * Checks how ##name## in a text is replaced by the value set for that name, including names inside
 * values, and how expansion ends when values refer to themselves or multiply. The values sit
 * behind static calls and are shared by the tests, so a case sets the names it relies on before it
 * parses.
 */
#include <gtest/gtest.h>

#include "LogCapture.h"
#include "kit/Macros.h"

using kit::Macros;

namespace {

struct Expansion {
    const char* text;
    const char* expected;
    // Names the case in test listings.
    friend void PrintTo(const Expansion& c, std::ostream* out) { *out << '"' << c.text << '"'; }
};

class MacrosExpansion : public ::testing::TestWithParam<Expansion> {
protected:
    void SetUp() override {
        Macros::set("languageCode", "pt");
        // A value that holds a macro itself: ##locationCode## becomes ##languageCode##BR and then
        // ptBR.
        Macros::set("locationCode", "##languageCode##BR");
        Macros::set("info-main", "3 / 50");
        Macros::set("empty", "");
    }
};

TEST_P(MacrosExpansion, ReplacesKnownNamesAndKeepsTheRest) {
    EXPECT_EQ(Macros::parse(GetParam().text), GetParam().expected);
}

// The later rows cover stray signs. In "## ##languageCode##" the first pair opens no known name,
// and the second must still be free to open languageCode. With three signs in front, the first one
// stays as text. An unclosed name and an empty one are left alone.
INSTANTIATE_TEST_SUITE_P(
    Texts, MacrosExpansion,
    ::testing::Values(Expansion{"homes/##languageCode##/screen.xml", "homes/pt/screen.xml"},
                      Expansion{"##locationCode##", "ptBR"}, Expansion{"##info-main##!", "3 / 50!"},
                      Expansion{"##languageCode####languageCode##", "ptpt"}, Expansion{"a##empty##b", "ab"},
                      Expansion{"##unknown## stays", "##unknown## stays"}, Expansion{"no macros", "no macros"},
                      Expansion{"## ##languageCode##", "## pt"}, Expansion{"###languageCode##", "#pt"},
                      Expansion{"##languageCode", "##languageCode"}, Expansion{"####", "####"}, Expansion{"", ""}));

}  // namespace

TEST(Macros, SetReplacesTheEarlierValue) {
    Macros::set("languageCode", "en");
    Macros::set("languageCode", "es");
    EXPECT_EQ(Macros::parse("##languageCode##"), "es");
}

TEST(Macros, ValuesAreExpandedWhenParsedNotWhenSet) {
    Macros::set("outer", "[##inner##]");
    // The inner name has no value yet, so it stays in the text. Since the stored value of outer
    // keeps the macro, setting inner later changes the result.
    EXPECT_EQ(Macros::parse("##outer##"), "[##inner##]");
    Macros::set("inner", "x");
    EXPECT_EQ(Macros::parse("##outer##"), "[x]");
}

TEST(Macros, ASelfReferenceStopsAndLogsOncePerText) {
    testsupport::LogCapture log;
    // Each round puts one more "a" in front of the same macro, while ping and pong turn into each
    // other without growing.
    Macros::set("loop", "a##loop##");
    Macros::set("ping", "##pong##");
    Macros::set("pong", "##ping##");

    std::string looped = Macros::parse("##loop## and ##ping##");

    EXPECT_EQ(looped.substr(0, 3), "aaa");
    EXPECT_NE(looped.find("##loop##"), std::string::npos);
    EXPECT_NE(looped.find("##p"), std::string::npos);
    // Two endless macros in one text still give a single log line.
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_TRUE(log.contains("##loop##"));
}

TEST(Macros, MacrosThatMultiplyEachOtherStopGrowing) {
    testsupport::LogCapture log;
    for (const char* name : {"a", "b", "c"}) {
        std::string next = std::string(1, static_cast<char>(name[0] + 1));
        std::string value;
        // Each value is ten copies of the next letter's macro, so full expansion would give 10 *
        // 10 * 10 * 1000 = 1,000,000 characters.
        for (int i = 0; i < 10; ++i) value += "##" + next + "##";
        Macros::set(name, value);
    }
    Macros::set("d", std::string(1000, 'x'));

    std::string expanded = Macros::parse("##a##");

    // Expansion should come close to the limit of 65536 bytes before it stops, not give up at the
    // start.
    EXPECT_GT(expanded.size(), 60000u);
    EXPECT_LE(expanded.size(), 2u * 64 * 1024);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_TRUE(log.contains("would make the text longer than 65536 bytes; left unexpanded"));
}

TEST(Macros, AMacroUsedTwiceInItsOwnValueEndsAndLogsOnce) {
    testsupport::LogCapture log;
    // The number of macros doubles with each round, 2, 4, 8 and so on, so a limit on depth alone
    // could still allow a huge text.
    Macros::set("twice", "ab##twice####twice##");
    std::string expanded = Macros::parse("##twice##");
    EXPECT_LE(expanded.size(), 2u * 64 * 1024);
    EXPECT_EQ(log.lines.size(), 1u);
}
