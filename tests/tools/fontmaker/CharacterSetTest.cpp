/*
 * Checks how lists of characters are built from UTF-8 text, from a named set and by merging two
 * lists. Each list is expected in rising order without repeats, and failure is an empty optional.
 */
#include <gtest/gtest.h>

#include "fontmaker/CharacterSet.h"

using tools::CharacterSet;

namespace {

struct Decoding {
    const char* utf8;
    std::vector<char32_t> expected;  // empty: the text is broken
};

class CharacterSetDecoding : public ::testing::TestWithParam<Decoding> {};

// One body serves good and broken texts: an empty expected list selects the branch for rejection.
TEST_P(CharacterSetDecoding, ReadsEveryCharacterOnceOrRejectsBrokenText) {
    std::string error;
    std::optional<std::vector<char32_t>> set = CharacterSet::fromUtf8(GetParam().utf8, error);
    if (GetParam().expected.empty()) {
        EXPECT_FALSE(set);
        EXPECT_NE(error.find("broken UTF-8"), std::string::npos);
    } else {
        ASSERT_TRUE(set) << error;
        EXPECT_EQ(*set, GetParam().expected);
    }
}

// "BAB" gives A, B: sorted, with the repeat dropped. Line breaks are left out. The rejected texts
// are a sequence cut short, a lone continuation byte, an overlong form, a surrogate and a lead
// byte followed by a plain character.
INSTANTIATE_TEST_SUITE_P(Texts, CharacterSetDecoding,
                         ::testing::Values(Decoding{"BAB", {U'A', U'B'}}, Decoding{"\xC3\x89\xC3\xA7", {0xC9, 0xE7}},
                                           Decoding{"a\nb\r\n", {U'a', U'b'}}, Decoding{"\xE2\x82\xAC", {0x20AC}},
                                           Decoding{"\xF0\x9F\x98\x80", {0x1F600}}, Decoding{"\xC3", {}},
                                           Decoding{"\x80", {}}, Decoding{"\xC0\xAF", {}}, Decoding{"\xED\xA0\x80", {}},
                                           Decoding{"\xC3\x28", {}}));

}  // namespace

TEST(CharacterSet, Latin1HoldsAsciiCapitalsAndAccents) {
    std::optional<std::vector<char32_t>> set = CharacterSet::named("latin1");
    ASSERT_TRUE(set);
    // 95 characters from space to tilde, plus 96 from 0xA0 to 0xFF.
    EXPECT_EQ(set->size(), 95u + 96u);
    for (char32_t code : {U' ', U'Z', U'~', char32_t(0xC0), char32_t(0xC9), char32_t(0xD1), char32_t(0xFF)}) {
        EXPECT_NE(std::find(set->begin(), set->end(), code), set->end()) << static_cast<unsigned>(code);
    }
}

TEST(CharacterSet, UnknownNameGivesNothing) {
    EXPECT_FALSE(CharacterSet::named("klingon"));
}

TEST(CharacterSet, MergeKeepsOneOfEachInOrder) {
    EXPECT_EQ(CharacterSet::merge({U'c', U'a'}, {U'b', U'a'}), (std::vector<char32_t>{U'a', U'b', U'c'}));
}
