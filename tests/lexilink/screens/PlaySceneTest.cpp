/*
 * Plays the daily level headless through its scenes and checks the board, the stored values, the
 * sounds and the scene changes. A test writes the word files, stores the level if it wants another
 * than the first, and only then calls startPlay. Answers go straight to the controller, while
 * leaving goes through callbacks looked up by name or through a key event. A scene change is first
 * seen as the director's next scene and counts as finished after 1.1 s.
 */
#include <gtest/gtest.h>

#include <ctime>

#include "../engine/Finger.h"
#include "ChallengeFixture.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventKeyboard.h"
#include "engine/label/Label.h"
#include "engine/nodes/Scene.h"
#include "lexilink/screens/CanvasLayer.h"
#include "lexilink/screens/LoaderDailyChallengeScene.h"
#include "lexilink/screens/VictoryPopup.h"
#include "scenes/LoaderScene.h"

using lexiLink::Session;

namespace {
class PlaySceneTest : public lexitest::ChallengeFixture {
protected:
    void pressBack() {
        // The second argument false makes this a key release, so the tests leave on the release
        // with no press before it.
        engine::EventKeyboard released(engine::EventKeyboard::KeyCode::KEY_BACK, false);
        engine::Director::getInstance()->getEventDispatcher()->dispatchEvent(&released);
    }
    // The scene the director changes to next: the first loader's fade, once the way home is taken.
    engine::Scene* nextScene() const { return engine::Director::getInstance()->getNextScene(); }
    // Finds every word of the level, as the player would.
    void findAll() {
        for (const std::u32string& word : controller()->getCurrentWords()) controller()->onTryAnswer(word, false);
    }
    lexiLink::VictoryPopup* popup(engine::Scene* scene) const {
        for (engine::Node* child : scene->getChildren()) {
            if (auto* found = dynamic_cast<lexiLink::VictoryPopup*>(child)) return found;
        }
        return nullptr;
    }
};
}  // namespace

TEST_F(PlaySceneTest, TheTutorialEventRunsOnTheFirstDailyLevelOnly) {
    writeLevels({{"SOL", "LOS"}, {"OLA", "LOS", "SOL"}});
    for (int level : {0, 1}) {
        storeLevel(level);
        lexiLink::PlayScene* scene = startPlay();
        EXPECT_EQ(scene->getChildByName("tutorialMark")->isVisible(), level == 0) << level;
        EXPECT_EQ(wheel()->getHand() != nullptr, level == 0);
    }
}

// Popping the pushed scene makes the same PlayScene enter a second time, so a child added on entry
// without a check would be there twice. Level 1 keeps the tutorial out of it.
TEST_F(PlaySceneTest, TheBoardAndTheWheelAreAddedOnceWhenTheSceneEntersAgain) {
    writeLevels({{"SOL"}, {"OLA", "LOS", "SOL"}});
    storeLevel(1);
    lexiLink::PlayScene* scene = startPlay();
    engine::Director::getInstance()->pushScene(engine::Scene::create());
    headless.frames(2);
    engine::Director::getInstance()->popScene();
    headless.frames(2);
    ASSERT_EQ(engine::Director::getInstance()->getRunningScene(), scene);
    int boards = 0;
    int wheels = 0;
    for (engine::Node* child : scene->getChildren()) {
        boards += child->getName() == "canvas";
        wheels += child->getName() == "letters";
    }
    EXPECT_EQ(boards, 1);
    EXPECT_EQ(wheels, 1);
}

// The key and the cb_back callback must share one guard: after the first request, neither the
// other way nor the same one again may put a second loader in place of the first.
TEST_F(PlaySceneTest, BackTwiceLeavesOnce) {
    writeLevels({{"SOL"}, {"OLA", "LOS", "SOL"}});
    storeLevel(1);
    lexiLink::PlayScene* scene = startPlay();
    pressBack();
    engine::Scene* home = nextScene();
    ASSERT_NE(home, nullptr);
    scene->get_callback_by_description("cb_back")(nullptr);
    pressBack();
    EXPECT_EQ(nextScene(), home);
    EXPECT_TRUE(controller()->areUserActionsBlocked());
    headless.advance(1.1f);
    EXPECT_NE(dynamic_cast<LoaderScene*>(engine::Director::getInstance()->getRunningScene()), nullptr);
}

