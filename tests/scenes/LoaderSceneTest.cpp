#include "GameScreens.h"
#include "app/AppCallbacks.h"
#include "engine/storage/UserDefault.h"
#include "kit/ImageManager.h"
#include "progress/PackConfig.h"
#include "progress/Session.h"
#include "scenes/HomeScene.h"
#include "scenes/LoaderScene.h"
#include "scenes/StoreScene.h"
#include "ui/LoaderLayer.h"

namespace {

class LoaderSceneTest : public scenestest::GameScreens {
protected:
    // Set this before the loader is shown: without it the loader asks the host for the user, and a
    // test with no scripted answers never leaves the loader.
    void markMigrated() { engine::UserDefault::getInstance()->setBoolForKey("userIsMigrated", true); }

    // The single frame makes the loader the running scene but leaves its loading unfinished, so a
    // test can look at it before calling settle().
    void showLoader(int forward) {
        headless.start();
        LoaderScene::show(forward);
        headless.frames(1);
    }

    // The answers come from inside the host call itself, repeated when times is above 1. The
    // lambdas copy the user and the levels because callers pass temporaries that are gone by the
    // time the loader asks.
    void hostAnswers(const Callbacks::User& user, const std::string& levels, int times = 1) {
        host.onGetUser = [user, times] {
            for (int i = 0; i < times; ++i) {
                Callbacks::callback_getUser(user.credits, user.uid, user.name, user.score, user.fbUid);
            }
        };
        host.onGetLevelsInfo = [levels, times] {
            for (int i = 0; i < times; ++i) Callbacks::callback_getLevelsInfo(levels);
        };
    }

    // The expected balance is separate from the user because an empty user still ends with 30
    // credits. In "[5,3,]" the position gives the level, counted from 1: five answers in level 1,
    // three in level 2.
    void expectFirstStart(const Callbacks::User& user, int credits, int score) {
        hostAnswers(user, "[5,3,]");
        showLoader(LoaderScene::FORWARD_HOME);
        settle();
        Session* session = Session::getInstance();
        EXPECT_NE(running<HomeScene>(), nullptr);
        EXPECT_TRUE(session->userIsMigrated);
        EXPECT_EQ(session->credits, credits);
        EXPECT_EQ(session->score, score);
        EXPECT_EQ(session->getAnsweredInLevel("main", 1), 5);
        EXPECT_EQ(session->getAnsweredInLevel("main", 2), 3);

        // Back through the loader: the host is not asked again.
        LoaderScene::show(LoaderScene::FORWARD_HOME);
        settle();
        EXPECT_NE(running<HomeScene>(), nullptr);
        // Both counts cover the two visits together, so 1 means the second visit relied on the
        // flag the first one stored.
        EXPECT_EQ(hostCalls("getUser()"), 1);
        EXPECT_EQ(hostCalls("getLevelsInfo(540)"), 1);
    }
};

}  // namespace

TEST_F(LoaderSceneTest, LoadsTheSharedSheetsBehindTheBarThenOpensHome) {
    markMigrated();
    showLoader(LoaderScene::FORWARD_HOME);
    LoaderScene* loader = running<LoaderScene>();
    ASSERT_NE(loader, nullptr);
    EXPECT_EQ(loader->getName(), "LoaderScene");

    // Paths are localized and have their macros expanded; only "images" is loaded.
    const auto& groups = loader->getResourceGroups();
    ASSERT_EQ(groups.count("images"), 1u);
    EXPECT_EQ(groups.at("images")[1], (std::pair<std::string, std::string>{"my assets/images/sheetB", "shared-b"}));

    // The bar is added somewhere between 1.0 and 1.2 seconds into the visit; checking both sides
    // pins the delay.
    headless.advance(1.0f);
    EXPECT_EQ(loader->getChildByTag(LoaderScene::LOADER_LAYER_TAG), nullptr);
    headless.advance(0.2f);
    auto* layer = dynamic_cast<LoaderLayer*>(loader->getChildByTag(LoaderScene::LOADER_LAYER_TAG));
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->getLocalZOrder(), 999);

    settle();
    // The pointer is read after home has replaced the loader, which works only because the loader
    // scene is kept.
    EXPECT_TRUE(loader->isFinished());
    EXPECT_NE(running<HomeScene>(), nullptr);
    EXPECT_EQ(Session::getInstance()->currentPack, "main");
    EXPECT_EQ(PackConfig::getInstance()->levelsCount, 100);
    kit::ImageManager* images = kit::ImageManager::getInstance();
    EXPECT_NE(images->getSpriteFrame("shared-a::hand.png"), nullptr);
    EXPECT_NE(images->getSpriteFrame("shared-b::other-bg.png"), nullptr);
    EXPECT_EQ(hostCalls("getUser()"), 0);
}

