/*
 * Checks how a list of words becomes a crossword: where words land, which placements are refused,
 * how large the board gets and how it is scaled. Positions use x to the right and y upwards, so a
 * vertical word runs towards smaller y, and the first word starts at (0, 0). The layout reports
 * each newly filled cell through a callback, which the tests count and compare with the board.
 * Hand-made boards cover single rules, and the last case compares generated lists with a plain
 * reference implementation.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "LayoutInvariants.h"
#include "ReferenceCrossword.h"
#include "lexilink/CrosswordLayout.h"

using lexiLink::CrosswordLayout;
using namespace lexiLink::Words;

namespace {
struct Placement {
    DIRECTION direction;
    Position position;
};

// A layout that counts the new cells it reports.
struct CountedLayout {
    // The counter is declared before the layout because the callback increments it through this. A
    // copy would keep a callback pointing at the original object, so instances are used in place.
    int cells = 0;
    CrosswordLayout layout{[this] { ++cells; }};

    explicit CountedLayout(const std::vector<std::u32string>& words) { layout.layOut(words); }
};

// Sets only the text; direction and position are passed separately to the calls that take such a
// word.
Word wordOf(const std::u32string& text) {
    Word word;
    word.text = text;
    return word;
}
}  // namespace

TEST(CrosswordLayout, LaysOutLevelsByFirstFitCrossings) {
    struct Case {
        const char* name;
        std::vector<std::u32string> words;
        std::vector<Placement> placements;
        int columns;
        int rows;
        int cells;
    };
    // The first word lies horizontally, and later words take the first crossing that fits. In the
    // first case ASA hangs from CASA's first A at (1, 0), SAL crosses the last A from (3, 1), and
    // LAS starts on SAL's L at (3, -1). The board spans x 0 to 5 and y -2 to 1, so 6 by 4. With no
    // crossing, a word goes to the leftmost column, two rows below the lowest one: BED lands at
    // (-2, -4) because LUZIO had stretched the board to x = -2 and y = -2.
    const std::vector<Case> cases = {
        {"CASA ASA SAL LAS",
         {U"CASA", U"ASA", U"SAL", U"LAS"},
         {{DIRECTION_HORIZONTAL, {0, 0}},
          {DIRECTION_VERTICAL, {1, 0}},
          {DIRECTION_VERTICAL, {3, 1}},
          {DIRECTION_HORIZONTAL, {3, -1}}},
         6,
         4,
         10},
        {"SOL OLA LOS",
         {U"SOL", U"OLA", U"LOS"},
         {{DIRECTION_HORIZONTAL, {0, 0}}, {DIRECTION_VERTICAL, {1, 0}}, {DIRECTION_VERTICAL, {0, 2}}},
         3,
         5,
         7},
        {"MAR RIO", {U"MAR", U"RIO"}, {{DIRECTION_HORIZONTAL, {0, 0}}, {DIRECTION_VERTICAL, {2, 0}}}, 3, 3, 5},
        {"no shared letter goes two rows under the board",
         {U"SOL", U"MAR"},
         {{DIRECTION_HORIZONTAL, {0, 0}}, {DIRECTION_HORIZONTAL, {0, -2}}},
         3,
         3,
         6},
        {"fallback starts at the leftmost column",
         {U"MAR", U"RIO", U"LUZIO", U"BED"},
         {{DIRECTION_HORIZONTAL, {0, 0}},
          {DIRECTION_VERTICAL, {2, 0}},
          {DIRECTION_HORIZONTAL, {-2, -2}},
          {DIRECTION_HORIZONTAL, {-2, -4}}},
         5,
         5,
         12},
        {"a repeated word cannot lie on itself",
         {U"CASA", U"ASA", U"ASA"},
         {{DIRECTION_HORIZONTAL, {0, 0}}, {DIRECTION_VERTICAL, {1, 0}}, {DIRECTION_VERTICAL, {3, 0}}},
         4,
         3,
         8},
        {"letters compare by their Latin-1 byte",
         {U"CAF\u00C9", U"\u00C9TE"},
         {{DIRECTION_HORIZONTAL, {0, 0}}, {DIRECTION_VERTICAL, {3, 0}}},
         4,
         3,
         6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CountedLayout counted(c.words);
        const CrosswordLayout& layout = counted.layout;
        ASSERT_EQ(layout.getWords().size(), c.placements.size());
        for (std::size_t i = 0; i < c.placements.size(); ++i) {
            // Words are keyed by their index in the input list, so placements can be compared in
            // input order.
            const Word& word = layout.getWords().at(static_cast<int>(i));
            SCOPED_TRACE(testing::Message() << "word " << i);
            EXPECT_EQ(word.text, c.words[i]);
            EXPECT_EQ(word.direction, c.placements[i].direction);
            EXPECT_EQ(word.position.x, c.placements[i].position.x);
            EXPECT_EQ(word.position.y, c.placements[i].position.y);
            EXPECT_FALSE(word.answered);
        }
        EXPECT_EQ(layout.getColumns(), c.columns);
        EXPECT_EQ(layout.getRows(), c.rows);
        EXPECT_EQ(counted.cells, c.cells);
        // An empty string means no violation. This checks the finished board as a whole, including
        // letters the expected placements do not spell out.
        EXPECT_EQ(testsupport::findLayoutViolation(layout, counted.cells), "");
    }
}

TEST(CrosswordLayout, GridHoldsTheLettersOfThePlacedWords) {
    CountedLayout counted({U"CASA", U"ASA", U"SAL", U"LAS"});
    const CrosswordLayout& layout = counted.layout;
    const std::vector<std::string> rowsFromTop = {
        "...S..",
        "CASA..",
        ".S.LAS",
        ".A....",
    };
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 6; ++c) {
            const char expected = rowsFromTop[r][c];
            const Position cell{static_cast<float>(c), static_cast<float>(1 - r)};
            SCOPED_TRACE(testing::Message() << "cell " << cell.x << "," << cell.y);
            if (expected == '.' || expected == ' ') {
                EXPECT_EQ(layout.getCharByPosition(cell), CrosswordLayout::EMPTY_CELL);
            } else {
                EXPECT_EQ(layout.getCharByPosition(cell), expected);
            }
        }
    }
    // Reading far outside the board gives an empty cell, so callers can probe neighbours without
    // checking bounds first.
    EXPECT_EQ(layout.getCharByPosition({-40, 7}), CrosswordLayout::EMPTY_CELL);
}

TEST(CrosswordLayout, FitTestRejectsPlacementsThatBreakACrosswordRule) {
    // CASA at (0, 0) horizontal, ASA at (1, 0) vertical.
    CountedLayout counted({U"CASA", U"ASA"});
    const CrosswordLayout& layout = counted.layout;
    struct Case {
        const char* name;
        std::u32string text;
        Position position;
        DIRECTION direction;
        bool fits;
    };
    // CASA fills (0, 0) to (3, 0) and ASA fills (1, 0) down to (1, -2). SAL from (3, 1) puts its A
    // on CASA's last A and fits, while SOL would put an O there. AX at (2, -2) would extend ASA's
    // last A at (1, -2) into a longer run, and XY going down from (2, -2) would lie beside that
    // same A. XCASA matches CASA letter for letter and adds a new cell, so only the rule against
    // swallowing a placed word refuses it.
    const std::vector<Case> cases = {
        {"empty word fits anywhere", U"", {1, 0}, DIRECTION_HORIZONTAL, true},
        {"crossing on an equal letter", U"SAL", {3, 1}, DIRECTION_VERTICAL, true},
        {"crossing on a different letter", U"SOL", {3, 1}, DIRECTION_VERTICAL, false},
        {"every letter on existing letters", U"ASA", {1, 0}, DIRECTION_VERTICAL, false},
        {"cell before the start taken", U"AX", {2, -2}, DIRECTION_HORIZONTAL, false},
        {"cell above the start taken", U"XY", {3, -1}, DIRECTION_VERTICAL, false},
        {"side cell taken", U"XY", {2, -2}, DIRECTION_VERTICAL, false},
        {"cell after the end taken", U"X", {0, -2}, DIRECTION_HORIZONTAL, false},
        {"cell below the end taken", U"XY", {0, 2}, DIRECTION_VERTICAL, false},
        {"swallowing a placed word from its first cell", U"XCASA", {-1, 0}, DIRECTION_HORIZONTAL, false},
        {"free space", U"MAR", {0, -5}, DIRECTION_HORIZONTAL, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The check runs on a const layout and places nothing, so the cases do not affect one
        // another.
        EXPECT_EQ(layout.checkIfWordFitsPosition(wordOf(c.text), c.position, c.direction), c.fits);
    }
}

TEST(CrosswordLayout, CommitCountsOnlyCellsThatGetTheirFirstLetter) {
    int cells = 0;
    CrosswordLayout layout([&cells] { ++cells; });
    layout.finalAddWordToMatrix(0, wordOf(U"CASA"), {0, 0}, DIRECTION_HORIZONTAL);
    EXPECT_EQ(cells, 4);
    layout.finalAddWordToMatrix(1, wordOf(U"ASA"), {1, 0}, DIRECTION_VERTICAL);
    // ASA starts on the A that CASA already placed at (1, 0), so it reports two new cells and not
    // three.
    EXPECT_EQ(cells, 6);
    EXPECT_EQ(layout.getWords().at(1).direction, DIRECTION_VERTICAL);
    // ASA reaches down to y = -2 but stays within CASA's columns, so only the lower bound moves.
    EXPECT_EQ(layout.getBoardMin(), (Position{0, -2}));
    EXPECT_EQ(layout.getBoardMax(), (Position{3, 0}));
}

TEST(CrosswordLayout, AnEmptyListIsABoardOfOneEmptyCell) {
    CountedLayout counted({});
    // Sizes count both ends, maximum - minimum + 1, so a board that never grew measures 1 by 1
    // although no cell was reported.
    EXPECT_EQ(counted.layout.getColumns(), 1);
    EXPECT_EQ(counted.layout.getRows(), 1);
    EXPECT_EQ(counted.cells, 0);
    EXPECT_FLOAT_EQ(counted.layout.getScale(), 1.0f);
}

TEST(CrosswordLayout, ScaleFitsTheLongerSideOnScreen) {
    struct Case {
        int length;
        float scale;
    };
    // The expected scale is 5.04 divided by the length, never above 1: 5.04 / 5 = 1.008 is cut to
    // 1, and 5.04 / 6 = 0.84.
    for (const Case& c : {Case{1, 1.0f}, Case{5, 1.0f}, Case{6, 0.84f}, Case{10, 0.504f}, Case{11, 0.45818f}}) {
        SCOPED_TRACE(c.length);
        CountedLayout counted({std::u32string(static_cast<std::size_t>(c.length), U'A')});
        EXPECT_EQ(counted.layout.getColumns(), c.length);
        EXPECT_NEAR(counted.layout.getScale(), c.scale, 1e-5);
    }
    // The second word hangs from the B and makes the board 2 columns by 10 rows, so here the
    // height sets the scale: 5.04 / 10 = 0.504.
    CountedLayout tall({U"AB", U"BCDEFGHIJK"});
    EXPECT_EQ(tall.layout.getRows(), 10);
    EXPECT_NEAR(tall.layout.getScale(), 0.504f, 1e-5);
}

TEST(CrosswordLayout, DisplayCellsMapToBoardPositionsFromTheLowestRow) {
    CountedLayout counted({U"CASA", U"ASA", U"SAL", U"LAS"});
    const CrosswordLayout& layout = counted.layout;
    // Display row 0 is the lowest board row, here y = -2, so row = y + 2: y = 1 is row 3. The
    // leftmost column is x = 0, so columns equal x.
    EXPECT_EQ(layout.getPositionOfCell(0, 0), (Position{0, -2}));
    EXPECT_EQ(layout.getPositionOfCell(3, 5), (Position{5, 1}));
    EXPECT_EQ(layout.getRowOfPosition({3, 1}), 3);
    EXPECT_EQ(layout.getColumnOfPosition({3, 1}), 3);
    EXPECT_EQ(layout.getRowOfPosition({1, -2}), 0);
}

TEST(CrosswordLayout, AnsweredMarksOneWord) {
    CountedLayout counted({U"MAR", U"RIO"});
    counted.layout.setAnswered(1);
    // No word has index 7; the call must be ignored and must not add an entry or mark another
    // word.
    counted.layout.setAnswered(7);
    EXPECT_FALSE(counted.layout.getWords().at(0).answered);
    EXPECT_TRUE(counted.layout.getWords().at(1).answered);
}

TEST(CrosswordLayout, PlacesEveryWordWhereThePlainScanOfTheRulesDoes) {
    // Few letters make many crossings, repeated words and shorter words starting on the same cell; lists grow
    // past where the board runs out of crossings and words fall back below it.
    std::uint32_t state = 7;
    const auto next = [&state] {
        state = state * 1103515245u + 12345u;
        return (state >> 16) & 0x7FFF;
    };
    for (int list = 0; list < 300; ++list) {
        // The alphabet cycles through 2 to 5 letters: list 0 uses AB and list 3 uses ABCDE. Fewer
        // letters give more crossings and more repeated words.
        const std::u32string alphabet = std::u32string(U"ABCDE").substr(0, 2 + list % 4);
        std::vector<std::u32string> words(1 + next() % 60);
        for (std::u32string& word : words) {
            // Lengths run from 0 to 7, so empty words are part of the comparison too.
            const unsigned length = next() % 8;
            for (unsigned k = 0; k < length; ++k) word.push_back(alphabet[next() % alphabet.size()]);
        }
        const testsupport::ReferenceCrossword reference(words);
        CountedLayout counted(words);
        ASSERT_TRUE(testsupport::ReferenceCrossword::placementsOf(counted.layout) == reference.placements())
            << "list " << list;
        // Placements alone would not reveal a callback that fires twice or not at all for a cell,
        // so the reported count is compared as well.
        ASSERT_EQ(counted.cells, reference.cells()) << "list " << list;
    }
}
