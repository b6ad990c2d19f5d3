/*
 * Plays whole rounds of the play scene, from start-up over answers, skips and popups to the screen
 * that follows. Most tests write a small question file, start a level, press events by name and
 * advance the clock past the outcome delay and the fade. They then ask the director which screen
 * is running. Levels hold 50 questions, and the count of answers already recorded in a level picks
 * the question shown. Progress lives in the session, so tests that start several rounds reset it
 * where an earlier round would shift the question.
 */
#include <algorithm>

#include "QuizScreenFixture.h"
#include "engine/label/Label.h"
#include "engine/sprites/Sprite.h"
#include "kit/ResolutionSuffix.h"
#include "kit/TextMenuItem.h"
#include "scenes/LevelsScene.h"
#include "scenes/LoaderScene.h"
#include "scenes/TheEndScene.h"

using quiztest::QuizScreenFixture;

namespace {

// Both lines begin with the separator so that a question number can be put in front, as in "12" +
// TYPED.
const std::string TYPED = "^What is it?^Q_PNG^Q_WRITE^CAT^^^^^Small.^Says meow.^Has whiskers.^";
const std::string FOUR = "^Pick one^Q_TEXT^Q_SELECT_4^RIGHT^WRONG A^WRONG B^WRONG C^^H1^H2^H3^Which one?";

// Adds shortcuts for recorded progress, a wrong pick and the wait for the next screen.
class PlaySceneFlowTest : public QuizScreenFixture {
protected:
    // Records `count` answers of a level, as earlier right answers would have.
    static void answered(int level, int count) {
        for (int i = 0; i < count; ++i) session()->answerIcon(level);
    }

    // The right answer can sit in different slots, so the scene is asked for it and the wrong pick
    // is slot 1, or slot 2 when slot 1 is right.
    static std::string wrongOptionOf(PlayScene* play) {
        return play->getCorrectOptionName() == "answerOption1" ? "answerOption2" : "answerOption1";
    }

    static engine::Label* label(PlayScene* play, const std::string& path) {
        // Gives null when the node is missing or is not a label.
        return dynamic_cast<engine::Label*>(play->getChildByPath(path));
    }

    // Long enough for the outcome delay and the fade that follows it.
    void waitForNextScreen() { headless.advance(PlayScene::OUTCOME_DELAY + PlayScene::FADE_DURATION + 0.1f); }
};

}  // namespace

// Level 3 begins at index 100, and 7 recorded answers move the start to index 107, which is
// question number 108. The counter shows the position inside the level counted from one: 7 + 1 =
// 8.
TEST_F(PlaySceneFlowTest, StartUpPlaysTheLevelsFirstUnansweredQuestion) {
    writeQuestionsLike(FOUR, 150);
    answered(3, 7);
    session()->setScore(340);
    PlayScene* play = startPlay(3);
    ASSERT_NE(play, nullptr);

    EXPECT_EQ(play->getQuestionIndex(), 107);
    EXPECT_EQ(play->getIconInfo().id, 108);
    EXPECT_EQ(play->getName(), "PlayScene");
    EXPECT_EQ(label(play, "description")->getString(), "Pick one");
    EXPECT_EQ(label(play, "iconTypeTextHolder/icon")->getString(), "Which one?");
    EXPECT_TRUE(play->getChildByPath("iconTypeTextHolder")->isVisible());
    EXPECT_FALSE(play->getChildByPath("iconTypeImageHolder")->isVisible());
    EXPECT_EQ(label(play, "answeredTotal")->getString(), "8");
    // No credits were set here, so 30 is the balance the session starts with.
    EXPECT_EQ(label(play, "userCredits")->getString(), "30");
    EXPECT_EQ(label(play, "userScore")->getString(), "340");
    // Checked first so that the two index accesses below stay in range.
    ASSERT_GE(host.calls.size(), 2u);
    EXPECT_EQ(host.calls[0], "changeBgColor1(0.0117647061,0.203921571,0.796078444)");
    EXPECT_EQ(host.calls[1], "changeBgColor2(0.996078432,0.933333337,0.337254912)");
}

