/*
 * Checks the screen that lists a pack's levels: which levels it builds, what their items show,
 * when they open, and what happens when its file or the pack's numbers are unusable. Cases write
 * the pack's config and screen file into the fixture's folders, set the pack's size and answers,
 * and only then call startLevels, because the screen reads them while it loads. Items are then
 * examined inside the scroll list, tapped or chosen directly, and time is advanced until the play
 * screen or the first loader runs.
 */
#include <algorithm>
#include <fstream>
#include <sstream>

#include "NodeBox.h"
#include "QuizScreenFixture.h"
#include "engine/label/Label.h"
#include "engine/menu/Menu.h"
#include "engine/sprites/Sprite.h"
#include "engine/system/UrlOpener.h"
#include "scenes/LevelsMenu.h"
#include "scenes/LevelsScene.h"
#include "scenes/LoaderScene.h"
#include "ui/PointingHand.h"

using quiztest::QuizScreenFixture;

namespace {

const std::string QUESTION = "^Pick^Q_TEXT^Q_SELECT_4^RIGHT^A^B^C^^H1^H2^H3^Q";

class LevelsSceneTest : public QuizScreenFixture {
protected:
    // 500 questions cover the largest pack size set by a case, so a chosen level finds its
    // questions.
    void SetUp() override { writeQuestionsLike(QUESTION, 500); }

    // The order matters: the file is written, then loaded as the current pack's config, and the
    // progress entry is made from it last. It writes the config of main, so main has to be the
    // current pack.
    void setIconTotal(int count) {
        folders.writeAsset("packs/main/config.xml",
                           "<config><setting name=\"levelsCount\" value=\"" + std::to_string(count) + "\"/></config>");
        PackConfig::getInstance()->loadWithCurrentPack();
        session()->initializeNewPackWithCurrent();
    }

    // Answers spread over the levels in order, 50 to a level.
    static void answered(int count) {
        // With 74 answers, level 1 gets its full 50 and level 2 the other 24.
        for (int i = 0; i < count; ++i) session()->answerIcon(i / 50 + 1);
    }

    // The scene is given to the engine as its first one, not swapped in later as startScreen does.
    // Its first load has been tried when this returns.
    LevelsScene* startLevels() {
        LevelsScene* scene = LevelsScene::createScene();
        headless.start(scene);
        return scene;
    }

    // Null when the screen has no list or the load failed, so cases assert it before going on.
    static LevelsMenu* list(LevelsScene* scene) {
        return dynamic_cast<LevelsMenu*>(scene->getChildByPath("list/scroll"));
    }

    // The level items in order (the list background and the promo item left out).
    static std::vector<engine::MenuItem*> levelItems(LevelsScene* scene) {
        // Index i is taken as level i + 1, which relies on the container keeping its children in
        // the order of the levels. The cast drops the background and the name check drops the
        // promo item.
        std::vector<engine::MenuItem*> items;
        for (engine::Node* child : list(scene)->getInnerContainer()->getChildren()) {
            auto* item = dynamic_cast<engine::MenuItem*>(child);
            if (item && item->getName() != "promo") items.push_back(item);
        }
        return items;
    }

    static std::string text(engine::Node* item, const std::string& name) {
        auto* label = dynamic_cast<engine::Label*>(item->getChildByName(name));
        return label ? label->getString() : "(no label)";
    }

    // A little more than the fade, so that the play screen is the running scene and no transition
    // is left.
    void waitForPlay() { headless.advance(PlayScene::FADE_DURATION + 0.1f); }
};

}  // namespace

TEST_F(LevelsSceneTest, ThresholdsUnlockLevelsByThePacksAnsweredCount) {
    // The counts are answers in the whole pack, not in the level before: levels 1 and 2 are open
    // from the start, level 4 opens at 75 and level 7 at 225.
    const int expected[] = {0, 0, 50, 75, 100, 150, 225, 300, 375, 425, 475};
    for (int level = 1; level <= 11; ++level) EXPECT_EQ(LevelsScene::threshold(level), expected[level - 1]) << level;
}

