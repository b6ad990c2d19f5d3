/*
 * Drives the play scene's typed-answer mode on a headless engine, by taps, simulated key releases
 * and auto-play. A test writes a scrambled question file, starts the scene from it, then feeds it
 * letters and reads back the answer label, the keyboard's keys, the session and the recorded host
 * calls. The file must be written before the scene starts. Used keys are hidden rather than
 * removed, so looking up a key gives a different result after each tap.
 */
#include <algorithm>

#include "NodeBox.h"
#include "QuizScreenFixture.h"
#include "engine/label/Label.h"
#include "engine/menu/Menu.h"
#include "engine/sprites/Sprite.h"
#include "engine/storage/UserDefault.h"
#include "ui/PointingHand.h"

using quiztest::QuizScreenFixture;

namespace {

constexpr const char* KEYBOARD = "answerTypeTypingHolder/keyboardHolder/keyboard";

class PlaySceneTypingTest : public QuizScreenFixture {
protected:
    // Writes a single question with id 5 and starts level 1 on it. Returns null when the scene
    // does not start, so callers assert on the result first.
    PlayScene* startTyped(const std::string& answer, const std::string& media = "Q_TEXT", bool autoPlay = false) {
        // The four empty fields after the answer are where select questions keep their wrong
        // options.
        writeQuestions({"5^Spell it^" + media + "^Q_WRITE^" + answer + "^^^^^H1^H2^H3^Q"});
        return startPlay(1, autoPlay);
    }

    static engine::Menu* keyboard(PlayScene* play) {
        return dynamic_cast<engine::Menu*>(play->getChildByPath(KEYBOARD));
    }

    static std::string answerText(PlayScene* play) {
        auto* label = dynamic_cast<engine::Label*>(play->getChildByPath("answerTypeTypingHolder/answer"));
        // A missing label gives a text no answer matches, so the comparison fails readably instead
        // of crashing.
        return label ? label->getString() : "(no label)";
    }

    // The first visible key of that name.
    static engine::MenuItem* key(PlayScene* play, const std::string& name) {
        // With a letter on several keys, each tap hides one and the next search finds another;
        // null means that all of them are used up. The keyboard itself must exist, as it is not
        // checked here.
        for (engine::Node* child : keyboard(play)->getChildren()) {
            if (child->getName() == name && child->isVisible()) return dynamic_cast<engine::MenuItem*>(child);
        }
        return nullptr;
    }

    // Presses the keys of the letters, one tap each.
    void type(PlayScene* play, const std::vector<std::string>& letters) {
        // Letters are strings because the cedilla takes two bytes in UTF-8. A failed assertion
        // leaves only this helper, and the calling test carries on.
        for (const std::string& letter : letters) {
            engine::MenuItem* item = key(play, letter);
            ASSERT_NE(item, nullptr) << letter;
            tap(item);
        }
    }
};

}  // namespace

TEST_F(PlaySceneTypingTest, TheKeyboardHoldsEveryLetterInThreeCentredRows) {
    PlayScene* play = startTyped("ABCDEFGHIJK");
    ASSERT_NE(play, nullptr);
    engine::Menu* keys = keyboard(play);
    ASSERT_NE(keys, nullptr);
    // Eleven answer letters and seven fillers make 18 keys, three full rows of six.
    ASSERT_EQ(keys->getChildren().size(), 18u);

    std::string names;
    std::vector<int> tags;
    for (engine::Node* child : keys->getChildren()) {
        names += child->getName();
        tags.push_back(child->getTag());
        // Frames of 20 x 22 give keys 22 x 24 apart, six to a row, rows counted from 1.
        const int index = child->getTag() - 100;
        // For example, index 7 is column 1 of the second row, at (22, 48).
        EXPECT_EQ(child->getPosition(), engine::Vec2((index % 6) * 22.0f, (index / 6 + 1) * 24.0f)) << index;
    }
    // Both sides are sorted because the order of the letters on the keys is not part of the check.
    // The tags below stay unsorted, so child order must follow tag order.
    std::sort(names.begin(), names.end());
    std::string expected = "ABCDEFGHIJK" + std::string("PQRSTVX");
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(names, expected);
    std::vector<int> expectedTags(18);
    for (int i = 0; i < 18; ++i) expectedTags[i] = 100 + i;
    EXPECT_EQ(tags, expectedTags);
    // Centred on the visible width, one point to the right, 14 points above the visible bottom.
    EXPECT_EQ(keys->getPosition(), engine::Vec2((480 - 22 * 6) * 0.5f + 1, 14));
    EXPECT_TRUE(play->getChildByPath("answerTypeTypingHolder")->isVisible());
    EXPECT_EQ(answerText(play), "___________");
}

