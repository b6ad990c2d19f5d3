/*
 * Follows the credit balance through a running play scene: what it can buy, what a purchase or a
 * rewarded video changes, and what reaches the disk. A test sets the balance, starts level 1, then
 * presses events by name or taps menu nodes by path. It then compares the session, the labels and
 * the recorded host calls. Host callbacks are fired by hand, and time moves when the test advances
 * it, so fades and floating labels have to be waited out explicitly.
 */
#include <algorithm>
#include <filesystem>
#include <fstream>

#include "FileBytes.h"
#include "QuizScreenFixture.h"
#include "app/AppCallbacks.h"
#include "engine/label/Label.h"
#include "engine/storage/UserDefault.h"

using quiztest::QuizScreenFixture;

namespace {

// The line begins with the separator, leaving the place in front free for the question number.
const std::string QUESTION = "^Pick^Q_TEXT^Q_SELECT_4^RIGHT^A^B^C^^First hint^Second hint^Third hint^Q";

// Reads the scene through node paths, so the tests depend on the names in the play screen's
// layout.
class PlaySceneCreditsTest : public QuizScreenFixture {
protected:
    PlayScene* startWithCredits(int credits) {
        writeQuestionsLike(QUESTION, 3);
        // The balance has to be in the session before the scene starts, because the tests read
        // buttons and labels straight after the start.
        session()->setCredits(credits);
        return startPlay(1);
    }

    static bool enabled(PlayScene* play, const std::string& path) {
        auto* item = dynamic_cast<engine::MenuItem*>(play->getChildByPath(path));
        // A missing or differently typed node records a failure and counts as disabled, so the
        // remaining checks can still run.
        EXPECT_NE(item, nullptr) << path;
        return item && item->isEnabled();
    }

    // Hint 1, 2, 3 and the skip confirmation, in that order.
    static std::vector<bool> purchasesEnabled(PlayScene* play) {
        return {enabled(play, "popupHelp/menu/btnHint1"), enabled(play, "popupHelp/menu/btnHint2"),
                enabled(play, "popupHelp/menu/btnHint3"), enabled(play, "popupSkip/menu/btnSkipConfirmation")};
    }

    static std::string text(PlayScene* play, const std::string& path) {
        auto* label = dynamic_cast<engine::Label*>(play->getChildByPath(path));
        // The placeholder turns a missing label into a readable mismatch instead of a null
        // dereference.
        return label ? label->getString() : "(no label)";
    }

    // The path must name an existing node.
    static bool shown(PlayScene* play, const std::string& path) { return play->getChildByPath(path)->isVisible(); }

    // "+5" labels on the top-level credit label.
    static int rewardLabels(PlayScene* play) {
        int count = 0;
        // Children that are not labels, or carry another text, are left out of the count.
        for (engine::Node* child : play->getChildByPath("userCredits")->getChildren()) {
            auto* label = dynamic_cast<engine::Label*>(child);
            if (label && label->getString() == "+5") ++count;
        }
        return count;
    }
};

}  // namespace

TEST_F(PlaySceneCreditsTest, EveryPurchaseTheBalanceCannotPayIsDisabled) {
    struct Case {
        int credits;
        std::vector<bool> enabled;
    };
    // The edges lie at exact payment. A balance of 5 still buys hint 2, which costs 5, and 8 still
    // buys the skip, which costs 8. Hint 3 is out of reach at 5 and affordable at 8.
    const Case cases[] = {
        {3, {false, false, false, false}},
        {5, {true, true, false, false}},
        {8, {true, true, true, true}},
        {40, {true, true, true, true}},
    };
    for (const Case& c : cases) {
        PlayScene* play = startWithCredits(c.credits);
        ASSERT_NE(play, nullptr);
        EXPECT_EQ(purchasesEnabled(play), c.enabled) << c.credits;
        EXPECT_EQ(text(play, "userCredits"), std::to_string(c.credits));
        // The popups put a dollar sign before the balance, while the label at the top shows the
        // bare number.
        EXPECT_EQ(text(play, "popupHelp/userCredits"), "$" + std::to_string(c.credits));
        EXPECT_EQ(text(play, "popupSkip/userCredits"), "$" + std::to_string(c.credits));
    }
}