TEST_F(LevelsSceneTest, ItemsShowTheirTitleProgressAndWhatTheyStillNeed) {
    struct Case {
        int iconTotal;
        int answered;
        std::vector<std::string> progress;
        // The first locked level; a value one past the last level means that none is locked.
        int lockedFrom;
    };
    // A pack of 120 splits into levels of 50, 50 and 20. With 74 answers level 4, which opens at
    // 75, needs 1 more and level 5, at 100, needs 26. With 375 answers level 9 has just opened and
    // level 10, at 425, needs 50.
    const Case cases[] = {
        {120, 0, {"0 / 50", "0 / 50", "50 to unlock"}, 3},
        {120, 60, {"50 / 50", "10 / 50", "0 / 20"}, 4},
        {250, 74, {"50 / 50", "24 / 50", "0 / 50", "1 to unlock", "26 to unlock"}, 4},
        {500,
         375,
         {"50 / 50", "50 / 50", "50 / 50", "50 / 50", "50 / 50", "50 / 50", "50 / 50", "25 / 50", "0 / 50",
          "50 to unlock"},
         10},
    };
    for (const Case& c : cases) {
        // Answers of the case before would otherwise add to this one's.
        resetProgress();
        setIconTotal(c.iconTotal);
        answered(c.answered);
        LevelsScene* scene = startLevels();
        ASSERT_NE(list(scene), nullptr);
        std::vector<engine::MenuItem*> items = levelItems(scene);
        ASSERT_EQ(items.size(), c.progress.size()) << c.iconTotal;
        for (std::size_t i = 0; i < items.size(); ++i) {
            const int level = static_cast<int>(i) + 1;
            const bool locked = level >= c.lockedFrom;
            EXPECT_EQ(text(items[i], "title"), "Level " + std::to_string(level));
            EXPECT_EQ(text(items[i], "progress"), c.progress[i]) << c.answered << " level " << level;
            EXPECT_EQ(items[i]->isEnabled(), !locked) << c.answered << " level " << level;
            EXPECT_EQ(items[i]->getChildByName("locker")->isVisible(), locked) << c.answered << " level " << level;
        }
    }
}

TEST_F(LevelsSceneTest, ItemsStepDownTheListAndAPromoItemRaisesThemBySlotAndMargin) {
    setIconTotal(200);
    LevelsScene* plain = startLevels();
    ASSERT_NE(list(plain), nullptr);
    EXPECT_EQ(list(plain)->getContentSize(), engine::Size(300, 200));
    // Four items of 60 and a margin of 20 make 260, which is more than the window's 200, so the
    // list can scroll.
    EXPECT_EQ(list(plain)->getInnerContainerSize(), engine::Size(300, 4 * 60 + 20));
    EXPECT_EQ(list(plain)->getInnerContainer()->getChildren().front()->getName(), "listBg");
    std::vector<engine::MenuItem*> items = levelItems(plain);
    ASSERT_EQ(items.size(), 4u);
    for (int i = 0; i < 4; ++i) {
        // y starts at 4 x 60 + 30 + 20 and steps down one item height per level.
        EXPECT_EQ(items[i]->getPosition(), engine::Vec2(190, 290 - 60 * (i + 1))) << i;
    }

    // The first screen is already built, so this file affects only the one started next.
    folders.writeAsset("packs/main/scenes/LevelsScreen/screen.xml",
                       "<scene><params><param name=\"scrollW\" value=\"300\"/><param name=\"scrollH\" value=\"200\"/>"
                       "<param name=\"itemH\" value=\"60\"/><param name=\"promoLevel\" value=\"true\"/>"
                       "<param name=\"promoLinkAndroid\" value=\"https://example.org/more\"/></params>"
                       "<node name=\"list\" pos=\"240,150\"/></scene>");
    LevelsScene* promoted = startLevels();
    ASSERT_NE(list(promoted), nullptr);
    EXPECT_TRUE(promoted->hasPromoLevel());
    // The promo item adds its own slot of 60 and another margin of 20, so the content grows from
    // 260 to 340.
    EXPECT_EQ(list(promoted)->getInnerContainerSize(), engine::Size(300, 4 * 60 + 20 + 60 + 20));
    std::vector<engine::MenuItem*> raised = levelItems(promoted);
    ASSERT_EQ(raised.size(), 4u);
    // The levels rise by the same 80: level 1 moves from 230 to 310 and level 4 from 50 to 130.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(raised[i]->getPosition(), engine::Vec2(190, 290 + 80 - 60 * (i + 1))) << i;
    engine::Node* promo = list(promoted)->getInnerContainer()->getChildByName("promo");
    ASSERT_NE(promo, nullptr);
    // The promo item takes the fifth slot, below the last level: 370 - 300 = 70.
    EXPECT_EQ(promo->getPosition(), engine::Vec2(190, 290 + 80 - 60 * 5));
}