TEST_F(LoaderSceneTest, TheStoreDestinationOpensTheStoreAndAnyOtherValueGoesHome) {
    markMigrated();
    showLoader(LoaderScene::FORWARD_STORE);
    settle();
    EXPECT_NE(running<StoreScene>(), nullptr);

    // Starting from the store, reaching home shows that this visit's value was used and not the
    // one from the visit before.
    LoaderScene::show(1);
    settle();
    EXPECT_NE(running<HomeScene>(), nullptr);
}

TEST_F(LoaderSceneTest, ColourAndIllustrationAreChosenOncePerProcess) {
    markMigrated();
    showLoader(LoaderScene::FORWARD_HOME);
    engine::Node* firstChild = running<LoaderScene>()->getChildren().front();
    // Counted before the bar appears, so the later count can differ only by what the first visit
    // left behind.
    std::size_t children = running<LoaderScene>()->getChildrenCount();
    settle();
    LoaderScene::show(LoaderScene::FORWARD_HOME);
    // One frame is too early for the second visit's own bar, which would raise the count by one
    // more.
    headless.frames(1);
    EXPECT_EQ(running<LoaderScene>()->getChildren().front(), firstChild);
    EXPECT_EQ(running<LoaderScene>()->getChildrenCount(), children + 1);  // the first visit's faded bar
    settle();

    // The loader's colour goes to the host once; each home screen sends its own first colour.
    int homes = hostCalls("hideBanner()");
    EXPECT_EQ(homes, 2);
    int firstColours = 0;
    // rfind with position 0 matches only at the start of the call, so it counts the colour calls
    // whatever their argument. Two homes and one loader colour make 3.
    for (const std::string& call : host.calls) firstColours += call.rfind("changeBgColor1(", 0) == 0 ? 1 : 0;
    EXPECT_EQ(firstColours, 1 + homes);
}

TEST_F(LoaderSceneTest, AFirstStartWithoutAnEarlierAccountStartsANewPlayer) {
    expectFirstStart({}, 30, 0);
}

TEST_F(LoaderSceneTest, AFirstStartWithAnEarlierAccountImportsItOnce) {
    expectFirstStart({50, "u1", "Ana", 700, "fb1"}, 50, 700);
}

// Each home hides the banner once, so a second home opened by the repeated answers would show up
// as a count of 2.
TEST_F(LoaderSceneTest, AHostAnsweringTwiceOpensTheNextScreenOnce) {
    hostAnswers({}, "[1,]", 2);
    showLoader(LoaderScene::FORWARD_HOME);
    settle();
    EXPECT_NE(running<HomeScene>(), nullptr);
    // Every home screen asks the host to hide the banner once.
    EXPECT_EQ(hostCalls("hideBanner()"), 1);

    // A late answer once home is showing opens nothing either.
    Callbacks::callback_getLevelsInfo("[1,]");
    settle(1);
    EXPECT_EQ(hostCalls("hideBanner()"), 1);
}

TEST_F(LoaderSceneTest, AHostThatNeverAnswersLeavesTheLoaderWaiting) {
    showLoader(LoaderScene::FORWARD_HOME);
    settle(5);
    EXPECT_NE(running<LoaderScene>(), nullptr);
    // Finished refers to the loading alone: the sheets are in, yet the scene stays until the host
    // answers.
    EXPECT_TRUE(running<LoaderScene>()->isFinished());
    EXPECT_EQ(hostCalls("getUser()"), 1);
}

TEST_F(LoaderSceneTest, ANewVisitUnloadsTheSheetsOfThePreviousScreens) {
    markMigrated();
    kit::ImageManager* images = kit::ImageManager::getInstance();
    // The same sheet the loader lists as "shared-b", held here under another key, so the unloading
    // has to go by key and not by file.
    images->loadAtlas("my assets/images/sheetB.plist", "pack-images");
    images->reserveAtlasForUnload("pack-images");
    showLoader(LoaderScene::FORWARD_HOME);
    // Checked after one frame: the reserved sheet goes at the start of the visit, before the new
    // ones have settled.
    EXPECT_FALSE(images->isAtlasLoaded("pack-images"));
    settle();
    EXPECT_TRUE(images->isAtlasLoaded("shared-a"));
}

TEST_F(LoaderSceneTest, TheHostsHomeRequestFadesToTheFirstLoaderAndOnHome) {
    markMigrated();
    headless.start();
    AppCallbacks::callback_showHomeScreen();
    // The fade is still running at 0.5 seconds and over by 1.1. A repeated request that restarted
    // it would leave the transition on screen at the next check.
    headless.advance(0.5f);
    EXPECT_TRUE(running()->isTransition());
    // Asked again while the loader fades in, and while it shows: the one visit goes on.
    AppCallbacks::callback_showHomeScreen();
    headless.advance(0.6f);
    EXPECT_NE(running<LoaderScene>(), nullptr);
    AppCallbacks::callback_showHomeScreen();
    settle();
    EXPECT_NE(running<HomeScene>(), nullptr);
    EXPECT_EQ(hostCalls("hideBanner()"), 1);
}
