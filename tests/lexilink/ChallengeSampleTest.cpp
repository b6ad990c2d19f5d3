/*
 * Plays the first level from the project's own asset folder, once per language, and checks that
 * scenes, images, effects and texts load and fit. The fixture points the file system at those
 * assets and at a temporary writable folder, then sets the language and resets the session before
 * a scene is created. One case answers its way to the victory popup and searches the log for
 * missing files; the other measures the tutorial line on a tall phone. Language, session, store
 * and image manager are process-wide, so the order of the setup matters.
 */
#include <gtest/gtest.h>

#include <memory>
#include <pugixml.hpp>
#include <string>

#include "HeadlessEngine.h"
#include "LogCapture.h"
#include "TempDir.h"
#include "effects/EffectSprite.h"
#include "effects/LightEffect.h"
#include "effects/SceneEffects.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/HeadlessAudioBackend.h"
#include "engine/director/Director.h"
#include "engine/files/FileUtils.h"
#include "engine/label/Label.h"
#include "engine/sprites/Sprite.h"
#include "engine/storage/UserDefault.h"
#include "engine/view/HeadlessGLView.h"
#include "kit/ImageManager.h"
#include "kit/ResolutionSuffix.h"
#include "kit/TextResolver.h"
#include "lexilink/CanvasLayer.h"
#include "lexilink/LettersLayer.h"
#include "lexilink/PlayController.h"
#include "lexilink/PlayScene.h"
#include "lexilink/VictoryPopup.h"
#include "shell/Language.h"
#include "shell/ResolutionTier.h"
#include "shell/XmlFile.h"

// The shipped challenge files played through the real screens.
namespace {
class ChallengeSampleTest : public ::testing::TestWithParam<const char*> {
protected:
    // The members are built before this body runs, so the temporary folder and the headless engine
    // already exist here. Paths come first because the store, language and scenes that follow
    // depend on them.
    ChallengeSampleTest() {
        engine::FileUtils* files = engine::FileUtils::getInstance();
        files->setWritablePath(writable.path().string() + "/");
        files->setSearchPaths({});
        files->setAssetRootPath(std::string(BRIVO_SOURCE_ROOT) + "/assets");
        // The store of this case's folder, not one an earlier case of the process left open.
        engine::UserDefault::destroyInstance();
        engine::AudioEngine::setBackend(std::make_unique<engine::HeadlessAudioBackend>());
        const std::string language = GetParam();
        // The parameter joins two codes of two letters: "ptBR" splits into "pt" and "BR".
        Language::getInstance()->setLanguage(language.substr(0, 2), language.substr(2));
        // The session is shared by the whole process; without the reset it could carry state over
        // from an earlier case.
        lexiLink::Session::getInstance()->reset();
        // The game's launch installs the effects the shipped files declare.
        SceneEffects::install();
    }
    ~ChallengeSampleTest() override { engine::AudioEngine::end(); }

    testsupport::TempDir writable;
    testsupport::HeadlessEngine headless;
    testsupport::LogCapture log;
};
}  // namespace

TEST_P(ChallengeSampleTest, TheFirstLevelPlaysToTheVictoryWithEveryFileItNeeds) {
    pugi::xml_document config;
    ASSERT_TRUE(XmlFile::load("dailyChallenges/lexiLink/config.xml", config));
    // Searching backwards from position 0 can match only at the start, so a result of 0 means the
    // address begins with the prefix. A missing node or attribute yields an empty string and
    // fails.
    EXPECT_EQ(
        std::string(config.child("config").child("sisterGame").attribute("storeUrl").value()).rfind("https://", 0), 0u);
    // The atlas is registered under "play-images" before the scene is created, since frames are
    // looked up by that name followed by "::".
    ASSERT_TRUE(
        kit::ImageManager::getInstance()->loadAtlas("dailyChallenges/lexiLink/images/play.plist", "play-images"));
    for (const char* frame : {"play-images::letter-bg.png", "play-images::hand.png"}) {
        EXPECT_NE(kit::ImageManager::getInstance()->getSpriteFrame(frame), nullptr) << frame;
    }

    kit::IntrusivePtr<lexiLink::PlayScene> scene = lexiLink::PlayScene::create(lexiLink::Session::CURRENT_DAILY);
    headless.start(scene.get());
    lexiLink::PlayController* controller = lexiLink::PlayController::getInstance();
    // A fresh store starts at the first level, which is the tutorial; the checks on the tutorial
    // text and the hand rely on it.
    ASSERT_TRUE(controller->isTutorialMode());
    ASSERT_FALSE(controller->getCurrentWords().empty());
    EXPECT_NE(dynamic_cast<engine::Label*>(scene->getChildByName("answer")), nullptr);
    EXPECT_TRUE(scene->getChildByName("tutorialText")->isVisible()) << "initAsTutorial ran";
    for (const char* name : {"lightHolderShuffle", "lightHolderBack"}) EXPECT_NE(scene->getChildByName(name), nullptr);
    // The holders' lights wait for the first enter, then light both states of their buttons.
    for (const char* path : {"lightHolderBack/menu/back/normal", "lightHolderBack/menu/back/selected",
                             "lightHolderShuffle/menu/shuffle/normal", "lightHolderShuffle/menu/shuffle/selected"}) {
        auto* button = dynamic_cast<EffectSprite*>(scene->getChildByPath(path));
        ASSERT_NE(button, nullptr) << path;
        // Exactly one effect is expected, since a light attached twice would also pass a plain
        // search for one.
        ASSERT_EQ(button->getEffects().size(), 1u) << path;
        auto* light = dynamic_cast<LightEffect*>(button->getEffects()[0]);
        ASSERT_NE(light, nullptr) << path;
        EXPECT_NE(light->getNormalMap(), nullptr) << path;
        EXPECT_NE(light->getActionByTag(0), nullptr) << path;
    }
    for (const char* text : {"cb_back", "cb_shuffle"}) EXPECT_TRUE(scene->get_callback_by_description(text)) << text;

    headless.advance(2.5f);
    EXPECT_NE(controller->getLettersLayer()->getHand()->getOpacity(), 0) << "the hand shows";
    // Any result but 2 is accepted, so the loop requires that the controller knows the level's own
    // words. The last one completes the level, which is why user actions are blocked right after.
    for (const std::u32string& word : controller->getCurrentWords()) EXPECT_NE(controller->onTryAnswer(word, false), 2);
    EXPECT_TRUE(controller->areUserActionsBlocked());
    lexiLink::VictoryPopup* popup = nullptr;
    // The popup is recognised by its type among the scene's direct children, so the test does not
    // depend on a node name.
    for (engine::Node* child : scene->getChildren()) {
        if (auto* found = dynamic_cast<lexiLink::VictoryPopup*>(child)) popup = found;
    }
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->getChildByPath("menu/downloadAndroid")->isVisible());
    EXPECT_TRUE(popup->get_callback_by_description("cb_download"));
    // The log is read last so that it covers loading, play and the popup. A file that fails to
    // load may leave no other trace than such a line.
    for (const std::string& line : log.lines) {
        EXPECT_EQ(line.find("not found"), std::string::npos) << line;
        EXPECT_EQ(line.find("missing"), std::string::npos) << line;
    }
}

