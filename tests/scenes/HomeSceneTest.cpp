/*
 * Plays the home screen on a headless engine: pack buttons, popups, sound, language, the first-run
 * tutorial and the challenge countdown. A case first puts its state into Session, PackConfig or
 * UserDefault, then builds the screen with startScreen, presses nodes by their path and lets time
 * pass. Two clocks are at work: headless frames move transitions and actions, while the calendar
 * time comes from the fixture's own variable and stands still until a case changes it. Results are
 * read from node texts, the running scene, the music and the calls recorded by the host.
 */
#include "GameScreens.h"
#include "NodeBox.h"
#include "app/GameApp.h"
#include "engine/label/Label.h"
#include "engine/menu/Menu.h"
#include "engine/sprites/Sprite.h"
#include "engine/storage/UserDefault.h"
#include "kit/Audio.h"
#include "kit/ImageManager.h"
#include "kit/ScrollMenu.h"
#include "kit/TextMenuItem.h"
#include "lexilink/screens/LoaderDailyChallengeScene.h"
#include "packs/screens/LoaderPackScene.h"
#include "progress/PackConfig.h"
#include "progress/Session.h"
#include "scenes/HomeScene.h"
#include "scenes/LoaderScene.h"
#include "scenes/StoreScene.h"
#include "scenes/TheEndScene.h"
#include "ui/PointingHand.h"

namespace {

// A fixed start for the calendar clock, so the countdown texts come out the same on each run.
constexpr std::time_t NOW = 1767000000;

class HomeSceneTest : public scenestest::GameScreens {
protected:
    HomeSceneTest() {
        engine::UserDefault::getInstance()->setBoolForKey("userIsMigrated", true);
        // Most cases start home directly and not through the loader, so the atlas is loaded here;
        // the download popup's picture is later looked up in it as shared-a::hand.png.
        kit::ImageManager::getInstance()->loadAtlas("my assets/images/sheetA.plist", "shared-a");
        // The lambda reads the member at each call, so changing it in a case moves the time for a
        // screen that is already running. The base destructor takes the source away again.
        engine::WallClock::setSource([this] { return now; });
    }

    // The calendar clock the home screen reads, moved by the cases.
    std::time_t now = NOW;

    // A pack with its progress entry and `answered` questions of level 1 onwards counted.
    static void answerInPack(const std::string& pack, int answered) {
        // The pack has to be made current first, because the config load and the new entry both
        // work on the current pack. It also stays current afterwards, which matters to a case that
        // prepares several packs.
        Session* session = Session::getInstance();
        session->currentPack = pack;
        PackConfig::getInstance()->loadWithCurrentPack();
        session->initializeNewPackWithCurrent();
        // Fifty answers go to a level: i = 0 to 49 count for level 1 and i = 50 to 99 for level 2,
        // so 12 answers all land in level 1.
        for (int i = 0; i < answered; ++i) session->answerIcon(i / 50 + 1);
    }

    // Gives null when the path is no scroll menu. Handing that to press() fails the case with "no
    // such node", but a direct call on the result needs a menu that is there.
    static engine::MenuItem* packButton(HomeScene* home, const char* menu, std::size_t index) {
        auto* scroll = dynamic_cast<kit::ScrollMenu*>(home->getChildByPath(menu));
        return scroll ? scroll->getItemByIndex(index) : nullptr;
    }

    static std::string packText(HomeScene* home, const char* menu, std::size_t index) {
        auto* item = dynamic_cast<kit::TextMenuItem*>(packButton(home, menu, index));
        return item ? item->getText() : "(no button)";
    }

    static std::string labelText(HomeScene* home, const std::string& path) {
        auto* label = dynamic_cast<engine::Label*>(home->getChildByPath(path));
        return label ? label->getString() : "(no label)";
    }

    // A node that does not exist counts as not visible, so a false result alone does not prove
    // that the path is right. Cases that expect false mostly see the same path visible at another
    // point.
    static bool visible(HomeScene* home, const std::string& path) {
        engine::Node* node = home->getChildByPath(path);
        return node && node->isVisible();
    }
};

}  // namespace