TEST_F(LevelsSceneTest, APromoItemOpensItsLinkThroughTheUrlOpener) {
    const std::filesystem::path opened = folders.writable() / "opened.txt";
    // The script stands in for the system's launcher and writes its first argument to a file. It
    // adds no line break, so the content can be compared exactly.
    const std::filesystem::path launcher =
        folders.writeAsset("launcher.sh", "#!/bin/sh\nprintf '%s' \"$1\" > '" + opened.string() + "'\n");
    // Without the right to execute it, the script could not be started.
    std::filesystem::permissions(launcher, std::filesystem::perms::owner_all);
    engine::UrlOpener::setLauncher(launcher.string());
    folders.writeAsset("packs/main/scenes/LevelsScreen/screen.xml",
                       "<scene><params><param name=\"scrollW\" value=\"300\"/><param name=\"scrollH\" value=\"200\"/>"
                       "<param name=\"itemH\" value=\"60\"/><param name=\"promoLevel\" value=\"true\"/>"
                       "<param name=\"promoLinkAndroid\" value=\"https://example.org/more\"/></params>"
                       "<node name=\"list\" pos=\"240,150\"/></scene>");
    setIconTotal(50);
    LevelsScene* scene = startLevels();
    auto* promo = dynamic_cast<engine::MenuItem*>(list(scene)->getInnerContainer()->getChildByName("promo"));
    ASSERT_NE(promo, nullptr);

    promo->activate();
    // The file is written by the launched script, so reading it has to wait until that has
    // finished.
    engine::UrlOpener::waitForLaunchers();
    std::ifstream file(opened);
    std::stringstream content;
    content << file.rdbuf();
    EXPECT_EQ(content.str(), "https://example.org/more");
}

TEST_F(LevelsSceneTest, IndividualItemsComeFromTheirOwnFilesAndKeepTheirOwnPlaces) {
    folders.writeAsset("packs/main/scenes/LevelsScreen/screen.xml",
                       "<scene><params><param name=\"scrollW\" value=\"300\"/><param name=\"scrollH\" value=\"200\"/>"
                       "<param name=\"itemH\" value=\"60\"/><param name=\"itemsXML\" value=\"individual\"/></params>"
                       "<node name=\"list\" pos=\"240,150\"/></scene>");
    for (int level = 1; level <= 2; ++level) {
        // Each level gets a position of its own, (10,7) and (20,7), far from the x of 190 used by
        // the stepped layout, so a list that still placed the items would be noticed.
        folders.writeAsset("packs/main/scenes/LevelsScreen/item" + std::to_string(level) + ".xml",
                           "<menuitem normal=\"my assets/images/item.png\" pos=\"" + std::to_string(level * 10) +
                               ",7\"><label name=\"title\" font=\"my assets/fonts/bebasneue.fnt\"/></menuitem>");
    }
    setIconTotal(100);
    LevelsScene* scene = startLevels();
    std::vector<engine::MenuItem*> items = levelItems(scene);
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0]->getPosition(), engine::Vec2(10, 7));
    EXPECT_EQ(items[1]->getPosition(), engine::Vec2(20, 7));
    // The file leaves the title empty; the screen fills it as it does for shared items.
    EXPECT_EQ(text(items[1], "title"), "Level 2");
}

