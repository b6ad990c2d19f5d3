/*
 * Steps a TutorialGuide by hand against a LetterRing, with no screen or timer. The caller of
 * step() keeps the chain of ring slots and passes it back in, and the guide answers with the next
 * gesture to show, so the tests play the part of the wheel. The guide moves to another word
 * through onAnswerResult, not through tracing alone. The last test joins both halves with the
 * board's real answers.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "WheelChain.h"
#include "lexilink/BoardAnswers.h"
#include "lexilink/CrosswordLayout.h"
#include "lexilink/LetterRing.h"
#include "lexilink/TutorialGuide.h"

using lexiLink::BoardAnswers;
using lexiLink::LetterRing;
using lexiLink::TutorialGuide;

namespace {
// Plays the hand's steps on the ring until it lifts the finger; the text it traced.
std::string handTrace(TutorialGuide& guide, const LetterRing& ring) {
    std::vector<int> chain;
    // Bounds the trace, so that a guide which keeps waiting or skipping yields "no end" instead of
    // hanging the run.
    for (int guard = 0; guard < 64; ++guard) {
        const TutorialGuide::Step step = guide.step(ring, chain, false);
        if (step.kind == TutorialGuide::STEP_BEGIN) chain = {step.letter};
        // A slot that is chained already is ignored, so a hand going back to the first A of ASA
        // would trace "AS" and fail the comparison.
        if (step.kind == TutorialGuide::STEP_MOVE) wheeltest::chainLetter(chain, step.letter);
        if (step.kind == TutorialGuide::STEP_END || step.kind == TutorialGuide::STEP_STOP) {
            return wheeltest::chainedText(ring, chain);
        }
    }
    return "no end";
}
}  // namespace

TEST(TutorialGuide, TheHandTracesTheWordLetterByLetterAndStartsAgain) {
    // Ring letters S, O, L, A.
    const std::vector<std::u32string> words = {U"SOL", U"OLA"};
    LetterRing ring(words);
    TutorialGuide guide(words);
    struct Expected {
        TutorialGuide::STEP kind;
        int letter;
        int nextLetter;
        float delay;
    };
    // nextLetter looks one slot ahead and is -1 on the last letter. The fifth row equals the first
    // because no answer was reported in between, so the same word is traced again.
    const std::vector<Expected> expected = {
        {TutorialGuide::STEP_BEGIN, 0, 1, 0.7f}, {TutorialGuide::STEP_MOVE, 1, 2, 0.7f},
        {TutorialGuide::STEP_MOVE, 2, -1, 0.7f}, {TutorialGuide::STEP_END, -1, -1, 1.5f},
        {TutorialGuide::STEP_BEGIN, 0, 1, 0.7f},
    };
    std::vector<int> selection;
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "step " << i);
        const TutorialGuide::Step step = guide.step(ring, selection, false);
        EXPECT_EQ(step.kind, expected[i].kind);
        EXPECT_EQ(step.letter, expected[i].letter);
        EXPECT_EQ(step.nextLetter, expected[i].nextLetter);
        EXPECT_FLOAT_EQ(step.delay, expected[i].delay);
        if (step.kind == TutorialGuide::STEP_BEGIN) selection = {step.letter};
        if (step.kind == TutorialGuide::STEP_MOVE) selection.push_back(step.letter);
        if (step.kind == TutorialGuide::STEP_END) selection.clear();
    }
}

TEST(TutorialGuide, RepeatedLettersAreTakenFromFreeSlots) {
    const std::vector<std::u32string> words = {U"ASA"};
    LetterRing ring(words);
    TutorialGuide guide(words);
    // A slot is chained once at most, so this text needs three different slots, two of them
    // showing A.
    EXPECT_EQ(handTrace(guide, ring), "ASA");
}

TEST(TutorialGuide, ARealFingerPausesTheHandAndTheWordStartsOver) {
    const std::vector<std::u32string> words = {U"SOL"};
    LetterRing ring(words);
    TutorialGuide guide(words);
    // Two steps bring the hand into the word, so the letter index of 0 checked below comes from
    // the interruption and not from a fresh guide.
    guide.step(ring, {}, false);
    guide.step(ring, {0}, false);
    guide.setUserInterrupted(true);
    const TutorialGuide::Step paused = guide.step(ring, {}, false);
    EXPECT_EQ(paused.kind, TutorialGuide::STEP_WAIT);
    EXPECT_FLOAT_EQ(paused.delay, 1.5f);
    EXPECT_EQ(guide.getLetterIndex(), 0);
    guide.setUserInterrupted(false);
    EXPECT_EQ(guide.step(ring, {}, false).kind, TutorialGuide::STEP_BEGIN);
}

TEST(TutorialGuide, TheHandStopsWhenBlockedOrWhenEveryWordIsFound) {
    const std::vector<std::u32string> words = {U"SOL"};
    LetterRing ring(words);
    TutorialGuide guide(words);
    EXPECT_EQ(guide.step(ring, {}, true).kind, TutorialGuide::STEP_STOP);
    // Finding the only word leaves nothing to demonstrate: the stop now comes without the blocked
    // flag, and even SOL is refused.
    guide.onAnswerResult(BoardAnswers::RESULT_NEW_CELLS);
    EXPECT_EQ(guide.step(ring, {}, false).kind, TutorialGuide::STEP_STOP);
    EXPECT_FALSE(guide.acceptsAnswer(U"SOL"));
    // A letter the ring lacks is skipped rather than waited for.
    TutorialGuide missing({U"SOX"});
    // S and O take slots 0 and 1, so the third step is the one that looks for X.
    missing.step(ring, {}, false);
    missing.step(ring, {0}, false);
    EXPECT_EQ(missing.step(ring, {0, 1}, false).kind, TutorialGuide::STEP_SKIP);
}

TEST(TutorialGuide, OnlyTheDemonstratedWordIsSubmittedAndAFoundOneMovesOn) {
    struct Case {
        int result;
        int wordIndexAfter;
    };
    const std::vector<Case> cases = {{BoardAnswers::RESULT_NEW_CELLS, 1},
                                     {BoardAnswers::RESULT_ALREADY_VISIBLE, 1},
                                     {BoardAnswers::RESULT_NOT_ON_BOARD, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.result);
        // A fresh guide for each case starts at word 0, so an index of 1 afterwards means that the
        // result moved it on.
        TutorialGuide guide({U"SOL", U"OLA"});
        EXPECT_TRUE(guide.acceptsAnswer(U"SOL"));
        EXPECT_FALSE(guide.acceptsAnswer(U"OLA"));
        guide.onAnswerResult(c.result);
        EXPECT_EQ(guide.getWordIndex(), c.wordIndexAfter);
    }
}

TEST(TutorialGuide, ARepeatedWordDoesNotHoldTheTutorialLevelForever) {
    // Answering the first ASA shows the second too, so the second answer uncovers nothing.
    const std::vector<std::u32string> words = {U"ASA", U"ASA", U"CASA"};
    lexiLink::CrosswordLayout layout;
    layout.layOut(words);
    BoardAnswers answers(layout);
    LetterRing ring(words);
    TutorialGuide guide(words);
    // One trace per word: if the guide stayed on an ASA, CASA would get no turn and its C would
    // still be hidden at the end.
    for (std::size_t i = 0; i < words.size(); ++i) {
        std::u32string traced;
        const std::string shown = handTrace(guide, ring);
        // Widens byte by byte, which is enough because these words are plain ASCII.
        traced.assign(shown.begin(), shown.end());
        ASSERT_TRUE(guide.acceptsAnswer(traced)) << shown;
        guide.onAnswerResult(answers.onTryAnswer(traced).result);
    }
    EXPECT_EQ(answers.hiddenCount(), 0);
}
