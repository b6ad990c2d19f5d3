/*
 * Checks toModifiedUtf8, which turns UTF-8 into the modified UTF-8 that JNI strings use, and
 * utf16ToUtf8, which turns UTF-16 into plain UTF-8. Each runs over a table of inputs, and
 * malformed input has to yield U+FFFD in place of a failure. A row's description is printed when
 * that row fails.
 */
#include <gtest/gtest.h>

#include "bridge/JavaText.h"

namespace {

struct TextCase {
    const char* description;
    std::string input;
    std::string expected;
};

const std::string replacement = "\xEF\xBF\xBD";

}  // namespace

TEST(JavaText, ConvertsUtf8ToModifiedUtf8AndReplacesEachIllFormedPart) {
    // U+1F600 less 0x10000 is 0xF600, which gives the surrogates D83D and DE00, each written as
    // three bytes. A cut-off but well-started sequence such as E2 82 becomes one replacement,
    // while E0 80 AF becomes three because 80 cannot follow E0. Literals are split before b, which
    // would otherwise be read as part of the hex escape.
    const TextCase cases[] = {
        {"ascii", "abc", "abc"},
        {"two-byte letters", "Ol\xC3\xA1", "Ol\xC3\xA1"},
        {"three-byte sign", "\xE2\x82\xAC", "\xE2\x82\xAC"},
        {"character beyond the BMP as two surrogates", "\xF0\x9F\x98\x80", "\xED\xA0\xBD\xED\xB8\x80"},
        {"highest code point", "\xF4\x8F\xBF\xBF", "\xED\xAF\xBF\xED\xBF\xBF"},
        {"NUL as two bytes", std::string("a\0b", 3),
         "a\xC0\x80"
         "b"},
        {"stray byte", "\xFF", replacement},
        {"lone continuation",
         "a\x80"
         "b",
         "a" + replacement + "b"},
        {"truncated at the end", "\xC3", replacement},
        {"truncated before ascii", "\xE2\x82x", replacement + "x"},
        {"truncated four-byte form", "\xF0\x9F\x98!", replacement + "!"},
        {"overlong NUL", "\xC0\x80", replacement + replacement},
        {"overlong three-byte form", "\xE0\x80\xAF", replacement + replacement + replacement},
        {"encoded surrogate", "\xED\xA0\x80", replacement + replacement + replacement},
        {"past U+10FFFF", "\xF4\x90\x80\x80", replacement + replacement + replacement + replacement},
    };
    for (const TextCase& textCase : cases) {
        EXPECT_EQ(toModifiedUtf8(textCase.input), textCase.expected) << textCase.description;
    }
}

TEST(JavaText, ConvertsUtf16ToUtf8AndReplacesUnpairedSurrogates) {
    struct Utf16Case {
        const char* description;
        std::u16string input;
        std::string expected;
    };
    // A high surrogate pairs only with the unit directly after it, so of D83D D83D DE00 the first
    // is replaced and the other two form U+1F600.
    const Utf16Case cases[] = {
        {"ascii", u"abc", "abc"},
        {"two-byte letters", u"Ol\u00E1", "Ol\xC3\xA1"},
        {"surrogate pair", u"\xD83D\xDE00", "\xF0\x9F\x98\x80"},
        {"NUL kept", std::u16string(u"a\0b", 3), std::string("a\0b", 3)},
        {"high surrogate at the end", u"x\xD83D", "x" + replacement},
        {"high surrogate before a letter", u"\xD83Dx", replacement + "x"},
        {"lone low surrogate", u"\xDE00y", replacement + "y"},
        {"two high surrogates then a low one", u"\xD83D\xD83D\xDE00", replacement + "\xF0\x9F\x98\x80"},
    };
    for (const Utf16Case& textCase : cases) {
        // The length goes along with the pointer, so a NUL inside the text does not end it.
        EXPECT_EQ(utf16ToUtf8(textCase.input.data(), textCase.input.size()), textCase.expected) << textCase.description;
    }
}