TEST_F(HomeSceneTest, PackButtonsShowDownloadOrTheirProgress) {
    answerInPack("theme08", 12);
    HomeScene* home = startScreen(&HomeScene::createScene);
    EXPECT_EQ(home->getName(), "HomeScene");
    // Only theme08 was given answers. The default pack, first in the popular menu, shows a count
    // even so, while the other packs without an entry offer the download.
    EXPECT_EQ(packText(home, "popular", 0), "0 / 0");
    EXPECT_EQ(packText(home, "popular", 1), "Download");
    EXPECT_EQ(packText(home, "musicals", 0), "12 / 100");
    EXPECT_EQ(packText(home, "artists", 0), "Download");
    for (const char* pack : HomeScene::PACK_IDS) {
        // A macro that comes back unchanged is taken as not set, so the screen must have filled
        // one for each pack id.
        EXPECT_NE(kit::Macros::parse(std::string("##info-") + pack + "##"), std::string("##info-") + pack + "##");
    }
}

TEST_F(HomeSceneTest, ShowsCreditsScoreAndTheScreenColours) {
    // The values go into storage and not into Session, so the 41 found in Session below was read
    // from there.
    engine::UserDefault::getInstance()->setIntegerForKey("credits", 41);
    engine::UserDefault::getInstance()->setIntegerForKey("score", 1200);
    HomeScene* home = startScreen(&HomeScene::createScene);
    EXPECT_EQ(Session::getInstance()->credits, 41);
    // A button has separate nodes for its normal and its selected look, each with its own label,
    // and both have to carry the number.
    for (const char* path :
         {"header/headerMenu/btnCredits/normal/userCredits", "header/headerMenu/btnCredits/selected/userCredits"}) {
        EXPECT_EQ(labelText(home, path), "41") << path;
    }
    for (const char* path : {"header/userScore", "header/headerMenu/btnRanking/normal/userScore",
                             "header/headerMenu/btnRanking/selected/userScore"}) {
        EXPECT_EQ(labelText(home, path), "1200") << path;
    }
    EXPECT_EQ(hostCalls("hideBanner()"), 1);
    // Searching backwards from position 0 can match only at the start, so this is a prefix test:
    // the colour change is the first call the host gets.
    EXPECT_EQ(host.calls.front().rfind("changeBgColor1(", 0), 0u);
    // The message after << is evaluated only on failure, so front() is not called on an empty log.
    EXPECT_TRUE(log.lines.empty()) << log.lines.front();
}

TEST_F(HomeSceneTest, FirstRunLeavesOnlyTheDefaultPackPressableAndPointsAtIt) {
    // The flag has to be set before the screen is built, which decides then what to dim.
    Session::getInstance()->setIsFirstRun(true);
    HomeScene* home = startScreen(&HomeScene::createScene);
    for (const char* name : {"musicals", "artists"}) {
        auto* menu = dynamic_cast<kit::ScrollMenu*>(home->getChildByPath(name));
        ASSERT_NE(menu, nullptr);
        EXPECT_FALSE(menu->isEnabled()) << name;
        EXPECT_EQ(menu->getOpacity(), 60) << name;
    }
    for (const char* name : {"footer/footerMenu", "header/headerMenu"}) {
        auto* menu = dynamic_cast<engine::Menu*>(home->getChildByPath(name));
        ASSERT_NE(menu, nullptr);
        EXPECT_FALSE(menu->isEnabled()) << name;
        EXPECT_EQ(menu->getOpacity(), 60) << name;
    }
    auto* popular = dynamic_cast<kit::ScrollMenu*>(home->getChildByPath("popular"));
    // The popular menu holds the default pack, so it is not switched off as a whole like the
    // others: its scrolling is locked and its other item is disabled by itself.
    EXPECT_FALSE(popular->isScrollEnabled());
    EXPECT_TRUE(packButton(home, "popular", 0)->isEnabled());
    EXPECT_FALSE(packButton(home, "popular", 1)->isEnabled());
    EXPECT_EQ(packButton(home, "popular", 1)->getOpacity(), 60);

    auto* hand = dynamic_cast<engine::Sprite*>(home->getChildByName("tutorialHand"));
    ASSERT_NE(hand, nullptr);
    EXPECT_FLOAT_EQ(hand->getRotation(), -30);
    // At the end of its nudge the fingertip is on the default pack.
    headless.advance(0.5f + 0.6f);
    EXPECT_TRUE(testsupport::worldBox(packButton(home, "popular", 0)).containsPoint(PointingHand::fingertip(hand)));
}

