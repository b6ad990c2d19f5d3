/*
 * Covers the on-screen keyboard from the answer to the placed keys. The typing letters decide the
 * number of keys, fillers complete the set, a shuffle driven by a draw function mixes it, and the
 * index of a key then gives its column, row and tag. Tests that need known positions pass a draw
 * that leaves the order alone; the shuffle tests script the draws instead.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "ScriptedDraw.h"
#include "quiz/KeyboardKeys.h"

namespace {
std::string joined(const std::vector<std::string>& keys) {
    std::string text;
    for (const std::string& key : keys) text += key;
    return text;
}

// Makes one key per byte, so it suits ASCII letters only.
std::vector<std::string> keysOf(const std::string& letters) {
    std::vector<std::string> keys;
    for (const char letter : letters) keys.emplace_back(1, letter);
    return keys;
}
}  // namespace

TEST(KeyboardKeys, KeyCountIsFiveMoreThanTheLettersInWholeRows) {
    struct Case {
        int letters;
        int keys;
    };
    // Five is added to the letters, the sum is rounded up to a multiple of three for three equal
    // rows, and the result is kept within 15 and 27. For example 11 + 5 = 16 becomes 18, 14 + 5 =
    // 19 becomes 21, and 40 letters still give 27.
    const std::vector<Case> cases = {{0, 15},  {1, 15},  {10, 15}, {11, 18}, {13, 18}, {14, 21}, {16, 21},
                                     {17, 24}, {19, 24}, {20, 27}, {22, 27}, {27, 27}, {40, 27}};
    for (const Case& c : cases) EXPECT_EQ(KeyboardKeys::keyCount(c.letters), c.keys) << c.letters << " letters";
}

TEST(KeyboardKeys, DigitFillersServeAnAnswerThatReadsAsANonZeroNumber) {
    struct Case {
        std::string letters;
        bool digits;
    };
    // The number is read from the start of the text and stops at the first character that is no
    // digit. 3PIGS reads as 3 and 0800 as 800, while H2O, 0A1 and 00 all read as 0 and get letter
    // fillers.
    const std::vector<Case> cases = {{"1984", true}, {"0800", true}, {"7", true},   {"3PIGS", true},
                                     {"00", false},  {"H2O", false}, {"0", false},  {"APPLE", false},
                                     {"", false},    {"+5", true},   {"0A1", false}};
    for (const Case& c : cases) EXPECT_EQ(KeyboardKeys::usesDigitFiller(c.letters), c.digits) << c.letters;
}

TEST(KeyboardKeys, KeyStringHoldsTheTypingLettersThenTheFillersOfTheirPositions) {
    struct Case {
        std::string answer;
        std::string keys;
    };
    // A filler is picked by the position it fills, not by counting from the first filler. The
    // eight letters of OREILEAO take positions 0 to 7, so the fillers begin at position 8 of
    // BCDFGHJKLMNPQRS, which is L. Digits run down from 9 and start over after 0, so 1984
    // continues at position 4 with 5. Letters beyond the 27th are cut off.
    const std::vector<Case> cases = {
        {"O REI LEAO",
         "OREILEAO"
         "LMNPQRS"},
        {"1984",
         "1984"
         "54321098765"},
        {"0800",
         "0800"
         "54321098765"},
        {"00",
         "00"
         "DFGHJKLMNPQRS"},
        {"MR. T",
         "MRT"
         "FGHJKLMNPQRS"},
        {"", "BCDFGHJKLMNPQRS"},
        {"ABCDEFGHIJK",
         "ABCDEFGHIJK"
         "PQRSTVX"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZA", "ABCDEFGHIJKLMNOPQRSTUVWXYZA"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZABCD", "ABCDEFGHIJKLMNOPQRSTUVWXYZA"},
    };
    for (const Case& c : cases) EXPECT_EQ(joined(KeyboardKeys::keyString(c.answer)), c.keys) << c.answer;
}

TEST(KeyboardKeys, AKeyboardTooSmallForTheAnswerSaysSo) {
    struct Case {
        std::string answer;
        bool everyLetter;
    };
    // The limit is 27 typing letters. The space takes no key, so the third answer still fits, and
    // the cedillas fit because characters are counted, not bytes.
    const std::vector<Case> cases = {
        {"PARIS", true},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZA", true},
        {"ABCDEFGHIJKLM NOPQRSTUVWXYZA", true},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZAB", false},
        {"ÇÇÇÇÇÇÇÇÇÇÇÇÇÇÇÇÇÇÇÇÇÇÇÇÇÇÇ", true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(KeyboardKeys(c.answer, testsupport::highestDraw()).carriesEveryLetter(), c.everyLetter) << c.answer;
    }
}

TEST(KeyboardKeys, ACedillaKeyIsNamedCedillaAndAUtf8LetterIsOneKey) {
    const KeyboardKeys keys("CORA*AO", testsupport::highestDraw());
    EXPECT_EQ(keys.getTypingLetters(), "CORA*AO");
    EXPECT_EQ(keys.getKeys()[4], "*");
    EXPECT_EQ(keys.keyText(4), "Ç");
    EXPECT_EQ(keys.keyText(0), "C");
    // An index before the first key or past the last one gives an empty text.
    EXPECT_EQ(keys.keyText(-1), "");
    EXPECT_EQ(keys.keyText(keys.size()), "");

    const KeyboardKeys accented("ÉTÉ", testsupport::highestDraw());
    EXPECT_EQ(accented.size(), 15);
    EXPECT_EQ(accented.keyText(0), "É");
    // Three accented letters take positions 0 to 2, so the first filler is the one for position 3.
    // Counting bytes would have moved it to position 5.
    EXPECT_EQ(accented.keyText(3), "F");
}

TEST(KeyboardKeys, ShuffleSwapsEachPositionFromTheLastWithADrawnOne) {
    struct Case {
        const char* name;
        std::vector<int> draws;
        std::string shuffled;
    };
    // Each draw picks the partner for the current last position. With 1, 0, 1 the order goes from
    // ABCD to ADCB, then CDAB, and the last draw swaps B's old neighbour D with itself. Out of
    // range draws act as the nearest bound: 99 as 3, -5 as 0 and 7 as 1.
    const std::vector<Case> cases = {
        {"every draw at the top swaps nothing", {3, 2, 1}, "ABCD"},
        {"every draw at the bottom", {0, 0, 0}, "BCDA"},
        {"mixed draws", {1, 0, 1}, "CDAB"},
        {"draws outside the range stay inside it", {99, -5, 7}, "CBAD"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto asked = std::make_shared<testsupport::DrawRanges>();
        std::vector<std::string> keys = keysOf("ABCD");
        KeyboardKeys::shuffle(keys, testsupport::scriptedDraw(c.draws, asked));
        EXPECT_EQ(joined(keys), c.shuffled);
        // The range shrinks by one at each step and position 0 is not drawn for, so four keys need
        // three draws.
        EXPECT_EQ(*asked, (testsupport::DrawRanges{{0, 3}, {0, 2}, {0, 1}}));
    }
}

TEST(KeyboardKeys, EveryDrawSequenceGivesADifferentOrder) {
    // A set drops duplicates, so its size shows whether two draw sequences led to the same order.
    std::set<std::string> orders;
    for (int a = 0; a <= 3; ++a) {
        for (int b = 0; b <= 2; ++b) {
            for (int c = 0; c <= 1; ++c) {
                std::vector<std::string> keys = keysOf("ABCD");
                KeyboardKeys::shuffle(keys, testsupport::scriptedDraw({a, b, c}));
                orders.insert(joined(keys));
            }
        }
    }
    // 24 draw sequences, 24 orders: each arrangement is drawn by exactly one sequence, so uniform draws give
    // uniform orders.
    EXPECT_EQ(orders.size(), 24u);
}

TEST(KeyboardKeys, TheShuffledKeyboardHoldsTheSameKeys) {
    const std::vector<std::string> unshuffled = KeyboardKeys::keyString("O REI LEAO");
    // Fifteen keys need fourteen draws, one for each position from 14 down to 1.
    const KeyboardKeys keys("O REI LEAO", testsupport::scriptedDraw({0, 3, 1, 12, 2, 5, 0, 7, 1, 0, 4, 2, 0, 1}));
    EXPECT_NE(keys.getKeys(), unshuffled);
    EXPECT_TRUE(std::is_permutation(keys.getKeys().begin(), keys.getKeys().end(), unshuffled.begin()));
    // The typing letters keep the order of the answer; only the keys are shuffled.
    EXPECT_EQ(keys.getTypingLetters(), "OREILEAO");
}

TEST(KeyboardKeys, KeysFillThreeRowsFromTheBottomLeft) {
    struct Case {
        int index;
        int column;
        int row;
    };
    // 11 letters: 18 keys in rows of 6.
    const KeyboardKeys keys("ABCDEFGHIJK", testsupport::highestDraw());
    ASSERT_EQ(keys.size(), 18);
    EXPECT_EQ(keys.keysPerRow(), 6);
    // Columns count from 0 but rows from 1, with row 1 at the bottom. Index 11 is 1 * 6 + 5, so it
    // sits in column 5 of row 2.
    const std::vector<Case> cases = {{0, 0, 1}, {5, 5, 1}, {6, 0, 2}, {11, 5, 2}, {12, 0, 3}, {17, 5, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        EXPECT_EQ(keys.column(c.index), c.column);
        EXPECT_EQ(keys.row(c.index), c.row);
        EXPECT_EQ(keys.tag(c.index), 100 + c.index);
    }
    // Centred on the visible width, one point to the right.
    EXPECT_FLOAT_EQ(keys.leftEdge(480, 0, 40), 121);
    // Six keys of 30 take 180, so the edge is (568 - 180) / 2 = 194, moved by the origin of -44 to
    // 150, plus the one point.
    EXPECT_FLOAT_EQ(keys.leftEdge(568, -44, 30), 151);
}

TEST(KeyboardKeys, FindsTheFirstKeyThatTypesALetter) {
    struct Case {
        std::string character;
        int key;
    };
    // Unshuffled: C O R A * A O, then the fillers K L M N P Q R S.
    const KeyboardKeys keys("CORA*AO", testsupport::highestDraw());
    // A and O each occur twice and the lower index wins. Ç finds the key that holds *, and a
    // character without a key gives -1.
    const std::vector<Case> cases = {{"C", 0}, {"A", 3},  {"O", 1}, {"*", 4}, {"Ç", 4},
                                     {"K", 7}, {"Z", -1}, {"", -1}, {"_", -1}};
    for (const Case& c : cases) EXPECT_EQ(keys.firstKeyFor(c.character), c.key) << c.character;
}