TEST_F(LevelsSceneTest, ATapOpensTheLevelAndADragOfMoreThanFivePointsDoesNot) {
    setIconTotal(200);
    LevelsScene* scene = startLevels();
    // Gives the list time to come to rest after its opening scroll, so the tap meets an item that
    // stands still.
    headless.advance(2);
    engine::MenuItem* level2 = levelItems(scene)[1];

    // The second argument is how far the finger moves: 6 points count as a drag and 4 still as a
    // tap, on either side of the limit of 5. The drag goes first because a tap that works leaves
    // the screen.
    tap(level2, 6);
    EXPECT_FALSE(scene->isLeaving());
    tap(level2, 4);
    EXPECT_TRUE(scene->isLeaving());
    waitForPlay();
    ASSERT_NE(runningPlay(), nullptr);
    EXPECT_EQ(PlayScene::_level, 2);
    EXPECT_FALSE(PlayScene::_autoPlayMode);
    // Question indexes count from 0 through the whole pack, so level 2 begins at 50, after the 50
    // questions of level 1.
    EXPECT_EQ(runningPlay()->getQuestionIndex(), 50);
}

TEST_F(LevelsSceneTest, AFinishedLevelShowsANoticeInsteadOfOpening) {
    setIconTotal(200);
    // Fills level 1 with 50 answers and leaves level 2 at 49, one short of finished.
    answered(99);
    LevelsScene* scene = startLevels();
    headless.advance(2);
    std::vector<engine::MenuItem*> items = levelItems(scene);

    scene->chooseLevel(items[0], 1);
    EXPECT_FALSE(scene->isLeaving());
    auto* notice = dynamic_cast<engine::Label*>(items[0]->getChildByName("finishedNotice"));
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->getString(), "Finished");
    EXPECT_FLOAT_EQ(notice->getGlobalZOrder(), 2);
    // The notice removes itself after about a second, so the item does not collect old ones.
    headless.advance(1.1f);
    EXPECT_EQ(items[0]->getChildByName("finishedNotice"), nullptr);

    // 49 of 50 still opens.
    scene->chooseLevel(items[1], 2);
    EXPECT_TRUE(scene->isLeaving());
    waitForPlay();
    ASSERT_NE(runningPlay(), nullptr);
    // Level 2 resumes after its 49 answers: 50 + 49 = 99, the last question of the level.
    EXPECT_EQ(runningPlay()->getQuestionIndex(), 99);
}

TEST_F(LevelsSceneTest, CompletedLevelsScrollTheListToTheirShare) {
    setIconTotal(200);
    // Two of the four levels are complete, so the list should end up halfway. It starts at its
    // lowest offset and has moved only after the advance below.
    answered(100);
    LevelsScene* scene = startLevels();
    LevelsMenu* menu = list(scene);
    ASSERT_NE(menu, nullptr);
    EXPECT_FLOAT_EQ(menu->getContentOffset(), menu->getMinContentOffset());
    headless.advance(1.6f);
    EXPECT_FLOAT_EQ(menu->getContentOffset(), menu->getMinContentOffset() * 0.5f);
}