TEST_F(HomeSceneTest, AReturningPlayerHasEveryMenuAndNoHand) {
    HomeScene* home = startScreen(&HomeScene::createScene);
    EXPECT_TRUE(dynamic_cast<kit::ScrollMenu*>(home->getChildByPath("musicals"))->isEnabled());
    EXPECT_TRUE(packButton(home, "popular", 1)->isEnabled());
    EXPECT_EQ(home->getChildByName("tutorialHand"), nullptr);
}

TEST_F(HomeSceneTest, MuteAndUnmuteSwapTheirButtonsAndTheStateSurvivesARestart) {
    HomeScene* home = startScreen(&HomeScene::createScene);
    EXPECT_TRUE(visible(home, "header/headerMenu/mute"));
    EXPECT_FALSE(visible(home, "header/headerMenu/unmute"));

    press(home, "header/headerMenu/mute");
    EXPECT_TRUE(kit::Audio::isMuted());
    EXPECT_FALSE(visible(home, "header/headerMenu/mute"));
    EXPECT_TRUE(visible(home, "header/headerMenu/unmute"));

    // The restart serves here to get a second home screen; settle() carries it through the first
    // loader. The host gets one hideBanner() per home, which tells the new screen from the old
    // one.
    press(home, "header/headerMenu/restart");
    press(home, "popupRestart/yes");
    settle();
    HomeScene* next = running<HomeScene>();
    ASSERT_NE(next, nullptr);
    ASSERT_EQ(hostCalls("hideBanner()"), 2);  // a second home screen
    EXPECT_TRUE(visible(next, "header/headerMenu/unmute"));
    EXPECT_FALSE(visible(next, "header/headerMenu/mute"));
    EXPECT_EQ(music(), "") << "a muted home starts no theme";

    press(next, "header/headerMenu/unmute");
    EXPECT_FALSE(kit::Audio::isMuted());
    EXPECT_TRUE(visible(next, "header/headerMenu/mute"));
    EXPECT_EQ(music(), "my assets/audios/theme.mp3");
}

TEST_F(HomeSceneTest, TheRestartPopupBlocksTheMenusAndItsYesResetsEverything) {
    // Progress and credits that differ from a fresh game, so that the reset further down can be
    // seen.
    answerInPack("theme08", 12);
    Session::getInstance()->setCredits(77);
    HomeScene* home = startScreen(&HomeScene::createScene);

    press(home, "header/headerMenu/restart");
    EXPECT_TRUE(home->isPopupOpen());
    EXPECT_TRUE(visible(home, "popupRestart"));
    // press() activates an item without a touch, so the popup cannot block it just by lying on
    // top: the callbacks themselves have to refuse while it is open.
    press(home, "header/headerMenu/store");
    press(home, "header/headerMenu/language");
    EXPECT_FALSE(visible(home, "popupLanguage"));
    press(home, "header/headerMenu/mute");
    EXPECT_FALSE(kit::Audio::isMuted());
    press(home, "popupRestart/no");
    EXPECT_FALSE(home->isPopupOpen());
    EXPECT_FALSE(visible(home, "popupRestart"));
    // Longer than the 1.2 seconds other cases give the store to open, so a change of scene started
    // by the blocked press would have shown by now.
    headless.advance(1.5f);
    EXPECT_EQ(running<HomeScene>(), home);
    EXPECT_EQ(hostCalls("hideBanner()"), 1);

    press(home, "header/headerMenu/restart");
    press(home, "popupRestart/yes");
    // The second press comes while the screen is leaving and must not start another change; the
    // final count of two hideBanner() calls covers both homes and no third.
    press(home, "popupRestart/yes");
    EXPECT_TRUE(home->isLeaving());
    EXPECT_EQ(music(), "") << "silent over the first loader";
    EXPECT_EQ(Session::getInstance()->credits, 30);
    // The pair is answered and total: the reset clears the 12 answers but keeps the pack's size of
    // 100.
    EXPECT_EQ(Session::getInstance()->getIconsTotalForPack("theme08"), (std::pair<int, int>{0, 100}));
    headless.frames(2);
    EXPECT_NE(running<LoaderScene>(), nullptr);
    settle();
    EXPECT_EQ(packText(running<HomeScene>(), "musicals", 0), "0 / 100");
    EXPECT_EQ(hostCalls("hideBanner()"), 2);
}

