#include <gtest/gtest.h>

#include "engine/text/Utf8.h"

TEST(Utf8, WellFormedTextRoundTrips) {
    struct Case {
        std::string utf8;
        std::u32string utf32;
    };
    const Case cases[] = {
        {"", U""},
        {"CASA", U"CASA"},
        {"CORA\xC3\x87"
         "AO",
         U"CORA\u00C7AO"},
        {"CAF\xC3\x89", U"CAF\u00C9"},
        {"\xE2\x82\xAC", U"\u20AC"},
        {"\xF0\x9F\x98\x80", U"\U0001F600"},
    };
    for (const auto& c : cases) {
        std::u32string decoded;
        EXPECT_TRUE(engine::utf8ToUtf32(c.utf8, decoded)) << c.utf8;
        EXPECT_EQ(decoded, c.utf32) << c.utf8;
        std::string encoded;
        EXPECT_TRUE(engine::utf32ToUtf8(c.utf32, encoded)) << c.utf8;
        EXPECT_EQ(encoded, c.utf8);
    }
}

TEST(Utf8, MalformedBytesAreSkippedAndReported) {
    struct Case {
        std::string utf8;
        std::u32string kept;
    };
    const Case cases[] = {
        {"CAF\xE9", U"CAF"},  // a Latin-1 byte on its own
        {"A\xC3", U"A"},      // sequence cut short at the end
        {"\xC0\xAF"
         "B",
         U"B"},  // overlong slash
        {"\xED\xA0\x80"
         "C",
         U"C"},  // encoded surrogate
        {"\x80\xBF"
         "D",
         U"D"},  // stray continuation bytes
        {"\xE2\x28\xA1"
         "E",
         U"(E"},  // broken three-byte sequence keeps its ASCII byte
        {"\xF4\x90\x80\x80"
         "F",
         U"F"},  // above U+10FFFF
        {"\xF0\x9F\x98"
         "G",
         U"G"},  // four-byte sequence cut short before more text
        {"\xFF\xFE"
         "H",
         U"H"},  // bytes that never start a sequence
    };
    for (const auto& c : cases) {
        std::u32string decoded;
        EXPECT_FALSE(engine::utf8ToUtf32(c.utf8, decoded)) << c.utf8;
        EXPECT_EQ(decoded, c.kept) << c.utf8;
    }
}

TEST(Utf8, UnencodableCodePointsAreSkipped) {
    std::string encoded;
    EXPECT_FALSE(engine::utf32ToUtf8(std::u32string{U'A', char32_t(0xD800), char32_t(0x110000), U'B'}, encoded));
    EXPECT_EQ(encoded, "AB");
}
