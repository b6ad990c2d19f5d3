/*
 * Drives a LetterChain over a LetterRing the way a finger would: begin at a point, move through
 * others, then end to take the word. The chain stores letter indexes, and the ring decides which
 * letter a point hits. The tests cover the order of the chained letters, the growth of larger
 * rings and a ring whose letters have changed slots.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lexilink/LetterChain.h"
#include "lexilink/LetterRing.h"

using lexiLink::LetterChain;
using lexiLink::LetterRing;

namespace {
// Centres of the letters of an unshuffled ring of four: right, below, left, above.
const std::vector<LetterRing::Point> CENTRES_OF_FOUR = {{42.5f, 0}, {2.5f, -40}, {-37.5f, 0}, {2.5f, 40}};
}  // namespace

// The selection is read before end(), because end() returns the word and empties the chain. In the
// third case the finger meets letters 0, 1, 0, 1, 3 and the chain keeps 0, 1, 3. In the last case
// begin misses, so the later move onto a letter adds nothing.
TEST(LetterChain, ADragFormsTheWordOfTheLettersItCrossedOnce) {
    struct Case {
        const char* name;
        LetterRing::Point start;
        std::vector<LetterRing::Point> moves;
        std::vector<int> selection;
        std::u32string word;
    };
    const LetterRing::Point outside = {0, 0};
    const std::vector<Case> cases = {
        {"one letter", CENTRES_OF_FOUR[1], {}, {1}, U"O"},
        {"three letters", CENTRES_OF_FOUR[0], {CENTRES_OF_FOUR[1], CENTRES_OF_FOUR[2]}, {0, 1, 2}, U"SOL"},
        {"back over chained letters changes nothing",
         CENTRES_OF_FOUR[0],
         {CENTRES_OF_FOUR[1], CENTRES_OF_FOUR[0], CENTRES_OF_FOUR[1], CENTRES_OF_FOUR[3]},
         {0, 1, 3},
         U"SOA"},
        {"moves between letters add nothing", CENTRES_OF_FOUR[2], {outside, CENTRES_OF_FOUR[3]}, {2, 3}, U"LA"},
        {"a start off the letters chains nothing", outside, {CENTRES_OF_FOUR[0]}, {}, U""},
    };
    LetterRing ring({U"SOLA"});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LetterChain chain(ring);
        chain.begin(c.start);
        for (const LetterRing::Point& point : c.moves) chain.move(point);
        EXPECT_EQ(chain.getSelection(), c.selection);
        EXPECT_EQ(chain.end(), c.word);
        EXPECT_TRUE(chain.isEmpty());
    }
}

// Letters 0 and 2 are both "A". The chain tells them apart by index, so the second "A" is not
// taken for a letter already chained.
TEST(LetterChain, RepeatedLettersAreSeparateSlots) {
    LetterRing ring({U"ASA"});
    // Three letters at 0, 120 and 240 degrees.
    LetterChain chain(ring);
    ASSERT_TRUE(chain.begin({42.5f, 0}));
    const LetterRing::Point second = ring.letterOrigin(1);
    const LetterRing::Point third = ring.letterOrigin(2);
    // move returns the index of the letter it has just added.
    EXPECT_EQ(chain.move({second.x + 2.5f, second.y}), 1);
    EXPECT_EQ(chain.move({third.x + 2.5f, third.y}), 2);
    EXPECT_EQ(chain.answerText(), "ASA");
    EXPECT_EQ(chain.end(), U"ASA");
}

// The scale depends on the letter count and on a running drag: five letters stay at 1, six go to
// 1.2, and clear() brings them back to 1.
TEST(LetterChain, HoldersGrowDuringADragOnRingsOfSixOrMore) {
    struct Case {
        std::u32string word;
        float scale;
    };
    const std::vector<Case> cases = {{U"ABCDE", 1}, {U"ABCDEF", 1.2f}};
    for (const Case& c : cases) {
        LetterRing ring({c.word});
        LetterChain chain(ring);
        EXPECT_FLOAT_EQ(chain.holderScale(), 1);
        ASSERT_TRUE(chain.begin({42.5f, 0}));
        EXPECT_FLOAT_EQ(chain.holderScale(), c.scale);
        chain.clear();
        EXPECT_FLOAT_EQ(chain.holderScale(), 1);
    }
    // On the grown ring letters are met at their grown places.
    LetterRing ring({U"ABCDEF"});
    LetterChain chain(ring);
    ASSERT_TRUE(chain.begin({42.5f, 0}));
    // Letter 3 of six sits at 180 degrees, so its grown origin is (-48, 0). The centre offset
    // grows too, from 2.5 to 3.
    const LetterRing::Point grown = ring.letterOrigin(3, 1.2f);
    EXPECT_EQ(chain.move({grown.x + 3, grown.y}), 3);
}

TEST(LetterChain, AShuffledRingIsHitWhereItsLettersNowSit) {
    LetterRing ring({U"SOLA"});
    // Swap the letters of slots 0 and 2.
    std::vector<int> draws = {2, 0, 0};
    std::size_t next = 0;
    // The draws are offsets from the slot being filled. The first, 2, swaps slots 0 and 2; the
    // zeros leave the rest alone, so "L" now sits on the right.
    ring.shuffle([&](int, int) { return draws[next++]; });
    LetterChain chain(ring);
    ASSERT_TRUE(chain.begin(CENTRES_OF_FOUR[0]));
    EXPECT_EQ(chain.end(), U"L");
}