TEST_F(PlaySceneFlowTest, StartUpErrorsProduceNoScene) {
    struct Case {
        std::vector<std::string> lines;
        int level;
        const char* error;
    };
    // Level 2 begins at the 51st line, so a file of one line has nothing for it, and an empty
    // first line counts as no question for level 1. The other two lines are found but ask for
    // answer types the scene refuses.
    const Case cases[] = {
        {{"1" + FOUR}, 2, "levelInfo can't empty"},
        {{"", "2" + FOUR}, 1, "levelInfo can't empty"},
        {{"1^Pick^Q_TEXT^Q_SELECT_5IMG^A^B^C^D^E^^^^Q"}, 1, "not supported type"},
        {{"1^Pick^Q_PNG^Q_SELECT_FIMG^A^B^C^D^E^^^^"}, 1, "not supported type"},
    };
    for (const Case& c : cases) {
        writeQuestions(c.lines);
        // Without this, the error of the round before could satisfy the check.
        startError.clear();
        EXPECT_EQ(startPlay(c.level), nullptr) << c.error;
        EXPECT_EQ(startError, c.error);
    }
}

// A right answer gives 100 points and one credit, 30 to 31, and is recorded in the level at once.
// The screen changes later, so leaving during the delay does not lose the result.
TEST_F(PlaySceneFlowTest, ARightAnswerScoresAndShowsTheNextQuestionAfterOneSecond) {
    writeQuestionsLike(FOUR, 100);
    PlayScene* play = startPlay(1);
    ASSERT_NE(play, nullptr);

    press(play, play->getCorrectOptionName());
    EXPECT_TRUE(play->isAnswerLocked());
    EXPECT_EQ(session()->score, 100);
    EXPECT_EQ(session()->credits, 31);
    EXPECT_EQ(session()->getAnsweredInLevel("main", 1), 1);
    EXPECT_TRUE(play->getChildByPath("popupRight")->isVisible());
    const std::vector<std::string> sounds = played();
    EXPECT_NE(std::find(sounds.begin(), sounds.end(), "packs/main/audios/congrats.mp3"), sounds.end());
    EXPECT_NE(std::find(host.calls.begin(), host.calls.end(), "tryToShowInterstitial(inter-phone,inter-tablet)"),
              host.calls.end());

    // At 0.9 seconds the delay of one second is not over, so the old scene must still be running.
    headless.advance(0.9f);
    EXPECT_EQ(runningPlay(), play);
    waitForNextScreen();
    ASSERT_NE(runningPlay(), nullptr);
    EXPECT_NE(runningPlay(), play);
    EXPECT_EQ(runningPlay()->getQuestionIndex(), 1);
}

TEST_F(PlaySceneFlowTest, AWrongAnswerCostsTenPointsAndShowsTheSameQuestionAgain) {
    writeQuestionsLike(FOUR, 100);
    session()->setScore(5);
    PlayScene* play = startPlay(1);
    ASSERT_NE(play, nullptr);

    press(play, wrongOptionOf(play));
    // The score may drop below zero: 5 - 10 = -5. Credits are not touched by a wrong answer.
    EXPECT_EQ(session()->score, -5);
    EXPECT_EQ(session()->credits, 30);
    EXPECT_TRUE(play->getChildByPath("popupWrong")->isVisible());
    const std::vector<std::string> sounds = played();
    EXPECT_NE(std::find(sounds.begin(), sounds.end(), "packs/main/audios/wrong.mp3"), sounds.end());
    // A second pick during the delay changes nothing.
    press(play, play->getCorrectOptionName());
    EXPECT_EQ(session()->score, -5);

    waitForNextScreen();
    ASSERT_NE(runningPlay(), nullptr);
    EXPECT_NE(runningPlay(), play);
    // A wrong answer is not recorded as answered, so the level's first unanswered question is
    // still index 0.
    EXPECT_EQ(runningPlay()->getQuestionIndex(), 0);
}