TEST_F(PlaySceneTest, FoundWordsAreShownAgainAfterARestartWithoutSoundOrCredit) {
    writeLevels({{"SOL"}, {"CASA", "ASA", "SAL", "LAS"}});
    storeLevel(1);
    startPlay();
    controller()->onTryAnswer(U"ASA", false);
    controller()->onTryAnswer(U"CASA", false);
    EXPECT_EQ(defaults()->getIntegerForKey("credits"), 32);
    // The stored order is not the order of the answers: ASA was given first, yet CASA stands
    // first. A comma also follows the last word.
    EXPECT_EQ(defaults()->getStringForKey("answeredWords_ptBR"), "CASA,ASA,");

    // If both singletons were kept, the second start could find the words in memory and the test
    // would pass with nothing stored. The audio records are cleared before startPlay, so the empty
    // list below covers the replay itself.
    engine::UserDefault::destroyInstance();
    Session::getInstance()->reset();
    audio->clearRecords();
    startPlay();
    EXPECT_EQ(controller()->getLettersToAnswerCount(), 4);
    EXPECT_EQ(cellText(controller()->getCanvasLayer(), 2, 0), "C");
    EXPECT_EQ(defaults()->getIntegerForKey("credits"), 32);
    EXPECT_TRUE(played().empty());
}

// SOL and LOS cross in one letter and take 3 + 3 - 1 = 5 cells. A replayed SOL would fill three of
// them and leave 2, so 5 shows that the stored word was passed over.
TEST_F(PlaySceneTest, FoundWordsAreNotReplayedOnTheTutorial) {
    writeLevels({{"SOL", "LOS"}});
    Session::getInstance()->addAnsweredWord(Session::CURRENT_DAILY, U"SOL");
    startPlay();
    EXPECT_EQ(controller()->getLettersToAnswerCount(), 5);
}

// The table gives the level and group stored next and the wait in seconds: 28800 is 8 hours, 86400
// is 24. Levels 0, 1 and 4 have the short wait, 2 and 3 the long one, and finishing level 4 also
// raises the group from 0 to 1.
TEST_F(PlaySceneTest, CompletingALevelMovesOnClosesTheChallengeAndShowsTheVictory) {
    struct Case {
        int level;
        int nextLevel;
        int nextGroup;
        int wait;
    };
    // The word files hold five levels; after the last one the track starts again at the tutorial.
    for (const Case& c : {Case{0, 1, 0, 28800}, Case{1, 2, 0, 28800}, Case{2, 3, 0, 86400}, Case{3, 4, 0, 86400},
                          Case{4, 0, 1, 28800}}) {
        SCOPED_TRACE(c.level);
        writeLevels({{"SOL"}, {"MAR"}, {"RIO"}, {"LUZ"}, {"PAZ"}});
        storeLevel(c.level);
        defaults()->setBoolForKey("promoIsAvailable", true);
        lexiLink::PlayScene* scene = startPlay();
        audio->clearRecords();
        // The clock may tick while the words are answered, so it is read on both sides and the
        // opening time must lie between. With before 1000, after 1001 and a wait of 28800, both
        // 29800 and 29801 pass.
        const auto before = static_cast<int>(std::time(nullptr));
        findAll();
        const auto after = static_cast<int>(std::time(nullptr));

        EXPECT_TRUE(controller()->areUserActionsBlocked());
        EXPECT_EQ(defaults()->getIntegerForKey("currentLevelLevel_ptBR"), c.nextLevel);
        EXPECT_EQ(defaults()->getIntegerForKey("currentLevelGroup_ptBR"), c.nextGroup);
        EXPECT_EQ(defaults()->getStringForKey("answeredWords_ptBR", "x"), "");
        // A missing key would give the default, true, so false proves that the flag was stored.
        EXPECT_FALSE(defaults()->getBoolForKey("promoIsAvailable", true));
        const int opens = defaults()->getIntegerForKey("promoWillBeAvailable");
        EXPECT_GE(opens, before + c.wait);
        EXPECT_LE(opens, after + c.wait);

        lexiLink::VictoryPopup* victory = popup(scene);
        ASSERT_NE(victory, nullptr);
        EXPECT_TRUE(victory->getChildByPath("title")->isVisible());
        EXPECT_TRUE(victory->getChildByPath("menu/downloadAndroid")->isVisible());
        EXPECT_TRUE(scene->getChildByName("congratsMark")->isVisible());
        // The last cell completes the level inside the board's answer, before the found word's own sound.
        EXPECT_EQ(played(), (std::vector<std::string>{"congrats.mp3", "theme.mp3", "hit1.mp3"}));
    }
}