// Hint 1 costs 4, so 9 credits become 5. That still pays hint 1 or hint 2, but neither hint 3 nor
// the skip.
TEST_F(PlaySceneCreditsTest, AHintCostsItsPriceAndWhatTheRestCannotPayStaysDisabledAfterAVideo) {
    PlayScene* play = startWithCredits(9);
    ASSERT_NE(play, nullptr);
    press(play, "showHelp");
    ASSERT_TRUE(shown(play, "popupHelp"));
    tap(play->getChildByPath("popupHelp/menu/btnHint1"));

    EXPECT_EQ(session()->credits, 5);
    // The new balance must already be in the stored defaults, not just in the session.
    EXPECT_EQ(engine::UserDefault::getInstance()->getIntegerForKey("credits", 0), 5);
    EXPECT_EQ(text(play, "popupHelp/userCredits"), "$5");
    EXPECT_EQ(text(play, "popupHelp/hint"), "First hint");
    EXPECT_TRUE(shown(play, "popupHelp/hint"));
    // Buying one hint hides the buttons of the others too, so the popup shows the hint text in
    // their place.
    EXPECT_FALSE(shown(play, "popupHelp/menu/btnHint1"));
    EXPECT_FALSE(shown(play, "popupHelp/menu/btnHint3"));
    EXPECT_EQ(purchasesEnabled(play), (std::vector<bool>{true, true, false, false}));

    AppCallbacks::callback_rewardedVideoCompleted();
    EXPECT_EQ(session()->credits, 10);
    EXPECT_EQ(text(play, "userCredits"), "10");
    // The video lifts the balance from 5 to 10, enough for everything, yet hint 3 and the skip
    // stay disabled: a reward updates the labels but does not enable buttons again in the running
    // scene.
    EXPECT_EQ(purchasesEnabled(play), (std::vector<bool>{true, true, false, false}));
}

TEST_F(PlaySceneCreditsTest, OpeningHelpAgainHidesTheBoughtHintAndBringsTheButtonsBack) {
    PlayScene* play = startWithCredits(30);
    ASSERT_NE(play, nullptr);
    press(play, "showHelp");
    press(play, "showHint2");
    EXPECT_EQ(text(play, "popupHelp/hint"), "Second hint");
    // Hint 2 costs 5, so 30 becomes 25.
    EXPECT_EQ(session()->credits, 25);
    press(play, "hideHelp");
    EXPECT_FALSE(play->isPopupOpen());
    EXPECT_FALSE(shown(play, "popupHelp"));

    press(play, "showHelp");
    EXPECT_TRUE(play->isPopupOpen());
    // Reopening starts from the choice of hints; a hint bought earlier is not shown until it is
    // asked for again.
    EXPECT_FALSE(shown(play, "popupHelp/hint"));
    for (const char* button : {"btnHint1", "btnHint2", "btnHint3"}) {
        EXPECT_TRUE(shown(play, std::string("popupHelp/menu/") + button)) << button;
    }
    // Answering waits for the popup.
    press(play, play->getCorrectOptionName());
    EXPECT_FALSE(play->isAnswerLocked());
}

