/*
 * Plays answers and hints against small crossword boards and checks which cells become visible.
 * Answers match whole words exactly and uncover the cells still hidden; hints uncover one cell at
 * a time without marking a word as answered. BoardAnswers works on the layout it was given, so the
 * tests read the answered flags back from that layout. The positions in the tests follow from
 * where the layout places each word, with y falling as a word runs down.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lexilink/BoardAnswers.h"
#include "lexilink/CrosswordLayout.h"

using lexiLink::BoardAnswers;
using lexiLink::CrosswordLayout;
using lexiLink::Words::Position;

namespace {
// A laid-out board with its answers.
struct Board {
    // Members are built before this body runs, so answers is bound to a layout that is still empty
    // and depends on seeing the words added here.
    explicit Board(const std::vector<std::u32string>& words) { layout.layOut(words); }

    // Has to stay above answers, whose initializer uses it.
    CrosswordLayout layout;
    BoardAnswers answers{layout};
};

// Keeps only the cells that this answer turned visible, in the order reported; cells that were
// already visible are left out.
std::vector<Position> uncoveredOf(const BoardAnswers::Answer& answer) {
    std::vector<Position> cells;
    for (const BoardAnswers::Cell& cell : answer.cells) {
        if (cell.uncovered) cells.push_back(cell.position);
    }
    return cells;
}
}  // namespace

TEST(BoardAnswers, AnswersUncoverOnlyHiddenCellsOfTheirWords) {
    struct Step {
        std::u32string answer;
        BoardAnswers::RESULT result;
        bool firstTime;
        std::vector<Position> uncovered;
        int hiddenAfter;
    };
    // CASA at (0, 0) horizontal, ASA at (1, 0) vertical: 6 cells.
    Board board({U"CASA", U"ASA"});
    // The steps share one board, so their order matters. The words have 4 + 3 cells and cross at
    // (1, 0), which makes 6. ASA uncovers three of them, and CASA then adds only its other three.
    const std::vector<Step> steps = {
        {U"ASA", BoardAnswers::RESULT_NEW_CELLS, true, {{1, 0}, {1, -1}, {1, -2}}, 3},
        {U"CASA", BoardAnswers::RESULT_NEW_CELLS, true, {{0, 0}, {2, 0}, {3, 0}}, 0},
        {U"ASA", BoardAnswers::RESULT_ALREADY_VISIBLE, false, {}, 0},
        {U"SAL", BoardAnswers::RESULT_NOT_ON_BOARD, false, {}, 0},
        {U"", BoardAnswers::RESULT_NOT_ON_BOARD, false, {}, 0},
    };
    EXPECT_EQ(board.answers.hiddenCount(), 6);
    for (const Step& step : steps) {
        // Narrowing each character works here because the answers are plain ASCII.
        SCOPED_TRACE(std::string(step.answer.begin(), step.answer.end()));
        const BoardAnswers::Answer answer = board.answers.onTryAnswer(step.answer);
        EXPECT_EQ(answer.result, step.result);
        EXPECT_EQ(answer.firstTime, step.firstTime);
        EXPECT_EQ(uncoveredOf(answer), step.uncovered);
        EXPECT_EQ(board.answers.hiddenCount(), step.hiddenAfter);
    }
    // Answering sets the flag on the layout's own word, where other users of the layout can see
    // it.
    EXPECT_TRUE(board.layout.getWords().at(0).answered);
    EXPECT_TRUE(board.layout.getWords().at(1).answered);
}

TEST(BoardAnswers, EveryCellOfAFoundWordIsReportedWithItsShownLetter) {
    Board board({U"CAF\u00C9"});
    const BoardAnswers::Answer answer = board.answers.onTryAnswer(U"CAF\u00C9");
    ASSERT_EQ(answer.cells.size(), 4u);
    // The accented letter fills a single cell but takes two bytes in UTF-8, so a cell's letter is
    // a string and not a char.
    const std::vector<std::string> letters = {"C", "A", "F", "\xC3\x89"};
    for (std::size_t k = 0; k < letters.size(); ++k) {
        EXPECT_EQ(answer.cells[k].letter, letters[k]);
        EXPECT_TRUE(answer.cells[k].uncovered);
    }
}

TEST(BoardAnswers, OnlyTheExactShownLettersMatch) {
    // In turn: accent missing, lower case, one letter short, one letter too many.
    const std::vector<std::u32string> misses = {U"CAFE", U"caf\u00E9", U"CAF", U"CAF\u00C9S"};
    for (const std::u32string& miss : misses) {
        // A new board for each miss, so that one wrongly accepted answer cannot affect the next
        // case.
        Board board({U"CAF\u00C9"});
        const BoardAnswers::Answer answer = board.answers.onTryAnswer(miss);
        EXPECT_EQ(answer.result, BoardAnswers::RESULT_NOT_ON_BOARD);
        EXPECT_TRUE(answer.cells.empty());
        EXPECT_FALSE(board.layout.getWords().at(0).answered);
        EXPECT_EQ(board.answers.hiddenCount(), 4);
    }
}

TEST(BoardAnswers, AWordWhoseCellsAreAllVisibleIsStillRecordedWhenAnswered) {
    // SOL, OLA at (1, 0) down, LOS at (0, 2) down: the crossings show S and O, a hint shows SOL's L.
    Board board({U"SOL", U"OLA", U"LOS"});
    board.answers.onTryAnswer(U"OLA");
    board.answers.onTryAnswer(U"LOS");
    // OLA shows the O at (1, 0) and LOS ends on the S at (0, 0), so the L at (2, 0) is the only
    // letter of SOL left to hint.
    ASSERT_EQ(board.answers.hint()->position, (Position{2, 0}));
    const BoardAnswers::Answer answer = board.answers.onTryAnswer(U"SOL");
    EXPECT_EQ(answer.result, BoardAnswers::RESULT_ALREADY_VISIBLE);
    // The result speaks of cells, firstTime of the word: nothing new is uncovered, yet SOL had not
    // been answered before.
    EXPECT_TRUE(answer.firstTime);
    EXPECT_EQ(answer.cells.size(), 3u);
}

TEST(BoardAnswers, ARepeatedWordUncoversEveryPlaceItHas) {
    // The second ASA lies at (3, 0) down.
    Board board({U"CASA", U"ASA", U"ASA"});
    const BoardAnswers::Answer answer = board.answers.onTryAnswer(U"ASA");
    EXPECT_EQ(answer.result, BoardAnswers::RESULT_NEW_CELLS);
    // Three cells for each of the two places, reported in one answer.
    EXPECT_EQ(answer.cells.size(), 6u);
    EXPECT_TRUE(board.layout.getWords().at(1).answered);
    EXPECT_TRUE(board.layout.getWords().at(2).answered);
    // The board has 4 + 2 + 2 = 8 cells, as each ASA shares an A with CASA. Uncovering six leaves
    // the C and the S.
    EXPECT_EQ(board.answers.hiddenCount(), 2);
}

TEST(BoardAnswers, HintsUncoverTheFirstHiddenCellInWordAndLetterOrder) {
    Board board({U"CASA", U"ASA"});
    board.answers.onTryAnswer(U"ASA");
    // (1, 0) is missing because ASA has already uncovered it; hints skip visible cells.
    const std::vector<Position> expected = {{0, 0}, {2, 0}, {3, 0}};
    for (const Position& position : expected) {
        const std::optional<BoardAnswers::Cell> cell = board.answers.hint();
        ASSERT_TRUE(cell.has_value());
        EXPECT_EQ(cell->position, position);
        EXPECT_TRUE(board.answers.isVisible(position));
    }
    EXPECT_FALSE(board.answers.hint().has_value());
    // Hints can show a whole word without counting it as answered.
    EXPECT_FALSE(board.layout.getWords().at(0).answered);
    // Hinted cells count as visible for a later answer.
    EXPECT_EQ(board.answers.onTryAnswer(U"CASA").result, BoardAnswers::RESULT_ALREADY_VISIBLE);
}

TEST(BoardAnswers, ABoardWithoutWordsMatchesNothingAndHintsNothing) {
    Board board({});
    EXPECT_EQ(board.answers.onTryAnswer(U"CASA").result, BoardAnswers::RESULT_NOT_ON_BOARD);
    EXPECT_FALSE(board.answers.hint().has_value());
    EXPECT_EQ(board.answers.hiddenCount(), 0);
}