// With 49 answers recorded, the scene shows the level's 50th question; for level 3 that is index 2
// * 50 + 49 = 149. From there even a wrong answer leads to the levels instead of showing the
// question again.
TEST_F(PlaySceneFlowTest, ALevelsLastQuestionLeadsBackToTheLevels) {
    struct Case {
        int level;
        bool right;
    };
    for (const Case c : {Case{1, true}, Case{1, false}, Case{3, true}}) {
        writeQuestionsLike(FOUR, 200);
        // Rounds share the session, so answers left from the round before would move the start
        // away from the last question.
        resetProgress();
        answered(c.level, 49);
        PlayScene* play = startPlay(c.level);
        ASSERT_NE(play, nullptr);
        EXPECT_EQ(play->getQuestionIndex(), (c.level - 1) * 50 + 49);

        press(play, c.right ? play->getCorrectOptionName() : wrongOptionOf(play));
        waitForNextScreen();
        EXPECT_NE(dynamic_cast<LevelsScene*>(runningMainLayer()), nullptr) << "level " << c.level << " " << c.right;
    }
}

TEST_F(PlaySceneFlowTest, BackDuringTheOutcomeDelayLeavesAtOnceAndTheDelayedStepDoesNothing) {
    writeQuestionsLike(FOUR, 100);
    PlayScene* play = startPlay(1);
    ASSERT_NE(play, nullptr);
    press(play, play->getCorrectOptionName());
    // 0.3 seconds is well inside the outcome delay, so the step to the next question is still
    // pending when the back key comes.
    headless.advance(0.3f);

    pressBackKey();
    EXPECT_TRUE(play->isLeaving());
    headless.advance(PlayScene::FADE_DURATION + 0.1f);
    EXPECT_NE(dynamic_cast<LevelsScene*>(runningMainLayer()), nullptr);
    // Two more seconds carry the clock past the moment the pending step was due. If it still ran,
    // a play scene would replace the levels.
    headless.advance(2);
    EXPECT_NE(dynamic_cast<LevelsScene*>(runningMainLayer()), nullptr);
}

// The on-screen button is ignored while a popup is open, but the back key leaves the scene
// directly, without closing the popup first.
TEST_F(PlaySceneFlowTest, TheBackButtonWaitsForAnOpenPopupButTheBackKeyDoesNot) {
    writeQuestionsLike(FOUR, 100);
    PlayScene* play = startPlay(1);
    ASSERT_NE(play, nullptr);
    press(play, "showHelp");
    ASSERT_TRUE(play->isPopupOpen());

    press(play, "back");
    EXPECT_FALSE(play->isLeaving());
    pressBackKey();
    EXPECT_TRUE(play->isLeaving());
    headless.advance(PlayScene::FADE_DURATION + 0.1f);
    EXPECT_NE(dynamic_cast<LevelsScene*>(runningMainLayer()), nullptr);
}

TEST_F(PlaySceneFlowTest, TheBackButtonLeavesForTheLevelsOnce) {
    writeQuestionsLike(FOUR, 100);
    PlayScene* play = startPlay(1);
    ASSERT_NE(play, nullptr);
    auto* back = dynamic_cast<engine::MenuItem*>(play->getChildByPath("menu/back"));
    ASSERT_NE(back, nullptr);

    tap(back);
    EXPECT_TRUE(play->isLeaving());
    engine::Scene* next = engine::Director::getInstance()->getNextScene();
    // The second activation comes while the scene is already leaving. It must not build another
    // levels scene, so the director has to keep the same next scene.
    back->activate();
    EXPECT_EQ(engine::Director::getInstance()->getNextScene(), next);
    headless.advance(PlayScene::FADE_DURATION + 0.1f);
    EXPECT_NE(dynamic_cast<LevelsScene*>(runningMainLayer()), nullptr);
}