TEST_F(LevelsSceneTest, TheFirstRunDimsAllButTheFirstLevelAndPointsAtIt) {
    // Set before the scene is built, because the screen dims its items while loading.
    session()->isFirstRun = true;
    setIconTotal(200);
    LevelsScene* scene = startLevels();
    std::vector<engine::MenuItem*> items = levelItems(scene);
    ASSERT_EQ(items.size(), 4u);
    EXPECT_TRUE(items[0]->isEnabled());
    EXPECT_EQ(items[0]->getOpacity(), 255);
    for (std::size_t i = 1; i < items.size(); ++i) {
        // Level 2 has a threshold of 0 and would be open in a normal run, so it is the first run
        // that disables it here.
        EXPECT_FALSE(items[i]->isEnabled()) << i;
        EXPECT_EQ(items[i]->getOpacity(), 60) << i;
    }
    EXPECT_FALSE(list(scene)->isScrollBarEnabled());
    auto* menu = dynamic_cast<engine::Menu*>(scene->getChildByName("menu"));
    ASSERT_NE(menu, nullptr);
    EXPECT_FALSE(menu->isEnabled());
    EXPECT_EQ(menu->getOpacity(), 60);
    auto* hand = dynamic_cast<engine::Sprite*>(scene->getChildByName("tutorialHand"));
    ASSERT_NE(hand, nullptr);
    EXPECT_FLOAT_EQ(hand->getRotation(), -30);
    // At the end of its nudge the fingertip is on level 1.
    headless.advance(0.5f + 0.6f);
    EXPECT_TRUE(testsupport::worldBox(items[0]).containsPoint(PointingHand::fingertip(hand)));
}

TEST_F(LevelsSceneTest, EnteringPlaysThePacksThemeUntilALevelIsChosenAndSetsItsColoursAndBanner) {
    setIconTotal(100);
    LevelsScene* scene = startLevels();
    EXPECT_EQ(music(), "packs/main/audios/theme.mp3");
    EXPECT_NE(std::find(host.calls.begin(), host.calls.end(), "showBanner(banner-phone,banner-tablet)"),
              host.calls.end());
    scene->chooseLevel(levelItems(scene)[0], 1);
    // The theme stops when the level is chosen, without waiting for the fade.
    EXPECT_EQ(music(), "");
}

TEST_F(LevelsSceneTest, AScreenWithoutAListIsTriedSevenTimesHalfASecondApart) {
    folders.writeAsset("packs/main/scenes/LevelsScreen/screen.xml", "<scene><node name=\"other\"/></scene>");
    folders.writeAsset("packs/main/config.xml", "<config><setting name=\"levelsCount\" value=\"100\"/></config>");
    session()->currentPack = "theme09";
    folders.writeAsset("packs/theme09/config.xml", "<config><setting name=\"levelsCount\" value=\"100\"/></config>");
    folders.writeAsset("packs/theme09/scenes/LevelsScreen/screen.xml", "<scene><node name=\"other\"/></scene>");
    // The config is loaded but no progress entry is made, unlike in setIconTotal. That is why the
    // pack first reports -1 answers below.
    PackConfig::getInstance()->loadWithCurrentPack();
    LevelsScene* scene = startLevels();
    // The screen hands over to the first loader within the last advance; it is looked at after that.
    scene->retain();
    EXPECT_EQ(scene->getLoadAttempts(), 1);
    // The first load came at the start and the retries follow at 0.5, 1, 1.5, 2 and 2.5 seconds,
    // which makes 6. The seventh, due at 3 seconds, falls into the next advance.
    headless.advance(2.9f);
    EXPECT_EQ(scene->getLoadAttempts(), 6);
    EXPECT_EQ(session()->getIconsTotalForPack("theme09").first, -1);
    headless.advance(0.6f);
    EXPECT_TRUE(log.contains("packs/theme09/scenes/LevelsScreen/screen.xml: no node 'list' after 7 loads"));
    // The entry now exists with no answers and the 100 questions of the config.
    EXPECT_EQ(session()->getIconsTotalForPack("theme09"), std::make_pair(0, 100));
    // Each retry starts afresh: the screen held one copy of its nodes.
    EXPECT_EQ(scene->getChildren().size(), 1u);
    // Matches the retain above, which kept the scene readable after the director had let go of it.
    scene->release();
    headless.frames(1);
    auto* loader = dynamic_cast<LoaderScene*>(engine::Director::getInstance()->getRunningScene());
    ASSERT_NE(loader, nullptr);
    EXPECT_EQ(loader->getForward(), LoaderScene::FORWARD_HOME);
}