TEST_F(PlaySceneCreditsTest, APopupClosedByItsButtonGivesTheQuestionBack) {
    // The button that opens each popup; each closes by its own "close" button.
    const std::pair<const char*, const char*> popups[] = {
        {"menu/help", "popupHelp"},
        {"menu/skip", "popupSkip"},
        {"menuRewardedVideo/buttonRewardedVideo", "popupRewardedVideo"},
    };
    // A new scene is started in each round, so the answer given at the end of one does not lock
    // the next.
    for (const auto& [button, popup] : popups) {
        SCOPED_TRACE(popup);
        // A video known to be ready shows its button.
        engine::UserDefault::getInstance()->setBoolForKey("hasRewardedVideo", true);
        PlayScene* play = startWithCredits(12);
        ASSERT_NE(play, nullptr);
        tap(play->getChildByPath(button));
        ASSERT_TRUE(shown(play, popup));
        tap(play->getChildByPath(std::string(popup) + "/menu/close"));
        EXPECT_FALSE(shown(play, popup));

        // An open popup blocks answering, so an accepted pick shows that closing also cleared the
        // open state and did not merely hide the node.
        press(play, play->getCorrectOptionName());
        EXPECT_TRUE(shown(play, "popupRight")) << "the answer is taken";
    }
}

// The whole balance goes, 8 - 8 = 0, and the score of 40 is left alone. The skipped question
// counts as answered, which is why the next scene shows index 1.
TEST_F(PlaySceneCreditsTest, ASkipCostsEightCountsTheQuestionAndShowsTheNextOne) {
    PlayScene* play = startWithCredits(8);
    ASSERT_NE(play, nullptr);
    session()->setScore(40);
    press(play, "showSkip");
    ASSERT_TRUE(play->isPopupOpen());
    tap(play->getChildByPath("popupSkip/menu/btnSkipConfirmation"));

    EXPECT_EQ(session()->credits, 0);
    EXPECT_EQ(session()->score, 40);
    EXPECT_EQ(session()->getAnsweredInLevel("main", 1), 1);
    EXPECT_NE(std::find(host.calls.begin(), host.calls.end(), "tryToShowInterstitial(inter-phone,inter-tablet)"),
              host.calls.end());
    EXPECT_TRUE(play->isLeaving());
    // The extra tenth of a second carries the clock past the end of the fade, when the next scene
    // is the running one.
    headless.advance(PlayScene::FADE_DURATION + 0.1f);
    ASSERT_NE(runningPlay(), nullptr);
    EXPECT_EQ(runningPlay()->getQuestionIndex(), 1);
}

// The charge and the answered count have to survive or vanish together. With the skip's last byte
// gone, a restart must find 8 credits and no answered question, never one change without the
// other.
TEST_F(PlaySceneCreditsTest, ASkipCutShortOnDiskChargesNothingAndCountsNothing) {
    PlayScene* play = startWithCredits(8);
    ASSERT_NE(play, nullptr);
    const std::filesystem::path file = folders.writable() / engine::UserDefault::FILE_NAME;
    // Taken before the skip, so the growth checked below shows that the skip really wrote
    // something that can be cut short.
    const std::size_t before = testsupport::storeRecords(file).size();
    press(play, "showSkip");
    tap(play->getChildByPath("popupSkip/menu/btnSkipConfirmation"));
    const std::string after = testsupport::storeRecords(file);
    ASSERT_GT(after.size(), before);
    // The instance has to go before the file is rewritten; otherwise the new session would read
    // the values still held in memory instead of the shortened file.
    engine::UserDefault::destroyInstance();

    // A crash while the skip was being written: its last byte never reached the disk.
    std::ofstream(file, std::ios::binary | std::ios::trunc) << after.substr(0, after.size() - 1);
    Session restarted;
    EXPECT_EQ(restarted.credits, 8);
    EXPECT_EQ(restarted.getAnsweredInLevel("main", 1), 0);
}