TEST_F(PlaySceneFlowTest, PicturesAreScaledDownOnTheLowerTiers) {
    struct Case {
        const char* suffix;
        float scale;
    };
    // A picture is looked up by question number, not by line, so this first line needs picture 12.
    writeQuestions({"12" + TYPED});
    // The scale halves with each lower tier: 2, then 1, then 0.5.
    for (const Case c : {Case{"", 2.0f}, Case{"-midres", 1.0f}, Case{"-lowres", 0.5f}}) {
        kit::setResolutionSuffix(c.suffix);
        PlayScene* play = startPlay(1);
        ASSERT_NE(play, nullptr);
        auto* icon = dynamic_cast<engine::Sprite*>(play->getChildByPath("iconTypeImageHolder/icon"));
        ASSERT_NE(icon, nullptr);
        EXPECT_TRUE(play->getChildByPath("iconTypeImageHolder")->isVisible());
        EXPECT_NE(icon->getTexture(), nullptr);
        EXPECT_FLOAT_EQ(icon->getScaleX(), c.scale) << c.suffix;
        EXPECT_FLOAT_EQ(icon->getScaleY(), c.scale) << c.suffix;
    }
    // The suffix is global state; left at the last tier, it would change the scenes of later
    // tests.
    kit::setResolutionSuffix("");
}

TEST_F(PlaySceneFlowTest, AudioQuestionsPlayThroughTheHostAndResetWhenItEnds) {
    writeQuestions({"7^Listen^Q_IAUDIO^Q_SELECT_4^RIGHT^A^B^C^^H1^H2^H3^"});
    PlayScene* play = startPlay(1);
    ASSERT_NE(play, nullptr);
    EXPECT_TRUE(play->getChildByPath("iconTypeAudioHolder")->isVisible());

    tap(play->getChildByPath("iconTypeAudioHolder/player"));
    // The host gets the pack name and the question number, here 7 although the question is on the
    // first line.
    EXPECT_NE(std::find(host.calls.begin(), host.calls.end(), "playLevelAudio(main,7,true)"), host.calls.end());
    EXPECT_TRUE(play->getChildByPath("iconTypeAudioHolder/playerPlaying")->isVisible());
    EXPECT_FALSE(play->getChildByPath("iconTypeAudioHolder/playerStopped")->isVisible());

    // Stands for the host's report that playback has ended, which brings the player back to its
    // stopped look.
    Callbacks::callback_playLevelAudio();
    EXPECT_FALSE(play->getChildByPath("iconTypeAudioHolder/playerPlaying")->isVisible());
    EXPECT_TRUE(play->getChildByPath("iconTypeAudioHolder/player")->isVisible());
    EXPECT_TRUE(play->getChildByPath("iconTypeAudioHolder/playerStopped")->isVisible());

    host.calls.clear();
    press(play, play->getCorrectOptionName());
    // Answering must stop the sound before it makes another host call, hence the check of the
    // first recorded call instead of a search.
    EXPECT_EQ(host.calls.front(), "stopLevelAudio()");
}