TEST_F(LevelsSceneTest, AGarbageScreenFileLogsItsParseErrorOnceBeforeGoingHome) {
    setIconTotal(100);
    folders.writeAsset("packs/main/scenes/LevelsScreen/screen.xml", "garbage <<< not xml");
    LevelsScene* scene = startLevels();
    scene->retain();
    headless.advance(3.5f);
    EXPECT_EQ(scene->getLoadAttempts(), LevelsScene::MOST_LOAD_ATTEMPTS - 1);
    // The broken file is loaded again on each attempt, so without a check for repeats the same
    // parse error would fill the log.
    const auto screenLines = std::count_if(log.lines.begin(), log.lines.end(), [](const std::string& line) {
        return line.find("packs/main/scenes/LevelsScreen/screen.xml") != std::string::npos;
    });
    EXPECT_TRUE(log.contains("packs/main/scenes/LevelsScreen/screen.xml:1: malformed XML"));
    // The parse error, and the screen saying it goes home.
    EXPECT_EQ(screenLines, 2);
    scene->release();
    headless.frames(1);
    EXPECT_NE(dynamic_cast<LoaderScene*>(engine::Director::getInstance()->getRunningScene()), nullptr);
}

TEST_F(LevelsSceneTest, TheBackKeyAndTheBackButtonLeadHomeThroughTheFirstLoader) {
    setIconTotal(100);
    // The second round starts a new levels screen over the loader left by the first, so both ways
    // out begin from the same state.
    for (bool key : {true, false}) {
        LevelsScene* scene = startLevels();
        if (key) {
            pressBackKey();
        } else {
            press(scene, "back");
            EXPECT_EQ(music(), "") << "the button stops the pack's theme";
        }
        headless.frames(1);
        auto* loader = dynamic_cast<LoaderScene*>(engine::Director::getInstance()->getRunningScene());
        ASSERT_NE(loader, nullptr) << key;
        EXPECT_EQ(loader->getForward(), LoaderScene::FORWARD_HOME);
    }
}

TEST_F(LevelsSceneTest, APackThatCannotBeListedShowsAMessageAndLogsWhy) {
    // With 40 questions the pack does not fill a single level of 50, so no list is built and a
    // status text takes its place.
    setIconTotal(40);
    LevelsScene* scene = startLevels();
    EXPECT_EQ(scene->getErrorText(), "qtdTotalLevelIcons can't be less than 50");
    EXPECT_TRUE(log.contains("qtdTotalLevelIcons can't be less than 50"));
    EXPECT_EQ(scene->getChildByPath("list"), nullptr);
    ASSERT_NE(scene->getChildByName("status"), nullptr);

    // answerIcon only adds answers, so a negative count has to be written straight into the stored
    // progress.
    session()->setAndSave(session()->packs, session()->packsKey,
                          picojson::value(picojson::object{
                              {"main", picojson::value(picojson::object{{"answeredCount", picojson::value(-5.0)},
                                                                        {"totalCount", picojson::value(100.0)}})}}));
    // This runs after the entry was stored, so the error below also shows that making the pack's
    // entry leaves an existing one as it is.
    setIconTotal(100);
    LevelsScene* negative = startLevels();
    // The message differs from the one above only in its limit: the size of 100 passes the first
    // check and the count of -5 fails the second.
    EXPECT_EQ(negative->getErrorText(), "qtdTotalLevelIcons can't be less than 0");
}