TEST_F(PlaySceneTypingTest, TheAnswerLabelTakesTheAnswerFontAndPlace) {
    struct Case {
        const char* answer;
        const char* shown;
        float y;
    };
    // O, THE, LA and LOS are given from the start, while DE has to be typed. The 22-character
    // answer sits 14 points higher than the two short ones.
    for (const Case c : {Case{"O REI LEAO", "O ___ ____", 90}, Case{"THE END", "THE ___", 90},
                         Case{"LA CASA DE LOS ABUELOS", "LA ____ __ LOS _______", 104}}) {
        PlayScene* play = startTyped(c.answer);
        ASSERT_NE(play, nullptr);
        auto* label = dynamic_cast<engine::Label*>(play->getChildByPath("answerTypeTypingHolder/answer"));
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->getString(), c.shown);
        EXPECT_EQ(label->getBMFontFilePath(), "my assets/fonts/courier.fnt");
        EXPECT_EQ(label->getPosition(), engine::Vec2(238, c.y)) << c.answer;
        EXPECT_EQ(label->getDimensions(), engine::Size(120, 66));
        EXPECT_FLOAT_EQ(label->getScaleX(), 1.2f);
        EXPECT_FLOAT_EQ(label->getLineHeight(), 18.5f);
    }
}

TEST_F(PlaySceneTypingTest, TypingTheAnswerRightCountsItAndACedillaKeyTypesTheMark) {
    PlayScene* play = startTyped("CORA*AO");
    ASSERT_NE(play, nullptr);
    // The "*" in the stored answer stands for one place, filled by the key named with the UTF-8
    // bytes of the capital cedilla.
    type(play, {"C", "O", "R", "A", "\xC3\x87", "A"});
    // The literal is split because a hex escape takes in every hex digit that follows: the A would
    // otherwise become part of \x87.
    EXPECT_EQ(answerText(play),
              "CORA\xC3\x87"
              "A_");
    EXPECT_FALSE(play->isAnswerLocked());
    EXPECT_EQ(key(play, "\xC3\x87"), nullptr);

    // Cleared so that the first recorded call is the first one caused by the completing letter.
    host.calls.clear();
    type(play, {"O"});
    EXPECT_TRUE(play->isAnswerLocked());
    EXPECT_EQ(host.calls.front(), "stopLevelAudio()");
    EXPECT_NE(std::find(host.calls.begin(), host.calls.end(), "tryToShowInterstitial(inter-phone,inter-tablet)"),
              host.calls.end());
    EXPECT_EQ(session()->score, 100);
    EXPECT_EQ(session()->credits, 31);
    EXPECT_EQ(session()->getAnsweredInLevel("main", 1), 1);
}

// Filling the last place settles the question even when the spelling is wrong: the answer locks,
// but the level's count stays at 0.
TEST_F(PlaySceneTypingTest, AWrongSpellingCostsTenPoints) {
    PlayScene* play = startTyped("AB");
    ASSERT_NE(play, nullptr);
    type(play, {"B", "A"});
    EXPECT_TRUE(play->isAnswerLocked());
    EXPECT_EQ(session()->score, -10);
    EXPECT_EQ(session()->getAnsweredInLevel("main", 1), 0);
}

TEST_F(PlaySceneTypingTest, BackspaceEmptiesTheLastTypedPlaceAndShowsItsKeyAgain) {
    PlayScene* play = startTyped("MR. T");
    ASSERT_NE(play, nullptr);
    // Kept from before the tap, since a hidden key can no longer be found by name and the same key
    // must come back later.
    engine::MenuItem* r = key(play, "R");
    type(play, {"M"});
    tap(r);
    EXPECT_EQ(answerText(play), "MR. _");
    EXPECT_FALSE(r->isVisible());

    // The full stop and space are never typed, so backspace passes over them. The third press
    // finds nothing left to erase and changes nothing.
    const char* after[] = {"M_. _", "__. _", "__. _"};
    for (const char* expected : after) {
        press(play, "backspace");
        EXPECT_EQ(answerText(play), expected);
    }
    EXPECT_TRUE(r->isVisible());
}