// Content errors of these kinds do not prevent the scene from starting. It is built as far as
// possible and logs the question number and line, and the player can still leave.
TEST_F(PlaySceneFlowTest, BadContentLogsOneLineNamingTheQuestionAndTheWayBackStillWorks) {
    struct Case {
        std::string line;
        std::string logged;
    };
    // The first question names a picture that is not there. The second line ends before its answer
    // type, which is therefore reported as empty. The third has 28 letters, more than the keyboard
    // takes.
    const Case cases[] = {
        {"44^Whose?^Q_PNG^Q_SELECT_4^RIGHT^A^B^C^^H1^H2^H3^", "question 44 (line 1): picture packs/main/png/44.png"},
        {"45^Short line^Q_TEXT", "question 45 (line 1): answer type '' has no answer area"},
        {"46^Long^Q_TEXT^Q_WRITE^ABCDEFGHIJKLMNOPQRSTUVWXYZAB^^^^^H1^H2^H3^Q",
         "question 46 (line 1): answer 'ABCDEFGHIJKLMNOPQRSTUVWXYZAB' has more letters"},
    };
    for (const Case& c : cases) {
        writeQuestions({c.line});
        // Emptied in each round so that the count below covers this question alone.
        log.lines.clear();
        PlayScene* play = startPlay(1);
        ASSERT_NE(play, nullptr) << c.line;
        EXPECT_EQ(std::count_if(log.lines.begin(), log.lines.end(),
                                [&](const std::string& line) { return line.find(c.logged) != std::string::npos; }),
                  1)
            << c.logged;
        pressBackKey();
        headless.advance(PlayScene::FADE_DURATION + 0.1f);
        EXPECT_NE(dynamic_cast<LevelsScene*>(runningMainLayer()), nullptr) << c.line;
    }
}

TEST_F(PlaySceneFlowTest, APlayScreenWithoutARequiredNodeStillBuildsAndLogsTheFileAndPath) {
    writeQuestionsLike(FOUR, 100);
    // The replacement layout has just the description label, so the holders and popups the scene
    // looks up are missing.
    folders.writeAsset("packs/main/scenes/PlayScreen.xml",
                       "<scene><label name=\"description\" font=\"my assets/fonts/bebasneue.fnt\"/></scene>");
    PlayScene* play = startPlay(1);
    ASSERT_NE(play, nullptr);

    EXPECT_TRUE(log.contains(
        "packs/main/scenes/PlayScreen.xml (question 1, line 1): node \"answerTypeSelectHolder\" is missing"));
    // One line for the missing holder, though the screen and its events look for five options in it.
    EXPECT_EQ(
        std::count_if(log.lines.begin(), log.lines.end(),
                      [](const std::string& line) { return line.find("answerTypeSelectHolder") != std::string::npos; }),
        1);
    EXPECT_TRUE(log.contains("packs/main/scenes/PlayScreen.xml (question 1, line 1): node \"popupHelp\" is missing"));
    // Both events act on the missing popup and have to pass without a crash.
    press(play, "showHelp");
    press(play, "hideHelp");
    pressBackKey();
    headless.advance(PlayScene::FADE_DURATION + 0.1f);
    EXPECT_NE(dynamic_cast<LevelsScene*>(runningMainLayer()), nullptr);
}

// The running scene is replaced when the next one can be built. Here question 2 is refused, so the
// finished scene stays and logs the reason.
TEST_F(PlaySceneFlowTest, ANextQuestionThatCannotStartLeavesThePlayerOnTheSceneWithTheWayBack) {
    writeQuestions({"1" + FOUR, "2^Pick^Q_TEXT^Q_SELECT_5IMG^A^B^C^D^E^^^^Q"});
    PlayScene* play = startPlay(1);
    ASSERT_NE(play, nullptr);

    press(play, play->getCorrectOptionName());
    waitForNextScreen();
    EXPECT_EQ(runningPlay(), play);
    EXPECT_TRUE(log.contains("play scene of level 1 cannot start: not supported type"));
    // If the scene still counted as leaving, the back key would be ignored and the player would be
    // stuck.
    EXPECT_FALSE(play->isLeaving());
    pressBackKey();
    headless.advance(PlayScene::FADE_DURATION + 0.1f);
    EXPECT_NE(dynamic_cast<LevelsScene*>(runningMainLayer()), nullptr);
}