// Once the level is complete, the scene's own shuffle and back can still be called but must do
// nothing; leaving is then up to the popup.
TEST_F(PlaySceneTest, AfterTheLastWordOnlyThePopupLeavesAndOnlyOnce) {
    writeLevels({{"SOL"}, {"MAR"}});
    storeLevel(1);
    lexiLink::PlayScene* scene = startPlay();
    headless.advance(0.5f);
    findAll();
    std::vector<float> rotations;
    for (engine::Node* holder : wheel()->getChildren()) rotations.push_back(holder->getRotation());
    scene->get_callback_by_description("cb_shuffle")(nullptr);
    scene->get_callback_by_description("cb_back")(nullptr);
    headless.advance(0.5f);
    std::vector<float> after;
    for (engine::Node* holder : wheel()->getChildren()) after.push_back(holder->getRotation());
    EXPECT_EQ(after, rotations);
    EXPECT_EQ(nextScene(), nullptr);

    lexiLink::VictoryPopup* victory = popup(scene);
    ASSERT_NE(victory, nullptr);
    kit::MenuCallback back = victory->get_callback_by_description("cb_back");
    back(nullptr);
    engine::Scene* home = nextScene();
    ASSERT_NE(home, nullptr);
    back(nullptr);
    pressBack();
    EXPECT_EQ(nextScene(), home);
    EXPECT_TRUE(victory->isLeaving());
}

TEST_F(PlaySceneTest, TheBackKeyOnTheVictoryGoesHomeAsItsHomeButtonDoesOnce) {
    writeLevels({{"SOL"}, {"MAR"}});
    storeLevel(1);
    lexiLink::PlayScene* scene = startPlay();
    findAll();
    ASSERT_NE(popup(scene), nullptr);
    pressBack();
    engine::Scene* home = nextScene();
    ASSERT_NE(home, nullptr);
    pressBack();
    EXPECT_EQ(nextScene(), home);
    EXPECT_TRUE(popup(scene)->isLeaving());
    headless.advance(1.1f);
    EXPECT_NE(dynamic_cast<LoaderScene*>(engine::Director::getInstance()->getRunningScene()), nullptr);
}

