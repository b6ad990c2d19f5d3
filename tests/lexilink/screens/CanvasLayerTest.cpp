/*
 * Plays small word lists through the real play scene and looks at the board it builds. The fixture
 * writes the level files, the controller creates the CanvasLayer, and answers go straight to
 * onTryAnswer, whose results are 1 for newly shown cells, 2 for no board word and 3 for a word
 * already visible. The effects are read back from the cell labels, the controller's count of
 * hidden letters and the stored answers. The last tests cover the magnifier of wide boards.
 */
#include <gtest/gtest.h>

#include "ChallengeFixture.h"
#include "engine/sprites/Sprite.h"
#include "lexilink/screens/CanvasLayer.h"

using lexiLink::CanvasLayer;

namespace {
class CanvasLayerTest : public lexitest::ChallengeFixture {
protected:
    // Plays level 1 (not the tutorial) of the given words.
    CanvasLayer* playBoard(const std::vector<std::string>& words) {
        // Level 0 is the tutorial, so a filler word takes it and the given words become level 1.
        writeLevels({{"SOL"}, words});
        storeLevel(1);
        startPlay();
        return controller()->getCanvasLayer();
    }

    std::string column(CanvasLayer* board, int columnIndex, int rows) const {
        std::string text;
        // Goes from the highest row down, because row 0 is the lowest on screen. A hidden or empty
        // cell adds just its separator.
        for (int row = rows - 1; row >= 0; --row) text += cellText(board, row, columnIndex) + "|";
        return text;
    }
};
}  // namespace

TEST_F(CanvasLayerTest, GridCoversTheLayoutAndOnlyWordCellsGetATile) {
    CanvasLayer* board = playBoard({"CASA", "ASA", "SAL", "LAS"});
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(board->getName(), "canvas");
    EXPECT_FLOAT_EQ(board->getScale(), 0.84f);
    EXPECT_EQ(board->getPosition(), engine::Vec2(240, 240));
    EXPECT_FALSE(board->hasMagnifier());
    engine::Node* holder = board->getChildren().front();
    EXPECT_EQ(holder->getChildrenCount(), 24u);  // 6 columns by 4 rows
    EXPECT_EQ(holder->getPosition(), engine::Vec2(-75, -50));
    struct Case {
        const char* name;
        bool tiled;
    };
    // Row 0 is the lowest row, holding only ASA's last A; LAS runs on row 1 from column 3.
    for (const Case& c :
         {Case{"cel-r0-c1", true}, Case{"cel-r0-c0", false}, Case{"cel-r3-c3", true}, Case{"cel-r2-c0", true},
          Case{"cel-r3-c0", false}, Case{"cel-r1-c5", true}, Case{"cel-r0-c5", false}}) {
        auto* cell = static_cast<engine::Sprite*>(holder->getChildByName(c.name));
        ASSERT_NE(cell, nullptr) << c.name;
        EXPECT_EQ(cell->getSpriteFrame() != nullptr, c.tiled) << c.name;
        EXPECT_FLOAT_EQ(cell->getScale(), 0.9f);
    }
    // Crossings count once: CASA brings 4 cells, ASA hangs from its first A and adds 2, SAL and
    // LAS add 2 each, which makes 10.
    EXPECT_EQ(controller()->getLettersToAnswerCount(), 10);
}

TEST_F(CanvasLayerTest, AnswersUncoverTheirCellsOnceAndCountThemDown) {
    CanvasLayer* board = playBoard({"CASA", "ASA", "SAL", "LAS"});
    // ASA uncovers three cells, 10 to 7, including the A it shares with CASA. CASA then has C, S
    // and its last A left to show, 7 to 4.
    EXPECT_EQ(board->onTryAnswer(U"ASA"), 1);
    EXPECT_EQ(controller()->getLettersToAnswerCount(), 7);
    EXPECT_EQ(column(board, 1, 4), "|A|S|A|");
    EXPECT_EQ(cellText(board, 2, 0), "");

    EXPECT_EQ(board->onTryAnswer(U"CASA"), 1);
    EXPECT_EQ(controller()->getLettersToAnswerCount(), 4);
    EXPECT_EQ(cellText(board, 2, 0) + cellText(board, 2, 2) + cellText(board, 2, 3), "CSA");

    // The repeated answer is recognised as visible: it costs no letters and adds no second entry
    // to the stored list below.
    EXPECT_EQ(board->onTryAnswer(U"ASA"), 3);
    EXPECT_EQ(controller()->getLettersToAnswerCount(), 4);
    // Every letter of a found word bounces, hidden or not.
    engine::Node* label = board->getChildren().front()->getChildByName("cel-r2-c1")->getChildByName("label");
    EXPECT_GT(label->getNumberOfRunningActions(), 0u);
    headless.advance(1.1f);
    EXPECT_NEAR(label->getScale(), 1.1f, 1e-4);
    // The newest word stands first, and the key ends with the selected language.
    EXPECT_EQ(defaults()->getStringForKey("answeredWords_ptBR"), "CASA,ASA,");
}

