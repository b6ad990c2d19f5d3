/*
 * Checks what the end screen sends to the host when it starts and how it is left. The button goes
 * through a loader to the home screen, while the back key leaves the scene in place.
 */
#include "GameScreens.h"
#include "engine/storage/UserDefault.h"
#include "kit/ImageManager.h"
#include "scenes/HomeScene.h"
#include "scenes/LoaderScene.h"
#include "scenes/TheEndScene.h"

namespace {

class TheEndSceneTest : public scenestest::GameScreens {
protected:
    TheEndScene* startEnd() {
        // Stored before the scene is created, so the flag is already set when the scene starts.
        engine::UserDefault::getInstance()->setBoolForKey("userIsMigrated", true);
        return startScreen(&TheEndScene::createScene);
    }
};

}  // namespace

TEST_F(TheEndSceneTest, SendsItsColoursAndItsButtonLeadsHomeThroughTheFirstLoader) {
    TheEndScene* end = startEnd();
    EXPECT_EQ(end->getName(), "TheEndScene");
    ASSERT_GE(host.calls.size(), 2u);
    // The expected text is built with the recorder's own number formatting, so the comparison does
    // not depend on how floats are printed.
    EXPECT_EQ(host.calls[0], "changeBgColor1(" + RecordingHostChannel::numberText(195 / 255.0f) + "," +
                                 RecordingHostChannel::numberText(40 / 255.0f) + "," +
                                 RecordingHostChannel::numberText(47 / 255.0f) + ")");
    // Compares only the call name and the first component, as a prefix.
    EXPECT_EQ(host.calls[1].rfind("changeBgColor2(" + RecordingHostChannel::numberText(11 / 255.0f), 0), 0u);
    EXPECT_FALSE(end->get_callback_by_description("cb_other"));

    press(end, "menu/back");
    // The second press must not start a second way home; hideBanner() is counted once below.
    press(end, "menu/back");
    headless.frames(1);
    EXPECT_NE(running<LoaderScene>(), nullptr);
    settle();
    EXPECT_NE(running<HomeScene>(), nullptr);
    EXPECT_EQ(hostCalls("hideBanner()"), 1);
    EXPECT_TRUE(kit::ImageManager::getInstance()->isAtlasLoaded("shared-a"));
}

TEST_F(TheEndSceneTest, TheBackKeyDoesNothingHere) {
    TheEndScene* end = startEnd();
    sendKey(engine::EventKeyboard::KeyCode::KEY_BACK);
    headless.advance(1.5f);
    EXPECT_EQ(running<TheEndScene>(), end);
    EXPECT_FALSE(engine::Director::getInstance()->isEnding());
}