TEST_F(PlaySceneTypingTest, APhysicalKeyboardPressesTheShownKeysAndBackspace) {
    PlayScene* play = startTyped("BOB");
    ASSERT_NE(play, nullptr);
    using Key = engine::EventKeyboard::KeyCode;
    auto release = [](Key code) {
        // The false marks a key release, the event the scene types on.
        engine::EventKeyboard released(code, false);
        engine::Director::getInstance()->getEventDispatcher()->dispatchEvent(&released);
    };
    press(play, "showHelp");
    release(Key::KEY_B);
    EXPECT_EQ(answerText(play), "___") << "a popup holds the keys";
    press(play, "hideHelp");

    const struct {
        Key key;
        const char* answer;
    } steps[] = {
        {Key::KEY_1, "___"},         {Key::KEY_B, "B__"}, {Key::KEY_O, "BO_"},
        {Key::KEY_BACKSPACE, "B__"}, {Key::KEY_O, "BO_"}, {Key::KEY_B, "BOB"},
    };
    // The 1 matches no shown key and is ignored. Backspace brings the O key back, which lets the
    // second O find it.
    for (const auto& step : steps) {
        release(step.key);
        EXPECT_EQ(answerText(play), step.answer) << static_cast<int>(step.key);
    }
    // The second B came from the other B key: both are used up now.
    EXPECT_EQ(key(play, "B"), nullptr);
    EXPECT_TRUE(play->isAnswerLocked());
    EXPECT_EQ(session()->getAnsweredInLevel("main", 1), 1);
}

TEST_F(PlaySceneTypingTest, KeysChangeNothingWhileAPopupIsOpenOrTheSceneIsSettled) {
    PlayScene* play = startTyped("AB");
    ASSERT_NE(play, nullptr);
    press(play, "showHelp");
    // Calls the callback directly, so the refusal has to come from the callback and not from touch
    // handling.
    play->letterHitCallback(key(play, "A"));
    EXPECT_EQ(answerText(play), "__");
    press(play, "hideHelp");

    type(play, {"A", "B"});
    ASSERT_TRUE(play->isAnswerLocked());
    press(play, "backspace");
    EXPECT_EQ(answerText(play), "AB");
    pressBackKey();
    ASSERT_TRUE(play->isLeaving());
    // Tries each key still showing, since a leaving scene must ignore them all.
    for (engine::Node* child : keyboard(play)->getChildren()) {
        if (child->isVisible()) play->letterHitCallback(child);
    }
    EXPECT_EQ(answerText(play), "AB");
}

TEST_F(PlaySceneTypingTest, TheFirstRunHandPointsAtEachNextKeyOverTheSpaces) {
    // Set before the scene is created, so that it starts with the tutorial hand.
    session()->isFirstRun = true;
    PlayScene* play = startTyped("AB C");
    ASSERT_NE(play, nullptr);
    engine::Sprite* hand = play->getTutorialHand();
    ASSERT_NE(hand, nullptr);
    EXPECT_FLOAT_EQ(hand->getRotation(), -30);
    // During the tutorial the main menu and backspace are disabled, leaving the player the pointed
    // key.
    EXPECT_EQ(dynamic_cast<engine::Menu*>(play->getChildByPath("menu"))->isEnabled(), false);
    EXPECT_EQ(
        dynamic_cast<engine::MenuItem*>(play->getChildByPath("answerTypeTypingHolder/menu/backspace"))->isEnabled(),
        false);

    // The space in "AB C" needs no key, so the hand goes from B straight to C.
    for (const char* letter : {"A", "B", "C"}) {
        engine::MenuItem* next = key(play, letter);
        ASSERT_NE(next, nullptr) << letter;
        EXPECT_TRUE(next->isEnabled()) << letter;
        EXPECT_EQ(next->getOpacity(), 255);
        // Beside the key, then at the end of its nudge with the fingertip on it.
        EXPECT_FALSE(testsupport::worldBox(next).containsPoint(PointingHand::fingertip(hand))) << letter;
        headless.advance(0.5f + 0.6f);
        EXPECT_TRUE(testsupport::worldBox(next).containsPoint(PointingHand::fingertip(hand))) << letter;
        for (engine::Node* other : keyboard(play)->getChildren()) {
            if (other != next && other->getName() != letter) {
                // Drawn dimmed: the key's picture takes the key's opacity.
                EXPECT_EQ(other->getChildren().at(0)->getDisplayedOpacity(), 60) << other->getName();
            }
        }
        tap(next);
        EXPECT_EQ(key(play, letter), nullptr) << letter;
    }
    EXPECT_EQ(answerText(play), "AB C");
    EXPECT_FALSE(hand->isVisible()) << "nothing left to point at";
    EXPECT_FALSE(session()->isFirstRun);
    // The default of true makes the check fail if the flag was never stored.
    EXPECT_FALSE(engine::UserDefault::getInstance()->getBoolForKey("isFirstRun", true));
    // No rewarded video is offered on the first run.
    EXPECT_EQ(std::find(host.calls.begin(), host.calls.end(), "checkForRewardedVideo()"), host.calls.end());
}