// On a tall phone only a narrow column of the design is visible: the tutorial line must stay whole and
// clear of the back button in the corner.
TEST_P(ChallengeSampleTest, TheTutorialLineFitsBesideTheBackButtonOnATallPhone) {
    const engine::Size frame(1080, 2340);
    // The design size depends on the frame, and NO_BORDER fills the frame by cropping the design,
    // so the visible rectangle can be narrower than the design itself.
    const engine::Size design = ResolutionTier::designSizeForFrame(frame);
    headless.view().setFrameSize(frame.width, frame.height);
    headless.view().setDesignResolutionSize(design.width, design.height, engine::ResolutionPolicy::NO_BORDER);
    // Texts and fonts as the game's launch sets them up for this frame.
    const ResolutionTier tier = ResolutionTier::forFrameWidth(frame.width);
    // Suffix, content scale and text resolver must be set before the atlas and the scene load,
    // because images are picked and texts measured during loading.
    kit::setResolutionSuffix(tier.suffix);
    engine::Director::getInstance()->setContentScaleFactor(tier.contentScale);
    kit::setTextResolver([](const std::string& key) { return Language::getInstance()->string(key); });
    ASSERT_TRUE(kit::ImageManager::getInstance()->loadAtlas(
        "dailyChallenges/lexiLink/images/play" + tier.suffix + ".plist", "play-images"));
    kit::IntrusivePtr<lexiLink::PlayScene> scene = lexiLink::PlayScene::create(lexiLink::Session::CURRENT_DAILY);
    headless.start(scene.get());
    headless.advance(0.5f);

    engine::Node* text = scene->getChildByName("tutorialText");
    engine::Node* back = scene->getChildByPath("lightHolderBack/menu/back/normal");
    ASSERT_NE(text, nullptr);
    ASSERT_NE(back, nullptr);
    // A button without an image would have an empty box, and the overlap check below would then
    // prove nothing.
    ASSERT_GT(back->getContentSize().width, 0);
    const engine::Rect textBox = text->getBoundingBox();
    // The text is a direct child of the scene, but the button sits several nodes deep, so two of
    // its corners are converted to world points to compare the boxes in one space.
    const engine::Vec2 backCorner = back->convertToWorldSpace({0, 0});
    const engine::Vec2 backTop =
        back->convertToWorldSpace({back->getContentSize().width, back->getContentSize().height});
    const engine::Rect backBox(backCorner, {backTop.x - backCorner.x, backTop.y - backCorner.y});
    const engine::Rect visible = headless.view().getVisibleRect();
    EXPECT_FALSE(textBox.intersectsRect(backBox));
    EXPECT_GE(textBox.getMinX(), visible.getMinX());
    EXPECT_LE(textBox.getMaxX(), visible.getMaxX());
    EXPECT_LE(textBox.getMaxY(), visible.getMaxY());
    // Both settings are global; they are put back so that later cases load plain file names and
    // unresolved texts again.
    kit::setTextResolver({});
    kit::setResolutionSuffix("");
}

// Both cases run for each of the three languages, since word lists and text widths differ between
// them.
INSTANTIATE_TEST_SUITE_P(Languages, ChallengeSampleTest, ::testing::Values("enUS", "esES", "ptBR"));