// The button stays hidden until the host reports a video. A tap then opens the popup, the play
// event passes the request to the host, and the reward is paid when the host reports completion:
// 12 + 5 = 17.
TEST_F(PlaySceneCreditsTest, ARewardedVideoRunsThroughTheHostsStepsAndPaysFiveOnce) {
    PlayScene* play = startWithCredits(12);
    ASSERT_NE(play, nullptr);
    EXPECT_NE(std::find(host.calls.begin(), host.calls.end(), "checkForRewardedVideo()"), host.calls.end());
    EXPECT_FALSE(shown(play, "menuRewardedVideo/buttonRewardedVideo"));

    Callbacks::callback_hasRewardedVideo();
    ASSERT_TRUE(shown(play, "menuRewardedVideo/buttonRewardedVideo"));
    tap(play->getChildByPath("menuRewardedVideo/buttonRewardedVideo"));
    EXPECT_TRUE(play->isPopupOpen());
    EXPECT_TRUE(shown(play, "popupRewardedVideo"));
    press(play, "playRewardedVideo");
    EXPECT_EQ(host.calls.back(), "playRewardedVideo()");

    // Clearing the records leaves just the sounds of the reward, so the comparison below can
    // demand the coin sound and nothing else.
    audio->clearRecords();
    AppCallbacks::callback_rewardedVideoCompleted();
    EXPECT_EQ(session()->credits, 17);
    EXPECT_EQ(text(play, "userCredits"), "17");
    EXPECT_EQ(text(play, "popupHelp/userCredits"), "$17");
    EXPECT_EQ(rewardLabels(play), 1);
    EXPECT_EQ(played(), (std::vector<std::string>{"my assets/audios/coins.mp3"}));
    EXPECT_FALSE(play->isPopupOpen());
    EXPECT_FALSE(shown(play, "popupRewardedVideo"));
    // The button goes away with the paid video, so the same video is not offered twice.
    EXPECT_FALSE(shown(play, "menuRewardedVideo/buttonRewardedVideo"));

    // The floating "+5" rises and leaves by itself.
    headless.advance(1.1f);
    EXPECT_EQ(rewardLabels(play), 0);
}

TEST_F(PlaySceneCreditsTest, ASkippedVideoClosesThePopupSoAnsweringWorksAgain) {
    engine::UserDefault::getInstance()->setBoolForKey("hasRewardedVideo", true);
    PlayScene* play = startWithCredits(12);
    ASSERT_NE(play, nullptr);
    // A video known to be ready shows its button at once, without asking the host.
    EXPECT_TRUE(shown(play, "menuRewardedVideo/buttonRewardedVideo"));
    EXPECT_EQ(std::find(host.calls.begin(), host.calls.end(), "checkForRewardedVideo()"), host.calls.end());

    press(play, "showRewardedVideoPopup");
    ASSERT_TRUE(play->isPopupOpen());
    Callbacks::callback_rewardedVideoSkipped();
    EXPECT_FALSE(play->isPopupOpen());
    EXPECT_FALSE(shown(play, "popupRewardedVideo"));
    // A skipped video pays nothing.
    EXPECT_EQ(session()->credits, 12);
    press(play, play->getCorrectOptionName());
    EXPECT_TRUE(play->isAnswerLocked());
}

// Listeners are registered under the scene's object id. If they outlived the scene, a later host
// callback would reach a destroyed object.
TEST_F(PlaySceneCreditsTest, ADestroyedSceneNoLongerListensToTheHost) {
    PlayScene* play = startWithCredits(12);
    ASSERT_NE(play, nullptr);
    // The id is copied now because the scene is gone by the time it is checked.
    const int id = play->getObjectId();
    ASSERT_TRUE(Callbacks::getInstance()->rewardedVideoObserver.hasListener(id));
    // Emptied so that the stopLevelAudio call found below comes from leaving the scene.
    host.calls.clear();
    pressBackKey();
    headless.advance(PlayScene::FADE_DURATION + 0.1f);

    EXPECT_FALSE(Callbacks::getInstance()->rewardedVideoObserver.hasListener(id));
    EXPECT_FALSE(Callbacks::getInstance()->levelAudioObserver.hasListener(id));
    EXPECT_NE(std::find(host.calls.begin(), host.calls.end(), "stopLevelAudio()"), host.calls.end());
    AppCallbacks::callback_rewardedVideoCompleted();
    // The reward does not depend on a play scene: the session still goes from 12 to 17 after the
    // scene has gone.
    EXPECT_EQ(session()->credits, 17);
}