TEST_F(HomeSceneTest, ALanguageItemSwitchesTheLanguageAndTheNewHomeLoadsItsFile) {
    HomeScene* home = startScreen(&HomeScene::createScene);
    press(home, "header/headerMenu/language");
    // An item that stands for no language is logged and leaves the popup usable, so the next press
    // can still choose one.
    press(home, "popupLanguage/x");
    EXPECT_FALSE(home->isLeaving());
    EXPECT_TRUE(log.contains("language item \"x\""));

    press(home, "popupLanguage/ptBR");
    // The language code and the location code are separate values: one item sets "pt" for the
    // texts and "ptBR" for the macro.
    EXPECT_EQ(Language::getInstance()->getLanguageCode(), "pt");
    EXPECT_EQ(kit::Macros::parse("##locationCode##"), "ptBR");
    EXPECT_EQ(music(), "") << "silent over the first loader";
    settle();
    HomeScene* portuguese = running<HomeScene>();
    ASSERT_NE(portuguese, nullptr);
    EXPECT_EQ(labelText(portuguese, "portugueseTitle"), "Jogar");
    EXPECT_EQ(music(), "my assets/audios/theme.mp3");
}

TEST_F(HomeSceneTest, APackWithoutEntryAsksToDownloadWithItsPicture) {
    HomeScene* home = startScreen(&HomeScene::createScene);
    press(packButton(home, "popular", 1));
    // The pack becomes current as soon as its button is pressed, before the player has agreed to
    // the download.
    EXPECT_EQ(Session::getInstance()->currentPack, "theme02");
    EXPECT_TRUE(visible(home, "popupDownload"));
    auto* icon = dynamic_cast<engine::Sprite*>(home->getChildByPath("popupDownload/ico"));
    ASSERT_NE(icon, nullptr);
    EXPECT_TRUE(icon->isFrameDisplayed(kit::ImageManager::getInstance()->getSpriteFrame("shared-a::hand.png")));

    press(home, "popupDownload/menu/close");
    EXPECT_FALSE(visible(home, "popupDownload"));
    EXPECT_FALSE(home->isPopupOpen());

    // Opening the popup again after closing it shows that closing left the menus usable. The
    // doubled continue must lead to a single change of scene.
    press(packButton(home, "popular", 1));
    press(home, "popupDownload/menu/continue");
    press(home, "popupDownload/menu/continue");
    EXPECT_TRUE(home->isLeaving());
    headless.advance(1.05f);
    EXPECT_NE(running<LoaderPackScene>(), nullptr) << "going on opens the pack loader";
}

TEST_F(HomeSceneTest, TheDefaultPackGoesStraightToThePackLoader) {
    HomeScene* home = startScreen(&HomeScene::createScene);
    press(packButton(home, "popular", 0));
    EXPECT_FALSE(visible(home, "popupDownload"));
    EXPECT_EQ(Session::getInstance()->currentPack, "main");
    headless.advance(1.05f);
    EXPECT_NE(running<LoaderPackScene>(), nullptr);
}

