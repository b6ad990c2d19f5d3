/*
 * Breaks or deletes screen files in a copy of the fixtures, then runs the screens on that copy and
 * checks that they still open, lead back and log what they lack. CopiedFixtures makes the copy,
 * and its folder becomes the asset root of GameScreens. A case has to write or remove its files
 * before the screen that reads them is built; afterwards it counts the log lines that name them.
 */
#include <filesystem>

#include "GameScreens.h"
#include "engine/storage/UserDefault.h"
#include "progress/Session.h"
#include "scenes/HomeScene.h"
#include "scenes/LoaderScene.h"
#include "scenes/StoreScene.h"
#include "scenes/TheEndScene.h"

namespace {

// A copy of the screens' fixtures that a case may break.
struct CopiedFixtures {
    // The body runs after dir is constructed, so root() is valid here, and the recursive copy
    // creates the assets folder itself.
    CopiedFixtures() { std::filesystem::copy(BRIVO_FIXTURES, root(), std::filesystem::copy_options::recursive); }
    std::filesystem::path root() const { return dir.path() / "assets"; }
    void write(const std::string& path, const std::string& content) const { dir.write("assets/" + path, content); }
    void remove(const std::string& path) const { std::filesystem::remove(root() / path); }

    testsupport::TempDir dir;
};

// CopiedFixtures has to stay the first base: its copy must be complete before root() is passed to
// the GameScreens constructor.
class BrokenScreenFilesTest : public CopiedFixtures, public scenestest::GameScreens {
protected:
    BrokenScreenFilesTest() : GameScreens(root().string()) {
        engine::UserDefault::getInstance()->setBoolForKey("userIsMigrated", true);
    }

    // Counts lines, not occurrences: a line holding the text twice adds 1.
    int linesWith(const std::string& text) const {
        int count = 0;
        for (const std::string& line : log.lines) count += line.find(text) != std::string::npos ? 1 : 0;
        return count;
    }
};

}  // namespace

TEST_F(BrokenScreenFilesTest, AHomeFileWithoutTheNodesTheCodeAddressesStillBuildsAndNamesEachOnce) {
    write("homes/en/screen.xml", "<scene><scrollmenu name=\"popular\"/></scene>");
    Session::getInstance()->setIsFirstRun(true);
    engine::UserDefault::getInstance()->setBoolForKey("promoIsAvailable", false);
    // Ten minutes ahead, so the countdown cannot run out within the 3.5 seconds played below.
    engine::UserDefault::getInstance()->setIntegerForKey("promoWillBeAvailable",
                                                         static_cast<int>(std::time(nullptr)) + 600);
    HomeScene* home = startScreen(&HomeScene::createScene);

    headless.advance(3.5f);
    // One line per missing holder, however many of its nodes the screen looks for.
    EXPECT_EQ(linesWith("homes/en/screen.xml: node \"footer\" is missing"), 1);
    EXPECT_EQ(linesWith("homes/en/screen.xml: node \"header\" is missing"), 1);
    EXPECT_EQ(linesWith("homes/en/screen.xml: node \"musicals\" is missing"), 1);
    EXPECT_EQ(linesWith("homes/en/screen.xml: node \"artists\" is missing"), 1);
    // The four lines above make up this total, so the popular node, which the file has, is not
    // reported.
    EXPECT_EQ(linesWith("is missing"), 4);
    // Callbacks of buttons the file lacks can still be asked for and do no harm.
    home->get_callback_by_description("cb_mute")(nullptr);
    home->get_callback_by_description("cb_select_pack")(nullptr);
    sendKey(engine::EventKeyboard::KeyCode::KEY_BACK);
    EXPECT_TRUE(engine::Director::getInstance()->isEnding());
}

TEST_F(BrokenScreenFilesTest, MissingScreenFilesGiveEmptyScreensThatStillLeadBack) {
    remove("homes/en/screen.xml");
    remove("my assets/scenes/StoreScreen.xml");
    remove("my assets/scenes/TheEndScreen.xml");

    startScreen(&StoreScene::createScene);
    EXPECT_GE(linesWith("my assets/scenes/StoreScreen.xml"), 1);
    sendKey(engine::EventKeyboard::KeyCode::KEY_BACK);
    headless.advance(1.2f);
    ASSERT_NE(running<HomeScene>(), nullptr);
    EXPECT_GE(linesWith("homes/en/screen.xml"), 1);

    // The end screen is built but not made the running scene, so home is still running when the
    // back key is sent.
    EXPECT_NE(TheEndScene::createScene(), nullptr);
    EXPECT_GE(linesWith("my assets/scenes/TheEndScreen.xml"), 1);
    sendKey(engine::EventKeyboard::KeyCode::KEY_BACK);
    EXPECT_TRUE(engine::Director::getInstance()->isEnding());
}

TEST_F(BrokenScreenFilesTest, AResourceListNamingAMissingPictureStillReachesHome) {
    write("my assets/resources.xml", R"(<resources><group name="images">
        <item name="gone" path="my assets/images/nothing"/>
        <item name="shared-a" path="my assets/images/sheetA"/>
    </group></resources>)");
    remove("my assets/images/logo.png");
    // The loader is shown without startScreen, so the engine has to be started here.
    headless.start();
    LoaderScene::show(LoaderScene::FORWARD_HOME);
    settle();
    EXPECT_NE(running<HomeScene>(), nullptr);
    EXPECT_GE(linesWith("my assets/images/nothing.png"), 1);
    EXPECT_GE(linesWith("my assets/images/logo.png"), 1);
}