TEST_F(PlaySceneTypingTest, AutoPlayPressesALetterEveryTenthOfASecondFromTwoSeconds) {
    PlayScene* play = startTyped("ABCABC", "Q_TEXT", true);
    ASSERT_NE(play, nullptr);
    EXPECT_EQ(answerText(play), "______");
    const std::vector<std::string> expected = {"A_____", "AB____", "ABC___", "ABCA__", "ABCAB_", "ABCABC"};
    // The start-up frame already counted one frame of time.
    headless.advance(2.0f - 2 * testsupport::HeadlessEngine::FRAME);
    EXPECT_EQ(answerText(play), "______");
    // Presses come at 2.0 s, 2.1 s and so on. Each check falls one frame before the next press, so
    // exactly one letter is added per pass.
    for (const std::string& text : expected) {
        headless.advance(0.1f);
        EXPECT_EQ(answerText(play), text);
    }
    EXPECT_EQ(session()->score, 100);
}

TEST_F(PlaySceneTypingTest, AutoPlayTypesTheCedillaAndWaitsForAudioQuestions) {
    // The id 9 is what the host call below names, although the question is on the first line.
    writeQuestions({"9^Hear^Q_AUDIO^Q_WRITE^A*^^^^^H1^H2^H3^"});
    PlayScene* play = startPlay(1, true);
    ASSERT_NE(play, nullptr);
    headless.advance(2.0f);
    EXPECT_NE(std::find(host.calls.begin(), host.calls.end(), "playLevelAudio(main,9,false)"), host.calls.end());
    EXPECT_EQ(answerText(play), "__");
    // Audio questions start a second later, at 3.0 s; by 3.15 s both letters, at 3.0 and 3.1 s,
    // are in.
    headless.advance(1.15f);
    EXPECT_EQ(answerText(play), "A\xC3\x87");
    EXPECT_EQ(session()->score, 100);
}

TEST_F(PlaySceneTypingTest, AutoPlayPicksTheRightOfFourOptionsAfterTwoSeconds) {
    // Two questions are written so that another one follows the first answer.
    writeQuestionsLike("^Pick^Q_TEXT^Q_SELECT_4^RIGHT^A^B^C^^H1^H2^H3^Q", 2);
    PlayScene* play = startPlay(1, true);
    ASSERT_NE(play, nullptr);
    // Dropping the first 12 characters of the option's name leaves the suffix that its node in the
    // holder shares.
    const std::string slot = "answerTypeSelectHolder/option" + play->getCorrectOptionName().substr(12);
    // Auto-play shows the right option enlarged before it is chosen.
    EXPECT_FLOAT_EQ(play->getChildByPath(slot)->getScaleX(), 1.2f);
    headless.advance(1.9f);
    EXPECT_FALSE(play->isAnswerLocked());
    headless.advance(0.1f);
    EXPECT_TRUE(play->isAnswerLocked());
    EXPECT_EQ(session()->score, 100);
    // The mode stays on for the next question.
    headless.advance(2.2f);
    // Asked from the director, because the scene behind `play` may have been replaced by now.
    ASSERT_NE(runningPlay(), nullptr);
    EXPECT_TRUE(PlayScene::_autoPlayMode);
}
