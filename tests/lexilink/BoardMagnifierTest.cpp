/*
 * Checks when a board gets a magnifier and how a touch on it maps to a point of the board.
 */
#include <gtest/gtest.h>

#include <vector>

#include "lexilink/BoardMagnifier.h"
#include "lexilink/CrosswordLayout.h"

using lexiLink::BoardMagnifier;
using lexiLink::Words::Position;

TEST(BoardMagnifier, OnlyBoardsDrawnBelowHalfScaleAreMagnified) {
    struct Case {
        int columns;
        bool magnified;
    };
    // One word of n letters makes a board n columns wide. Ten columns are still drawn large
    // enough; eleven is the first width that is magnified.
    const std::vector<Case> cases = {{5, false}, {6, false}, {10, false}, {11, true}, {14, true}};
    for (const Case& c : cases) {
        lexiLink::CrosswordLayout layout;
        layout.layOut({std::u32string(static_cast<std::size_t>(c.columns), U'A')});
        ASSERT_EQ(layout.getColumns(), c.columns);
        EXPECT_EQ(BoardMagnifier::hasMagnifier(layout.getScale()), c.magnified) << c.columns;
    }
}

TEST(BoardMagnifier, TouchesInsideTheActiveRectangleKeepTheirPointUnderTheFinger) {
    struct Case {
        Position touch;
        Position board;
    };
    // Inside x 100 to 900 and y 710 to 1310 the point is mirrored about (500, 1010): (300, 800)
    // gives (1000 - 300, 2020 - 800) = (700, 1220). One step outside gives (0, 0).
    const std::vector<Case> cases = {
        {{500, 1010}, {500, 1010}}, {{100, 710}, {900, 1310}}, {{900, 1310}, {100, 710}}, {{300, 800}, {700, 1220}},
        {{90, 1000}, {0, 0}},       {{901, 1000}, {0, 0}},     {{500, 709}, {0, 0}},      {{500, 1311}, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.touch.x << "," << c.touch.y);
        const Position board = BoardMagnifier::validateTouchPosition(c.touch);
        EXPECT_EQ(board, c.board);
        // (0, 0) can stand for "not active" because mirrored x values never go below 100.
        EXPECT_EQ(BoardMagnifier::isActive(board), c.board.x != 0);
    }
}