TEST_F(HomeSceneTest, AFinishedPackOpensTheEnd) {
    // Finished packs of the main pack's size and of half of it, chosen after the main pack was played.
    const struct {
        const char* pack;
        const char* menu;
        std::size_t index;
        int questions;
    } packs[] = {{"theme08", "musicals", 0, 100}, {"theme02", "popular", 1, 50}};
    for (const auto& finished : packs) {
        SCOPED_TRACE(finished.pack);
        answerInPack(finished.pack, finished.questions);
        // This makes main the current pack and loads its config. The finished pack must still be
        // judged by its own size: measured against 100 questions, the 50 answers of theme02 would
        // look unfinished.
        answerInPack("main", 0);
        // In the second round this home replaces the end screen of the first, so the check below
        // cannot pass on the old scene.
        HomeScene* home = startScreen(&HomeScene::createScene);
        press(packButton(home, finished.menu, finished.index));
        press(packButton(home, finished.menu, finished.index));
        EXPECT_TRUE(home->isLeaving());
        headless.advance(1.2f);
        EXPECT_NE(running<TheEndScene>(), nullptr);
    }
}

TEST_F(HomeSceneTest, TheThemePlaysFromTheArrivalUntilTheStoreButton) {
    HomeScene* home = startScreen(&HomeScene::createScene);
    EXPECT_EQ(music(), "my assets/audios/theme.mp3");
    press(home, "header/headerMenu/store");
    // The theme stops with the press itself, before the scene has changed.
    EXPECT_EQ(music(), "");
}

TEST_F(HomeSceneTest, TwoQuickPressesOnTheStoreStartOneChangeOfScene) {
    HomeScene* home = startScreen(&HomeScene::createScene);
    press(home, "header/headerMenu/store");
    // The second press goes to a different button, so the guard has to cover the whole screen and
    // not just one item.
    press(home, "header/headerMenu/btnCredits");
    headless.advance(1.2f);
    EXPECT_NE(running<StoreScene>(), nullptr);
    EXPECT_EQ(hostCalls("getAllProducts()"), 1);
}

TEST_F(HomeSceneTest, TheCountdownReadsHoursMinutesSecondsAndRunsItsEventOnceAtZero) {
    Session* session = Session::getInstance();
    session->setPromoIsAvailable(false);
    // 3726 seconds are 1 hour (3600), 2 minutes (120) and 6 seconds, shown as 1:02:06: hours
    // without padding, minutes and seconds with two digits.
    session->setPromoWillBeAvailable(static_cast<int>(NOW) + 3726);
    HomeScene* home = startScreen(&HomeScene::createScene);
    EXPECT_EQ(home->getChallengeSeconds(), 3726);
    EXPECT_FALSE(visible(home, "promoBadge"));
    EXPECT_EQ(labelText(home, "footer/footerMenu/lexiLink/label"), "1:02:06") << "shown at once";
    now += 1;
    headless.frames(1);
    EXPECT_EQ(labelText(home, "footer/footerMenu/lexiLink/label"), "1:02:05");
    now += 1;
    headless.frames(1);
    EXPECT_EQ(labelText(home, "footer/footerMenu/lexiLink/label"), "1:02:04");
    // Three seconds of frames pass while the calendar clock stands still, so the text must not
    // move.
    headless.advance(3);
    EXPECT_EQ(labelText(home, "footer/footerMenu/lexiLink/label"), "1:02:04") << "the clock counts, not the frames";

    // The challenge cannot be opened while counting.
    press(home, "footer/footerMenu/lexiLink");
    EXPECT_FALSE(home->isLeaving());
    headless.advance(1.2f);
    EXPECT_EQ(running<lexiLink::LoaderDailyChallengeScene>(), nullptr);
}

