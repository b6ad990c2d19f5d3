/*
 * Checks how an answer's text is split into characters, reduced to the letters a player types, and
 * compared with what was typed. Splitting works on whole UTF-8 sequences, so a cedilla counts as
 * one character although it takes two bytes. An answer may hold the mark * in place of a cedilla;
 * the mark becomes Ç as key text, and Ç becomes * again when texts are compared.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "quiz/AnswerText.h"

TEST(AnswerText, SeparatorsAreSpaceApostropheHyphenAndFullStop) {
    for (const char* separator : {" ", "'", "-", "."}) EXPECT_TRUE(AnswerText::isSeparator(separator)) << separator;
    // The mark * must not count as a separator, because it stands for a letter that has to be
    // typed. The empty string is no separator either.
    for (const char* other : {"A", "*", "&", "0", "_", ",", "", "Ç"}) {
        EXPECT_FALSE(AnswerText::isSeparator(other)) << other;
    }
}

TEST(AnswerText, SplitsWholeUtf8SequencesAndLeavesStrayBytesAlone) {
    struct Case {
        const char* name;
        std::string text;
        std::vector<std::string> characters;
    };
    // A lead byte joins the next byte only if that is a continuation byte, so C3 followed by A
    // gives two entries and no byte is dropped. That literal is written in two pieces because A is
    // a hex digit and would otherwise become part of the escape.
    const std::vector<Case> cases = {
        {"capitals and separators", "D'AR C", {"D", "'", "A", "R", " ", "C"}},
        {"two-byte letter", "CORAÇAO", {"C", "O", "R", "A", "Ç", "A", "O"}},
        {"three-byte sign", "€1", {"€", "1"}},
        {"lead byte without its continuation",
         "\xC3"
         "A",
         {"\xC3", "A"}},
        {"lead byte at the end", "A\xC3", {"A", "\xC3"}},
        {"lone continuation byte", "\x87", {"\x87"}},
        {"empty", "", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(AnswerText::characters(c.text), c.characters);
    }
}

TEST(AnswerText, TypingLettersLeaveOutEverySeparator) {
    struct Case {
        std::string answer;
        std::string letters;
    };
    const std::vector<Case> cases = {
        {"O REI LEAO", "OREILEAO"},   {"MR. T", "MRT"},  {"E-MAIL", "EMAIL"},
        {"D'ARTAGNAN", "DARTAGNAN"},  {"U.S.A.", "USA"}, {"CORA*AO", "CORA*AO"},
        {"ROCK & ROLL", "ROCK&ROLL"}, {" - . '", ""},    {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(AnswerText::typingLetters(c.answer), c.letters) << c.answer;
}

TEST(AnswerText, TheCedillaMarkIsTypedWithTheKeyCedilla) {
    EXPECT_EQ(AnswerText::keyText("*"), "Ç");
    EXPECT_EQ(AnswerText::keyText("A"), "A");
    EXPECT_EQ(AnswerText::keyText("7"), "7");
}

TEST(AnswerText, ATypedTextIsRightWhenItSpellsTheAnswerWithCedillaAsItsMark) {
    struct Case {
        const char* name;
        std::string typed;
        std::string answer;
        bool right;
    };
    // Ç and * match each other, while a plain C matches neither of them.
    const std::vector<Case> cases = {
        {"same text", "APPLE", "APPLE", true},
        {"typed cedilla for the mark", "CORAÇAO", "CORA*AO", true},
        {"typed cedilla for a cedilla written out", "CORAÇAO", "CORAÇAO", true},
        {"letters swapped", "APPEL", "APPLE", false},
        {"plain C for the cedilla", "CORACAO", "CORA*AO", false},
        {"one letter short", "APPL", "APPLE", false},
        {"case matters", "apple", "APPLE", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(AnswerText::isRight(c.typed, c.answer), c.right);
    }
    EXPECT_EQ(AnswerText::comparableText("FRANÇA"), "FRAN*A");
}