TEST_F(CanvasLayerTest, AnswersThatAreNoBoardWordChangeNothing) {
    CanvasLayer* board = playBoard({"CAF\xC9", "FE"});
    struct Case {
        const char* name;
        std::u32string answer;
    };
    for (const Case& c :
         {Case{"without the accent", U"CAFE"}, Case{"not a word of the level", U"FACE"}, Case{"empty", U""}}) {
        EXPECT_EQ(board->onTryAnswer(c.answer), 2) << c.name;
    }
    // CAFÉ has four cells and FE adds one, as the two cross at the F. The refused answers left all
    // five hidden.
    EXPECT_EQ(controller()->getLettersToAnswerCount(), 5);
    EXPECT_EQ(board->onTryAnswer(U"CAF\u00C9"), 1);
}

TEST_F(CanvasLayerTest, AnEmptyLevelHasNothingToAnswer) {
    CanvasLayer* board = playBoard({});
    EXPECT_EQ(board->getChildren().front()->getChildrenCount(), 1u);
    EXPECT_EQ(board->onTryAnswer(U"SOL"), 2);
    EXPECT_EQ(controller()->getLettersToAnswerCount(), 0);
}

TEST_F(CanvasLayerTest, HintShowsTheFirstHiddenLetterInGoldAndNothingOnAFullBoard) {
    CanvasLayer* board = playBoard({"MAR", "RIO", "SOL"});
    const int hidden = controller()->getLettersToAnswerCount();
    board->onTryAnswer(U"MAR");
    board->hint();
    // MAR shows three letters and the hint one more, hence 4.
    EXPECT_EQ(controller()->getLettersToAnswerCount(), hidden - 4);
    // RIO hangs from MAR's R at column 2: its I is the first hidden letter.
    engine::Node* cell = nullptr;
    // Of the three words just RIO has an I, so the label found this way is the hinted cell.
    for (engine::Node* candidate : board->getChildren().front()->getChildren()) {
        auto* label = static_cast<engine::Label*>(candidate->getChildByName("label"));
        if (label->getString() == "I") cell = label;
    }
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->getColor(), engine::Color3B(255, 200, 0));
    // A hinted letter does not count as an answer: MAR stays the one stored word.
    EXPECT_TRUE(lexiLink::Session::getInstance()->getAnsweredWords(lexiLink::Session::CURRENT_DAILY) ==
                std::vector<std::u32string>{U"MAR"});

    while (controller()->getLettersToAnswerCount() > 0) board->hint();
    board->hint();
    EXPECT_EQ(controller()->getLettersToAnswerCount(), 0);
}

TEST_F(CanvasLayerTest, OnlyBoardsDrawnBelowHalfScaleMagnifyUnderTheFinger) {
    // Ten and eleven letters side by side: scales 0.504 and about 0.458.
    struct Case {
        const char* word;
        bool magnified;
    };
    for (const Case& c : {Case{"ABCDEFGHIJ", false}, Case{"ABCDEFGHIJK", true}}) {
        lexiLink::CrosswordLayout layout;
        layout.layOut({std::u32string(c.word, c.word + std::char_traits<char>::length(c.word))});
        std::vector<std::u32string> words;
        for (const auto& entry : layout.getWords()) words.push_back(entry.second.text);
        // Scale times columns is 5.04 here, as on the six-column board at 0.84: ten columns give
        // 0.504 and eleven about 0.458, on either side of one half.
        CanvasLayer* board = CanvasLayer::create(words);
        EXPECT_EQ(board->hasMagnifier(), c.magnified) << c.word;
    }
}

TEST_F(CanvasLayerTest, AMagnifiedTouchDoublesTheBoardUnderTheFingerAndRestsWhenLifted) {
    CanvasLayer* board = playBoard({"ABCDEFGHIJK"});
    ASSERT_TRUE(board->hasMagnifier());
    const float base = board->getBaseScale();
    // The active rectangle lies beyond the 480-point design, so the finger is simulated at the handlers.
    kit::IntrusivePtr<engine::Touch> outside(engine::Touch::create(1, {90, 1000}, {90, 0}));
    EXPECT_FALSE(board->onTouchBegan(outside.get(), nullptr));
    kit::IntrusivePtr<engine::Touch> inside(engine::Touch::create(1, {500, 1010}, {500, 0}));
    EXPECT_TRUE(board->onTouchBegan(inside.get(), nullptr));
    EXPECT_FALSE(board->onTouchBegan(inside.get(), nullptr)) << "already zoomed";
    headless.advance(0.1f);
    // The zoom is animated, so the doubled scale is read after time has passed.
    EXPECT_NEAR(board->getScale(), 2 * base, 1e-4);
    EXPECT_EQ(board->getPosition(), engine::Vec2(500, 1010));

    // The board moves against the finger: 100 right and 10 down shifts it 100 left and 10 up, from
    // (500, 1010) to (400, 1020).
    inside->moveTo({600, 1000}, {600, 0});
    board->onTouchMoved(inside.get(), nullptr);
    EXPECT_EQ(board->getPosition(), engine::Vec2(400, 1020));
    board->onTouchEnded(inside.get(), nullptr);
    // The zoom state ends at once on lifting, while scale and position need the time advanced
    // below to return.
    EXPECT_FALSE(board->isZoomed());
    headless.advance(0.2f);
    EXPECT_NEAR(board->getScale(), base, 1e-4);
    EXPECT_EQ(board->getPosition(), engine::Vec2(500, 1010));

    // The same touch that zoomed before is refused once the controller blocks the player.
    controller()->blockUserActions();
    EXPECT_FALSE(board->onTouchBegan(inside.get(), nullptr));
}