// Level and word indexes start at 0 while the logged line numbers start at 1, so level 1 is
// reported as group.txt:2 and word index 2 as words.txt:3. Each line of the group file is a level,
// its word indexes split by semicolons.
TEST_F(PlaySceneTest, BadWordFilesShowWhatTheyCanAndSayWhatIsWrongOnce) {
    struct Case {
        const char* name;
        std::string group;
        std::vector<std::string> words;
        int level;
        const char* logged;
        int cells;
    };
    const std::vector<Case> cases = {
        {"an empty level", "0\n\n", {"SOL"}, 1, "group.txt:2: level 1 has no words", 0},
        {"a words file shorter than the group file says",
         "0\n0;1;2\n",
         {"SOL", "LOS"},
         1,
         "group.txt:2: word index 2 is past the words file's 2 lines",
         5},
        {"a level past the end", "0\n1\n", {"SOL", "MAR"}, 7, "level 7 is past the last level (1)", 3},
        {"bytes that are not letters", "0\n1\n", {"SOL", "M4R\x01"}, 1, "words.txt:2: byte 0x34 is no letter", 3},
        {"a word longer than the board can show",
         "0\n0;1;2\n",
         {"SOL", "LOS", std::string(1000, 'A')},
         1,
         "words.txt:3: a word of 1000 letters; the board shows at most 20, so the level is played without it",
         5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.lines.clear();
        writeWordFiles(c.group, c.words);
        defaults()->setIntegerForKey("currentLevelLevel_ptBR", c.level);
        Session::getInstance()->reset();
        lexiLink::PlayScene* scene = startPlay();
        headless.advance(0.6f);
        EXPECT_EQ(controller()->getLettersToAnswerCount(), c.cells);
        int challengeLines = 0;
        // One complaint per start is the rule, even for the word with two bytes that are no
        // letters, 0x34 and 0x01.
        for (const std::string& line : log.lines) challengeLines += line.find("challenge level") != std::string::npos;
        EXPECT_EQ(challengeLines, 1);
        EXPECT_TRUE(log.contains(c.logged)) << (log.lines.empty() ? "" : log.lines.back());
        // After a completed level, with actions blocked, this callback does not leave, so any
        // block is lifted first to test the way home alone.
        controller()->unblockUserActions();
        scene->get_callback_by_description("cb_back")(nullptr);
        EXPECT_NE(nextScene(), nullptr) << "the way home still works";
        headless.advance(1.1f);
    }
}

// The play-images sheet is unloaded first so that the loader has real work to do. The same sheet
// under another name then plays the leftover, which init has to release before the loader even
// runs.
TEST_F(PlaySceneTest, TheLoaderLoadsTheChallengeSheetsThenOpensTheDailyLevel) {
    writeLevels({{"SOL", "LOS"}});
    kit::ImageManager* images = kit::ImageManager::getInstance();
    images->unloadAtlas("play-images");
    // A sheet the screen before reserved for the next loader to let go.
    ASSERT_TRUE(images->loadAtlas("dailyChallenges/lexiLink/images/play.plist", "left-images"));
    images->reserveAtlasForUnload("left-images");
    lexiLink::LoaderDailyChallengeScene* loader = lexiLink::LoaderDailyChallengeScene::getInstance();
    ASSERT_TRUE(loader->init());
    EXPECT_FALSE(images->isAtlasLoaded("left-images"));
    EXPECT_EQ(loader->getName(), "LoaderScene");
    auto* title = dynamic_cast<engine::Label*>(loader->getChildByName(lexiLink::LoaderDailyChallengeScene::TITLE_NAME));
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->getString(), "LEXILINK");
    EXPECT_GT(title->getPositionY(), engine::Director::getInstance()->getWinSize().height / 2) << "above the bar";
    EXPECT_EQ(loader->getResources().at("images").front(),
              std::make_pair(std::string("dailyChallenges/lexiLink/images/play"), std::string("play-images")));
    headless.start(loader);
    headless.advance(1.0f);
    EXPECT_EQ(loader->getChildByTag(291), nullptr) << "loading starts after 1.1 s";
    headless.advance(0.15f);
    // Each round waits for the decoding and then steps one frame in which the loader can go on.
    // The bound of 16 turns a loader that never finishes into a failed check instead of a hang.
    for (int round = 0; round < 16 && !loader->isFinished(); ++round) {
        engine::TextureCache::getInstance().waitUntilDecoded();
        headless.frames(1);
    }
    EXPECT_TRUE(loader->isFinished());
    EXPECT_EQ(loader->getChildByTag(291), nullptr);
    EXPECT_TRUE(kit::ImageManager::getInstance()->isAtlasLoaded("play-images"));
    headless.advance(1.1f);
    auto* play = dynamic_cast<lexiLink::PlayScene*>(engine::Director::getInstance()->getRunningScene());
    ASSERT_NE(play, nullptr);
    EXPECT_EQ(play->getTrack(), Session::CURRENT_DAILY);
    EXPECT_TRUE(controller()->isTutorialMode());
}
