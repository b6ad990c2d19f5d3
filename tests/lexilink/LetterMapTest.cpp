/*
 * Checks how getLetterMapOnIndex turns one letter of a word into a pair of strings: first a plain
 * folded letter, then the capital to show. The letter is judged by its low byte. A table lists the
 * high bytes that have a mapping, and a second test runs over the remaining high bytes, so
 * together they cover 0x80 to 0xFF.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lexilink/LetterMap.h"

using lexiLink::Words::getLetterMapOnIndex;

namespace {
// Wraps the byte in a word of one letter, so a test can ask for a byte directly.
std::pair<std::string, std::string> mapOfByte(int byte) {
    return getLetterMapOnIndex(std::u32string(1, static_cast<char32_t>(byte)), 0);
}

// The bytes in one entry share a result. The shown letter comes before the folded one here, while
// the mapped pair has them the other way round.
struct MappedLetters {
    std::vector<int> bytes;
    const char* shown;
    const char* folded;
};

// From 0xC0 upwards, capital and small letter lie 0x20 apart, as in 0xC9 and 0xE9. Four entries
// carry an extra byte below 0xC0.
const std::vector<MappedLetters> LISTED = {
    {{0x81, 0xC5, 0xE5}, "Å", "A"}, {{0xC0, 0xE0}, "À", "A"},       {{0xC1, 0xE1}, "Á", "A"},
    {{0xC2, 0xE2}, "Â", "A"},       {{0xC3, 0xE3}, "Ã", "A"},       {{0xC4, 0xE4}, "Ä", "A"},
    {{0xAE, 0xC6, 0xE6}, "Æ", "A"}, {{0xC7, 0xE7}, "Ç", "C"},       {{0xC8, 0xE8}, "È", "E"},
    {{0xC9, 0xE9}, "É", "E"},       {{0xCA, 0xEA}, "Ê", "E"},       {{0xCB, 0xEB}, "Ë", "E"},
    {{0xCC, 0xEC}, "Ì", "I"},       {{0xCD, 0xED}, "Í", "I"},       {{0xCE, 0xEE}, "Î", "I"},
    {{0xCF, 0xEF}, "Ï", "I"},       {{0xD0, 0xF0}, "Ð", "D"},       {{0xD1, 0xF1}, "Ñ", "N"},
    {{0xD2, 0xF2}, "Ò", "O"},       {{0xD3, 0xF3}, "Ó", "O"},       {{0xD4, 0xF4}, "Ô", "O"},
    {{0xD5, 0xF5}, "Õ", "O"},       {{0xD6, 0xF6}, "Ö", "O"},       {{0xAF, 0xD8, 0xF8}, "Ø", "O"},
    {{0xD7, 0xF7}, "×", "X"},       {{0xD9, 0xF9}, "Ù", "U"},       {{0xDA, 0xFA}, "Ú", "U"},
    {{0xDB, 0xFB}, "Û", "U"},       {{0x86, 0xDC, 0xFC}, "Ü", "U"}, {{0xDD, 0xFD}, "Ý", "Y"},
    {{0xDE, 0xFE}, "Þ", "P"},       {{0xDF, 0xFF}, "ß", "B"},
};
}  // namespace

TEST(LetterMap, ListedHighBytesMapToTheirShownCapitalAndFoldedLetter) {
    for (const MappedLetters& letters : LISTED) {
        for (const int byte : letters.bytes) {
            SCOPED_TRACE(testing::Message() << "byte 0x" << std::hex << byte);
            EXPECT_EQ(mapOfByte(byte), std::make_pair(std::string(letters.folded), std::string(letters.shown)));
        }
    }
}

// The raw byte is a string of length one, unlike the shown letters in the table, which take
// several bytes in UTF-8.
TEST(LetterMap, UnlistedHighBytesStayOneRawByte) {
    for (int byte = 0x80; byte < 0x100; ++byte) {
        bool listed = false;
        for (const MappedLetters& letters : LISTED) {
            for (const int listedByte : letters.bytes) listed = listed || listedByte == byte;
        }
        // The table covers 0xC0 to 0xFF in full, so what is left to test lies between 0x80 and
        // 0xBF.
        if (listed) continue;
        SCOPED_TRACE(testing::Message() << "byte 0x" << std::hex << byte);
        const std::string raw(1, static_cast<char>(byte));
        EXPECT_EQ(mapOfByte(byte), std::make_pair(raw, raw));
    }
}

// '`' and '{' are the neighbours of 'a' and 'z' in ASCII, so they would change if the range of
// small letters were one too wide at either end.
TEST(LetterMap, AsciiIsUppercasedAndOtherwiseKept) {
    struct Case {
        char32_t letter;
        const char* both;
    };
    for (const Case& c : {Case{U'a', "A"}, Case{U'z', "Z"}, Case{U'Q', "Q"}, Case{U'7', "7"}, Case{U'-', "-"},
                          Case{U'{', "{"}, Case{U'`', "`"}}) {
        SCOPED_TRACE(c.both);
        EXPECT_EQ(getLetterMapOnIndex(std::u32string(1, c.letter), 0),
                  std::make_pair(std::string(c.both), std::string(c.both)));
    }
}

TEST(LetterMap, OnlyTheLowByteCountsSoSignExtendedBytesAndCodePointsAgree) {
    // The signed char holds -23, which becomes 0xFFFFFFE9 as a char32_t. Its low byte is still
    // 0xE9.
    const auto signExtended = static_cast<char32_t>(static_cast<signed char>(static_cast<char>(0xE9)));
    EXPECT_EQ(getLetterMapOnIndex(std::u32string(1, signExtended), 0).second, "É");
    EXPECT_EQ(getLetterMapOnIndex(U"\u00E9", 0).second, "É");
    EXPECT_EQ(getLetterMapOnIndex(U"\u00C9", 0).second, "É");
    // U+0141 has the low byte 0x41, which is the ASCII code of "A".
    EXPECT_EQ(getLetterMapOnIndex(U"\u0141", 0).second, "A");
}

TEST(LetterMap, TakesTheLetterAtTheIndex) {
    EXPECT_EQ(getLetterMapOnIndex(U"caf\u00E9", 3).second, "É");
    EXPECT_EQ(getLetterMapOnIndex(U"caf\u00E9", 0).second, "C");
}

// Index 4 is the first one past the end of "CASA". An empty word has no valid index, so even 0
// gives two empty strings.
TEST(LetterMap, AnIndexOutsideTheWordGivesEmptyStrings) {
    for (const int index : {-1, 4, 100}) {
        EXPECT_EQ(getLetterMapOnIndex(U"CASA", index), std::make_pair(std::string(), std::string()));
    }
    EXPECT_EQ(getLetterMapOnIndex(U"", 0), std::make_pair(std::string(), std::string()));
}
