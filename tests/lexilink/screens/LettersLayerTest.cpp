/*
 * Drives the letter ring of a play scene through simulated fingers and checks what comes out: the
 * answer label, the selection, the boxes drawn, the credits, the sounds and the count of letters
 * still to answer. One fixture starts an ordinary level and reads those results back; a second,
 * built on it, starts the tutorial, where a hand traces words by itself. Time moves only when a
 * test advances the headless run, so animations must be stepped before their end state is read,
 * and a frame must be rendered before its drawing is inspected.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "../engine/Finger.h"
#include "ChallengeFixture.h"
#include "NodeBox.h"
#include "engine/renderer/HeadlessRenderer.h"
#include "engine/renderer/RenderRecord.h"
#include "engine/sprites/Sprite.h"
#include "kit/NodeExt.h"
#include "lexilink/screens/CanvasLayer.h"

using lexiLink::LetterLayer;
using lexiLink::LettersLayer;

namespace {
class LettersLayerTest : public lexitest::ChallengeFixture {
protected:
    // Plays level 1 (not the tutorial) and lets the opening shuffle finish.
    lexiLink::PlayScene* playLevel(const std::vector<std::string>& words) {
        // The words go in as level 1, behind a filler level 0, because a run that starts at level
        // 0 is the tutorial. The stored level must be set before the scene starts.
        writeLevels({{"SOL"}, words});
        storeLevel(1);
        lexiLink::PlayScene* scene = startPlay();
        headless.advance(0.5f);
        return scene;
    }

    std::string answerText(lexiLink::PlayScene* scene) const {
        return static_cast<engine::Label*>(scene->getChildByName("answer"))->getString();
    }

    // Joins the letters in the ring's own order, not in the order they stand on screen, so the
    // result stays the same after a shuffle.
    std::string letters() const {
        std::string text;
        for (LetterLayer* letter : wheel()->getLetterLayers()) text += letter->getLetter();
        return text;
    }

    // The boxes, in design points, of the shapes the last frame drew in `colour`.
    std::vector<engine::Rect> drawnIn(const engine::Color4F& colour) const {
        std::vector<engine::Rect> boxes;
        for (const engine::RenderRecord& record : headless.renderer().getLastFrame().records) {
            int rgba[4];
            engine::Rect box;
            // A record counts only when both its colour and its rectangle parse as four numbers;
            // anything else is passed over.
            if (std::sscanf(record.get("color").c_str(), "%d,%d,%d,%d", &rgba[0], &rgba[1], &rgba[2], &rgba[3]) != 4 ||
                std::sscanf(record.get("rect").c_str(), "%f,%f,%f,%f", &box.origin.x, &box.origin.y, &box.size.width,
                            &box.size.height) != 4) {
                continue;
            }
            const float wanted[] = {colour.r, colour.g, colour.b, colour.a};
            bool same = true;
            // Recorded colours are whole numbers from 0 to 255, so a difference of up to 1 absorbs
            // rounding: 0.75 gives 191.25, which matches 191 or 192 but not 190.
            for (int i = 0; i < 4; ++i) same = same && std::abs(rgba[i] - wanted[i] * 255) <= 1;
            if (same) boxes.push_back(box);
        }
        return boxes;
    }

    // Whether one of the boxes spans from one point to the other: a line drawn between them.
    static bool joins(const std::vector<engine::Rect>& boxes, const engine::Vec2& from, const engine::Vec2& to) {
        return std::any_of(boxes.begin(), boxes.end(),
                           [&](const engine::Rect& box) { return box.containsPoint(from) && box.containsPoint(to); });
    }

    // Needs at least one point, since the first is pressed and the last is lifted. With a single
    // point the finger goes down and up in place.
    void drag(testsupport::Finger& finger, const std::vector<engine::Vec2>& points) {
        finger.press(points.front());
        for (std::size_t i = 1; i < points.size(); ++i) finger.move(points[i]);
        finger.lift(points.back());
    }
};
}  // namespace

TEST_F(LettersLayerTest, RingHoldsTheFewestLettersAndEveryShuffleFollowsTheGeneratorFromTheLettersOwnOrder) {
    lexiLink::PlayScene* scene = playLevel({"ASA", "CASA", "SAL"});
    EXPECT_EQ(wheel()->getName(), "letters");
    EXPECT_EQ(wheel()->getPosition(), engine::Vec2(238, 90));
    // Each letter appears as often as the word that needs it most: ASA brings A, S, A, then CASA
    // adds only C and SAL only L, five in all.
    EXPECT_EQ(letters(), "ASACL");
    // The first arrangement of five letters, then the next two shuffles, worked out from the generator.
    const std::vector<std::vector<int>> arrangements = {{0, 2, 4, 3, 1}, {0, 3, 1, 2, 4}, {0, 3, 2, 1, 4}};
    // The shuffle is called directly through its callback with no sender, so no button has to be
    // found or touched.
    kit::MenuCallback shuffle = scene->get_callback_by_description("cb_shuffle");
    for (std::size_t round = 0; round < arrangements.size(); ++round) {
        if (round > 0) {
            shuffle(nullptr);
            headless.advance(0.5f);
        }
        // Five letters stand 360 / 5 = 72 degrees apart. In round 0, slot 1 holds letter 2, so
        // holder-2 is turned by 72 and its letter by 288, which add up to a full turn. Its origin
        // lies near (250.36, 51.96). Holders are looked up by index because A occurs twice.
        for (int slot = 0; slot < 5; ++slot) {
            const int letter = arrangements[round][static_cast<std::size_t>(slot)];
            engine::Node* holder = wheel()->getChildByName("holder-" + std::to_string(letter));
            ASSERT_NE(holder, nullptr);
            EXPECT_NEAR(holder->getRotation(), 72.0f * static_cast<float>(slot), 1e-3) << round << " " << slot;
            engine::Node* letterLayer = holder->getChildByName("letter");
            EXPECT_NEAR(letterLayer->getRotation(), 360 - 72.0f * static_cast<float>(slot), 1e-3);
            // Slot 0 is right of the centre, the others follow clockwise, 40 points out; the letter stays upright.
            const engine::Vec2 origin = letterLayer->convertToWorldSpace({0, 0});
            const float radians = 72.0f * static_cast<float>(slot) * 3.14159265f / 180;
            EXPECT_NEAR(origin.x, 238 + 40 * std::cos(radians), 1e-2);
            EXPECT_NEAR(origin.y, 90 - 40 * std::sin(radians), 1e-2);
            // A point 10 along the letter's own x axis at the same height as its origin proves the
            // two rotations cancel.
            EXPECT_NEAR(letterLayer->convertToWorldSpace({10, 0}).y, origin.y, 1e-2);
        }
    }
}

TEST_F(LettersLayerTest, ADragOverLettersSpellsAWordAndLiftingTheFingerSubmitsIt) {
    lexiLink::PlayScene* scene = playLevel({"OLA", "LOS", "SOL"});
    ASSERT_EQ(letters(), "OLAS");
    testsupport::Finger finger;
    finger.press(letterPoint("O"));
    finger.move(letterPoint("L"));
    // Going back over a chained letter changes nothing.
    finger.move(letterPoint("O"));
    finger.move(letterPoint("A"));
    EXPECT_EQ(answerText(scene), "OLA");
    // The chain is drawn in its yellow from letter to letter, the answer over an orange bar.
    headless.frames(1);
    // The lines are judged by their bounding boxes, so the check on O and S below matters: one box
    // covering the whole ring would pass the first two checks and fail that one.
    const std::vector<engine::Rect> lines = drawnIn({1.0f, 0.75f, 0.2f, 1.0f});
    EXPECT_TRUE(joins(lines, letterPoint("O"), letterPoint("L")));
    EXPECT_TRUE(joins(lines, letterPoint("L"), letterPoint("A")));
    EXPECT_FALSE(joins(lines, letterPoint("O"), letterPoint("S")));
    const std::vector<engine::Rect> bars = drawnIn({0.95f, 0.4f, 0.19f, 1.0f});
    ASSERT_EQ(bars.size(), 1u);
    EXPECT_GE(bars.front().size.width, testsupport::worldBox(scene->getChildByName("answer")).size.width);
    EXPECT_EQ(wheel()->getSelection().size(), 3u);
    EXPECT_TRUE(wheel()->getSelection().front()->isHighlighted());
    EXPECT_TRUE(scene->getChildByName("zoomMark")->isVisible());
    // Taken before the finger lifts, so that the drop of three for OLA can be measured afterwards.
    const int hidden = controller()->getLettersToAnswerCount();

    finger.lift(letterPoint("A"));
    EXPECT_EQ(answerText(scene), "");
    EXPECT_TRUE(wheel()->getSelection().empty());
    EXPECT_FALSE(wheel()->getLetterLayers().front()->isHighlighted());
    EXPECT_FALSE(scene->getChildByName("zoomMark")->isVisible());
    EXPECT_EQ(controller()->getLettersToAnswerCount(), hidden - 3);
    EXPECT_EQ(defaults()->getIntegerForKey("credits"), 31);
    EXPECT_EQ(played(), std::vector<std::string>{"hit1.mp3"});
    EXPECT_EQ(controller()->getCanvasLayer()->onTryAnswer(U"OLA"), 3);

    // A word not on the board is no credit and no sound.
    drag(finger, {letterPoint("S"), letterPoint("A"), letterPoint("L")});
    // The sound list keeps growing through the test, so a size of 1 is still the one hit from OLA.
    EXPECT_EQ(defaults()->getIntegerForKey("credits"), 31);
    EXPECT_EQ(played().size(), 1u);
}

TEST_F(LettersLayerTest, ATouchBesideEveryLetterSelectsNothing) {
    lexiLink::PlayScene* scene = playLevel({"OLA", "LOS", "SOL"});
    testsupport::Finger finger;
    // The press lands on the ring's centre, away from the letters, and only then does the finger
    // cross O. Afterwards the answer is empty and all 7 letters are still open.
    drag(finger, {{238, 90}, letterPoint("O"), {238, 90}});
    EXPECT_EQ(answerText(scene), "");
    EXPECT_EQ(controller()->getLettersToAnswerCount(), 7);
}

TEST_F(LettersLayerTest, RingsOfSixLettersOrMoreGrowWhileADragRuns) {
    struct Case {
        std::vector<std::string> words;
        float grown;
    };
    // Five letters stay at scale 1 and six grow to 1.2, which pins the limit between them. Each
    // 0.2 second step gives the scaling time to finish, first up and then back to 1 after the
    // lift.
    for (const Case& c : {Case{{"LAPIS"}, 1.0f}, Case{{"PLANOS"}, 1.2f}}) {
        SCOPED_TRACE(c.words.front());
        playLevel(c.words);
        testsupport::Finger finger;
        finger.press(letterPoint(c.words.front().substr(0, 1)));
        headless.advance(0.2f);
        EXPECT_FLOAT_EQ(wheel()->getChildByName("holder-0")->getScale(), c.grown);
        finger.lift(letterPoint(c.words.front().substr(0, 1)));
        headless.advance(0.2f);
        EXPECT_FLOAT_EQ(wheel()->getChildByName("holder-0")->getScale(), 1.0f);
    }
}

TEST_F(LettersLayerTest, ABlockedControllerDeclinesTouchesAndAnEndingTouchOnlyRefreshesTheAnswer) {
    lexiLink::PlayScene* scene = playLevel({"OLA", "LOS", "SOL"});
    testsupport::Finger finger;
    finger.press(letterPoint("O"));
    finger.move(letterPoint("L"));
    // Blocking in mid-drag separates the two cases: the touch already under way still ends, but
    // leaves OL on display and submits nothing, while the second finger's touch below is refused
    // from the start.
    controller()->blockUserActions();
    finger.lift(letterPoint("L"));
    EXPECT_EQ(answerText(scene), "OL");
    EXPECT_EQ(controller()->getLettersToAnswerCount(), 7);

    testsupport::Finger second(2);
    second.press(letterPoint("S"));
    second.move(letterPoint("O"));
    EXPECT_EQ(answerText(scene), "OL") << "a declined touch chains nothing";
}

namespace {
class TutorialTest : public LettersLayerTest {
protected:
    // No time is advanced here, so the tutorial tests count their seconds from the scene's start.
    // The check is an EXPECT because a fatal ASSERT cannot be used in a function that returns a
    // value.
    lexiLink::PlayScene* playTutorial() {
        writeLevels({{"SOL", "LOS"}});
        lexiLink::PlayScene* scene = startPlay();
        EXPECT_TRUE(controller()->isTutorialMode());
        return scene;
    }
    // The answer label shows the letters chained so far, whether a finger or the hand chained
    // them, so it serves as a view of the chain.
    std::string chained(lexiLink::PlayScene* scene) const { return answerText(scene); }
    // Where the hand points at a letter of the wheel: the letter's origin, in the wheel's space.
    engine::Vec2 handSpot(const std::string& letter) const {
        for (LetterLayer* layer : wheel()->getLetterLayers()) {
            if (layer->getLetter() == letter) return wheel()->convertToNodeSpace(layer->convertToWorldSpace({0, 0}));
        }
        ADD_FAILURE() << "no letter " << letter;
        return {};
    }
};
}  // namespace

TEST_F(TutorialTest, TheHandTracesTheFirstWordLetterByLetterWithoutSubmittingIt) {
    lexiLink::PlayScene* scene = playTutorial();
    ASSERT_NE(wheel()->getHand(), nullptr);
    EXPECT_EQ(wheel()->getHand()->getOpacity(), 0);
    // The steps add up from the start: S is chained by 1.5 seconds, SO by 2.2, SOL by 2.9, and the
    // chain is empty again by 3.6. Changing one step shifts all the later checks.
    headless.advance(1.5f);
    EXPECT_EQ(chained(scene), "S");
    headless.advance(0.2f);
    EXPECT_EQ(wheel()->getHand()->getOpacity(), 255);
    // On its way to the next letter, gliding.
    const engine::Vec2 from = handSpot("S");
    const engine::Vec2 to = handSpot("O");
    const engine::Vec2 hand = wheel()->getHand()->getPosition();
    // The hand must have covered more than a tenth of the way from S and be nearer to O than S is,
    // so neither resting on S nor drifting away from O passes.
    EXPECT_GT(hand.distance(from), 0.1f * from.distance(to));
    EXPECT_LT(hand.distance(to), from.distance(to));
    headless.advance(0.5f);
    EXPECT_EQ(chained(scene), "SO");
    headless.advance(0.7f);
    EXPECT_EQ(chained(scene), "SOL");
    headless.advance(0.7f);
    EXPECT_EQ(chained(scene), "") << "the hand lifted";
    EXPECT_EQ(controller()->getLettersToAnswerCount(), 5) << "the simulated finger submits nothing";
    EXPECT_TRUE(played().empty());
    // After the pause it traces the same word again.
    headless.advance(1.5f);
    EXPECT_EQ(chained(scene), "S");
}

TEST_F(TutorialTest, ARealTouchPausesTheHandAndOnlyTheDemonstratedWordIsSubmitted) {
    lexiLink::PlayScene* scene = playTutorial();
    // This is the same moment at which the test above finds SO, so the touch interrupts a
    // half-traced word.
    headless.advance(2.2f);
    ASSERT_EQ(chained(scene), "SO");
    testsupport::Finger finger;
    finger.press(letterPoint("L"));
    EXPECT_EQ(chained(scene), "L") << "the hand's chain is dropped";
    // Three seconds is far longer than the hand's 0.7 second step between letters, so a hand still
    // running would have changed the chain.
    headless.advance(3.0f);
    EXPECT_EQ(chained(scene), "L") << "the hand waits while the finger is down";
    finger.move(letterPoint("O"));
    finger.move(letterPoint("S"));
    finger.lift(letterPoint("S"));
    // LOS is a word of this level, but the hand is still showing SOL, so the lift leaves all 5
    // letters open and the word index at 0.
    EXPECT_EQ(controller()->getLettersToAnswerCount(), 5) << "LOS is not the word shown";
    EXPECT_EQ(wheel()->getTutorial()->getWordIndex(), 0);

    drag(finger, {letterPoint("S"), letterPoint("O"), letterPoint("L")});
    // SOL is the word shown, so its three letters are filled in, 5 - 3 = 2, and the tutorial moves
    // on to index 1.
    EXPECT_EQ(controller()->getLettersToAnswerCount(), 2);
    EXPECT_EQ(wheel()->getTutorial()->getWordIndex(), 1);
    // The hand now starts on the next word.
    for (int frame = 0; frame < 180 && chained(scene).empty(); ++frame) headless.frames(1);
    EXPECT_EQ(chained(scene), "L");
}