TEST_F(HomeSceneTest, AtZeroTheChallengeBecomesAvailableOnce) {
    Session* session = Session::getInstance();
    session->setPromoIsAvailable(false);
    session->setPromoWillBeAvailable(static_cast<int>(NOW) + 2);
    HomeScene* home = startScreen(&HomeScene::createScene);
    now += 2;
    headless.frames(1);
    EXPECT_EQ(labelText(home, "footer/footerMenu/lexiLink/label"), "Play");
    EXPECT_TRUE(visible(home, "promoBadge"));
    EXPECT_TRUE(session->promoIsAvailable);
    EXPECT_TRUE(engine::UserDefault::getInstance()->getBoolForKey("promoIsAvailable", false));
    // The default of -1 tells a stored 0 from a key that was never written.
    EXPECT_EQ(engine::UserDefault::getInstance()->getIntegerForKey("promoWillBeAvailable", -1), 0);

    // The badge is hidden by hand as a trap: if the event at zero ran a second time, it would be
    // shown again.
    home->getChildByPath("promoBadge")->setVisible(false);
    now += 3;
    headless.advance(1);
    EXPECT_FALSE(visible(home, "promoBadge"));
    // Three seconds past the end, the remaining time stays at 0 and does not become -3.
    EXPECT_EQ(home->getChallengeSeconds(), 0);

    press(home, "footer/footerMenu/lexiLink");
    EXPECT_TRUE(home->isLeaving());
    press(home, "footer/footerMenu/lexiLink");
    headless.advance(1.2f);
    EXPECT_NE(running<lexiLink::LoaderDailyChallengeScene>(), nullptr);
}

// An hour away with the game in the background: no frame counts it, the clock does, and the way back shows it.
TEST_F(HomeSceneTest, TheCountdownRunsOutWhileTheGameIsInTheBackground) {
    Session* session = Session::getInstance();
    session->setPromoIsAvailable(false);
    session->setPromoWillBeAvailable(static_cast<int>(NOW) + 3600);
    GameApp app;
    HomeScene* home = startScreen(&HomeScene::createScene);
    app.enterBackground();
    now += 1800;
    // Half of the 3600 seconds have gone by on the clock. The return to the foreground has to
    // renew the label itself, as no frame runs between it and the check.
    headless.frames(5);
    app.enterForeground();
    EXPECT_EQ(labelText(home, "footer/footerMenu/lexiLink/label"), "0:30:00") << "before any frame";
    app.enterBackground();
    now += 1800;
    app.enterForeground();
    EXPECT_EQ(labelText(home, "footer/footerMenu/lexiLink/label"), "Play");
    EXPECT_TRUE(engine::UserDefault::getInstance()->getBoolForKey("promoIsAvailable", false));
    headless.frames(1);
    press(home, "footer/footerMenu/lexiLink");
    headless.advance(1.2f);
    EXPECT_NE(running<lexiLink::LoaderDailyChallengeScene>(), nullptr) << "the button opens the challenge";
}

TEST_F(HomeSceneTest, AChallengeTimeAlreadyPastMakesItAvailableAtOnce) {
    Session* session = Session::getInstance();
    session->setPromoIsAvailable(false);
    // The time lies 5 seconds back, so the event has to run while the screen starts, and the
    // remaining time reads 0 and not -5.
    session->setPromoWillBeAvailable(static_cast<int>(NOW) - 5);
    HomeScene* home = startScreen(&HomeScene::createScene);
    EXPECT_TRUE(visible(home, "promoBadge"));
    EXPECT_TRUE(engine::UserDefault::getInstance()->getBoolForKey("promoIsAvailable", false));
    EXPECT_EQ(home->getChallengeSeconds(), 0);
}

TEST_F(HomeSceneTest, TheBackKeyEndsTheApplicationAndUnknownCallbacksDoNothing) {
    HomeScene* home = startScreen(&HomeScene::createScene);
    EXPECT_FALSE(home->get_callback_by_description("cb_no_such_thing"));
    // Names are matched with their case, so CB_MUTE finds nothing although cb_mute exists. An
    // unknown name gives an empty callback, which tests as false.
    EXPECT_FALSE(home->get_callback_by_description("CB_MUTE"));
    EXPECT_TRUE(home->get_callback_by_description("cb_zembra"));
    // The menu key goes first to show that not just any key ends the game.
    sendKey(engine::EventKeyboard::KeyCode::KEY_MENU);
    EXPECT_FALSE(engine::Director::getInstance()->isEnding());
    sendKey(engine::EventKeyboard::KeyCode::KEY_BACK);
    EXPECT_TRUE(engine::Director::getInstance()->isEnding());
}