// The first four fields change places among slots 1 to 4, while the fifth keeps slot 5.
TEST_F(PlaySceneFlowTest, OptionsShowEveryFieldOnceWithTheFifthInItsOwnSlot) {
    writeQuestions({"1^Pick^Q_TEXT^Q_SELECT_5^NONE_OF_THE_ABOVE^A^B^C^FIFTH^H1^H2^H3^Q",
                    "2^Pick^Q_TEXT^Q_SELECT_4^RIGHT^A^B^C^FIFTH^H1^H2^H3^Q"});
    PlayScene* five = startPlay(1);
    ASSERT_NE(five, nullptr);
    auto text = [](PlayScene* play, int slot) {
        auto* item = dynamic_cast<kit::TextMenuItem*>(
            play->getChildByPath("answerTypeSelectHolder/option" + std::to_string(slot)));
        return item ? item->getText() : std::string("(none)");
    };
    std::vector<std::string> firstFour;
    for (int slot = 1; slot <= 4; ++slot) firstFour.push_back(text(five, slot));
    // The order of the first four slots is not fixed, so the texts are sorted before they are
    // compared.
    std::sort(firstFour.begin(), firstFour.end());
    // The field NONE_OF_THE_ABOVE is shown as a readable sentence, not as written in the file.
    EXPECT_EQ(firstFour, (std::vector<std::string>{"A", "B", "C", "None of the above"}));
    EXPECT_EQ(text(five, 5), "FIFTH");
    EXPECT_TRUE(five->getChildByPath("answerTypeSelectHolder/option5")->isVisible());
    press(five, five->getCorrectOptionName());
    EXPECT_EQ(session()->score, 100);

    resetProgress();
    // One recorded answer makes the second line, with four options, the next question.
    session()->answerIcon(1);
    PlayScene* four = startPlay(1);
    ASSERT_NE(four, nullptr);
    // A question with four options ignores the filled fifth field: slot 5 keeps the text "5" and
    // stays hidden.
    EXPECT_EQ(text(four, 5), "5");
    EXPECT_FALSE(four->getChildByPath("answerTypeSelectHolder/option5")->isVisible());
}

TEST_F(PlaySceneFlowTest, TheAnswerOrSkipThatCompletesThePackLeadsToTheEndWhateverTheLevel) {
    // The fixture pack holds 120 questions; 119 are answered, the last one in level 2.
    writeQuestionsLike(FOUR, 120);
    for (const char* way : {"answer", "skip"}) {
        SCOPED_TRACE(way);
        resetProgress();
        // 50 + 20 + 49 = 119 of 120 are recorded. Level 3 holds just 20 questions, so the one left
        // is the last of level 2, at index 50 + 49 = 99. Finishing a level would normally lead to
        // the levels; finishing the pack takes precedence.
        answered(1, 50);
        answered(3, 20);
        answered(2, 49);
        PlayScene* play = startPlay(2);
        ASSERT_NE(play, nullptr);
        EXPECT_EQ(play->getQuestionIndex(), 99);

        if (std::string(way) == "answer") {
            press(play, play->getCorrectOptionName());
        } else {
            press(play, "showSkip");
            press(play, "skip");
        }
        waitForNextScreen();
        EXPECT_NE(dynamic_cast<TheEndScene*>(engine::Director::getInstance()->getRunningScene()), nullptr);
    }
}

TEST_F(PlaySceneFlowTest, TheStoreButtonOpensTheFirstLoaderTowardsTheStore) {
    writeQuestionsLike(FOUR, 100);
    PlayScene* play = startPlay(1);
    ASSERT_NE(play, nullptr);
    press(play, "cb_store");
    EXPECT_TRUE(play->isLeaving());
    // One frame is enough because the loader takes over without a fade.
    headless.frames(1);
    auto* loader = dynamic_cast<LoaderScene*>(engine::Director::getInstance()->getRunningScene());
    ASSERT_NE(loader, nullptr);
    // The loader carries its destination, so this tells a way to the store from other uses of the
    // same scene.
    EXPECT_EQ(loader->getForward(), LoaderScene::FORWARD_STORE);
}
