/*
 * Checks the letter wheel: which letters it holds, where its slots lie, how shuffling reorders
 * them and what it shows. Letters keep their index in the ring, and a shuffle changes only the
 * slot order that refers to them. Shuffles take their random draws from a callback, so tests can
 * pass fixed draws or a repeatable engine.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lexilink/LetterRing.h"
#include "lexilink/ShuffleEngine.h"

using lexiLink::LetterRing;

namespace {
std::u32string joined(const std::vector<std::u32string>& letters) {
    std::u32string text;
    for (const std::u32string& letter : letters) text += letter;
    return text;
}
}  // namespace

// A letter is added only when a word needs more copies than the ring already has. ASA gives A, S,
// A; CASA then lacks only C, and SAL only L, which makes ASACL. SOLO after SOL adds a second O.
TEST(LetterRing, HoldsTheFewestLettersThatSpellEveryWordInFirstNeededOrder) {
    struct Case {
        std::vector<std::u32string> words;
        std::u32string letters;
    };
    const std::vector<Case> cases = {
        {{U"ASA", U"CASA", U"SAL"}, U"ASACL"},
        {{U"OLA", U"LOS", U"SOL"}, U"OLAS"},
        {{U"SOL", U"SOLO"}, U"SOLO"},
        {{U"CAF\u00C9", U"\u00C9TE"}, U"CAF\u00C9TE"},
        // Equal low bytes are the same wheel letter.
        {{U"\u00C9", U"\u01C9"}, U"\u00C9"},
        {{}, U""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(joined(LetterRing::buildLetters(c.words)), c.letters);
    }
}

TEST(LetterRing, DotShrinksAsTheRingFills) {
    // The expected radii fit 5 + 45 / count: four letters give 5 + 11.25 = 16.25.
    const std::vector<std::pair<int, float>> cases = {{3, 20}, {4, 16.25f}, {5, 14}, {6, 12.5f}};
    for (const auto& [count, radius] : cases) EXPECT_FLOAT_EQ(LetterRing::dotRadius(count), radius);
}

TEST(LetterRing, SlotsTurnClockwiseInEqualSteps) {
    LetterRing ring({U"ABCD"});
    for (int slot = 0; slot < 4; ++slot) EXPECT_FLOAT_EQ(ring.slotAngle(slot), 90.0f * static_cast<float>(slot));
    // An empty ring has no step to divide the circle into and must answer 0.
    EXPECT_FLOAT_EQ(LetterRing({}).slotAngle(0), 0);
}

// Each draw is an offset from the current slot to the one it swaps with, so 0 leaves it alone.
// Draws 3, 0, 1 swap slots 0 and 3, skip slot 1, then swap slots 2 and 3, giving 3, 1, 0, 2.
// Offsets beyond the slots left are clamped, so 9, -4, 7 act as 3, 0, 1. Four letters take three
// draws, as the last slot has no choice.
TEST(LetterRing, ShuffleMovesLettersBetweenSlotsAndKeepsEveryLetter) {
    struct Case {
        const char* name;
        std::vector<int> draws;
        std::vector<int> order;
    };
    const std::vector<Case> cases = {
        {"no swaps", {0, 0, 0}, {0, 1, 2, 3}},
        {"front swaps", {3, 0, 1}, {3, 1, 0, 2}},
        {"out of range draws are clamped", {9, -4, 7}, {3, 1, 0, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LetterRing ring({U"ABCD"});
        std::size_t next = 0;
        ring.shuffle([&](int, int) { return c.draws[next++]; });
        EXPECT_EQ(next, 3u);
        EXPECT_EQ(ring.slotOrder(), c.order);
    }
}

TEST(LetterRing, EveryShuffleRearrangesTheLettersOwnOrderWithTheDrawsThatFollow) {
    // Fisher-Yates from 0..n-1 over the minimal standard generator started at 1, worked out by hand from
    // its first raw values 48271, 182605794, 1291394886, ...
    const std::vector<std::u32string> words = {U"STONE", U"NOTES", U"ONSET"};
    // The first row follows from (raw - 1) modulo the slots left: 48270 mod 5 is 0, 182605793 mod
    // 4 is 1 and 1291394885 mod 3 is 2, which turns 0, 1, 2, 3, 4 into 0, 2, 4, 3, 1.
    const std::vector<std::vector<int>> arrangements = {{0, 2, 4, 3, 1}, {0, 3, 1, 2, 4}, {0, 3, 2, 1, 4}};
    lexiLink::ShuffleEngine firstEngine;
    lexiLink::ShuffleEngine secondEngine;
    LetterRing first(words);
    LetterRing second(words);
    for (const std::vector<int>& arrangement : arrangements) {
        first.shuffle(firstEngine.draw());
        second.shuffle(secondEngine.draw());
        EXPECT_EQ(first.slotOrder(), arrangement);
        EXPECT_EQ(second.slotOrder(), arrangement);
    }
}

// Both rounds start from 0, 1, 2, 3. If the second built on the first, swapping front and back
// again would restore the original order.
TEST(LetterRing, AShuffleDoesNotBuildOnThePreviousArrangement) {
    LetterRing ring({U"ABCD"});
    const std::vector<int> swapFrontAndBack = {3, 0, 0};
    for (int round = 0; round < 2; ++round) {
        std::size_t next = 0;
        ring.shuffle([&](int, int) { return swapFrontAndBack[next++]; });
        EXPECT_EQ(ring.slotOrder(), (std::vector<int>{3, 1, 2, 0}));
    }
}

TEST(LetterRing, ShownLettersAreTheLabelsCapitals) {
    LetterRing ring({U"c\u00E9"});
    EXPECT_EQ(ring.shownLetter(0), "C");
    EXPECT_EQ(ring.shownLetter(1), "\xC3\x89");
    // An index past the last letter shows nothing instead of failing.
    EXPECT_EQ(ring.shownLetter(2), "");
}
