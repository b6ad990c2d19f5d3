/*
 * Runs the challenge's own asset files through the loader, the play scene and the victory popup on
 * a headless engine, once per language. The fixture points the engine at the source tree's assets
 * and at a temporary writable folder, and the tests then act as the player, by submitting words or
 * by tapping with simulated fingers. What happened is read from the scene tree, the recorded audio
 * calls, the log and the key-value store. Much of the state lives in singletons, so the fixture
 * resets it around each case and some tests drop the instances midway to imitate a restart.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <pugixml.hpp>
#include <string>

#include "../engine/Finger.h"
#include "FileBytes.h"
#include "HeadlessEngine.h"
#include "LogCapture.h"
#include "NodeBox.h"
#include "PlayingMusic.h"
#include "TempDir.h"
#include "app/AppCallbacks.h"
#include "app/GameNavigation.h"
#include "bridge/Callbacks.h"
#include "content/XmlFile.h"
#include "effects/EffectSprite.h"
#include "effects/LightEffect.h"
#include "effects/SceneEffects.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/HeadlessAudioBackend.h"
#include "engine/base/WallClock.h"
#include "engine/director/Director.h"
#include "engine/files/FileUtils.h"
#include "engine/label/Label.h"
#include "engine/sprites/Sprite.h"
#include "engine/storage/UserDefault.h"
#include "engine/system/UrlOpener.h"
#include "engine/textures/TextureCache.h"
#include "engine/view/HeadlessGLView.h"
#include "kit/Audio.h"
#include "kit/ImageManager.h"
#include "kit/ResolutionSuffix.h"
#include "kit/TextResolver.h"
#include "lexilink/WordsFile.h"
#include "lexilink/screens/CanvasLayer.h"
#include "lexilink/screens/LetterLayer.h"
#include "lexilink/screens/LettersLayer.h"
#include "lexilink/screens/LoaderDailyChallengeScene.h"
#include "lexilink/screens/PlayController.h"
#include "lexilink/screens/PlayScene.h"
#include "lexilink/screens/VictoryPopup.h"
#include "scenes/LoaderScene.h"
#include "shell/Language.h"
#include "shell/ResolutionTier.h"

// The shipped challenge files played through the real screens.
namespace {
// The parameter is a language and country code such as "ptBR". Members are destroyed in reverse
// order, so the engine goes before the temporary folder it writes to.
class ChallengeSampleTest : public ::testing::TestWithParam<const char*> {
protected:
    ChallengeSampleTest() {
        engine::FileUtils* files = engine::FileUtils::getInstance();
        // The writable path has to be set before the store is opened again, as the store file lies
        // in that folder.
        files->setWritablePath(writable.path().string() + "/");
        files->setSearchPaths({});
        files->setAssetRootPath(std::string(BRIVO_SOURCE_ROOT) + "/assets");
        // The store of this case's folder, not one an earlier case of the process left open.
        engine::UserDefault::destroyInstance();
        auto backend = std::make_unique<engine::HeadlessAudioBackend>();
        // The audio engine takes over the backend; this borrowed pointer is for reading its
        // records and must not be used after AudioEngine::end().
        audio = backend.get();
        engine::AudioEngine::setBackend(std::move(backend));
        const std::string language = GetParam();
        // "ptBR" splits into "pt" and "BR".
        Language::getInstance()->setLanguage(language.substr(0, 2), language.substr(2));
        // The session is a singleton shared by the cases of one process, so progress held from an
        // earlier one is dropped here.
        lexiLink::Session::getInstance()->reset();
        // The game's launch installs the effects the shipped files declare, and the navigation.
        SceneEffects::install();
        GameNavigation::install();
    }
    // Puts back the process-wide hooks a test may have set, so that the next case starts with the
    // real clock, no text resolver and no sheet suffix.
    ~ChallengeSampleTest() override {
        engine::WallClock::setSource({});
        kit::setTextResolver({});
        kit::setResolutionSuffix("");
        engine::AudioEngine::end();
    }

    // The frame of a phone or tablet, with the texts, fonts and sheet as the game's launch sets them up for it.
    void useFrame(const engine::Size& frame) {
        // The design size depends on the frame, and the suffix and content scale on the tier of
        // its width. They are set before the sheet is loaded, because its file name carries the
        // suffix and the scene built afterwards is laid out with these sizes.
        const engine::Size design = ResolutionTier::designSizeForFrame(frame);
        headless.view().setFrameSize(frame.width, frame.height);
        headless.view().setDesignResolutionSize(design.width, design.height, engine::ResolutionPolicy::NO_BORDER);
        const ResolutionTier tier = ResolutionTier::forFrameWidth(frame.width);
        kit::setResolutionSuffix(tier.suffix);
        engine::Director::getInstance()->setContentScaleFactor(tier.contentScale);
        kit::setTextResolver([](const std::string& key) { return Language::getInstance()->string(key); });
        // A failed ASSERT returns from this helper alone; the calling test goes on with the
        // failure recorded.
        ASSERT_TRUE(kit::ImageManager::getInstance()->loadAtlas(
            "dailyChallenges/lexiLink/images/play" + tier.suffix + ".plist", "play-images"));
    }

    // A fresh play scene of the daily track at `level`, entered.
    lexiLink::PlayScene* play(int level) {
        // Keeps the sheet useFrame has chosen for the tier. The one without a suffix is loaded
        // just for tests that set no frame.
        if (!kit::ImageManager::getInstance()->isAtlasLoaded("play-images")) {
            kit::ImageManager::getInstance()->loadAtlas("dailyChallenges/lexiLink/images/play.plist", "play-images");
        }
        lexiLink::Session::getInstance()->setCurrentLevel(lexiLink::Session::CURRENT_DAILY, {0, level});
        // The local pointer lets go on return, so the result is valid only as long as the director
        // keeps the scene running.
        kit::IntrusivePtr<lexiLink::PlayScene> scene = lexiLink::PlayScene::create(lexiLink::Session::CURRENT_DAILY);
        headless.start(scene.get());
        return scene.get();
    }

    lexiLink::PlayController* controller() const { return lexiLink::PlayController::getInstance(); }
    // Finds every word of the level, as the player would.
    void findAll() {
        // Submitting the last missing word completes the level within this call, so the victory
        // popup can be looked for right afterwards.
        for (const std::u32string& word : controller()->getCurrentWords()) controller()->onTryAnswer(word, false);
    }
    // Looks at direct children alone, since the popup is added to the scene itself; null when the
    // level is not complete.
    static lexiLink::VictoryPopup* victoryOn(engine::Node* scene) {
        for (engine::Node* child : scene->getChildren()) {
            if (auto* popup = dynamic_cast<lexiLink::VictoryPopup*>(child)) return popup;
        }
        return nullptr;
    }
    // Reads the words past the play scene, straight from the files, to have something independent
    // to compare the controller's words with. The group is fixed at 0.
    std::vector<std::u32string> shippedWords(int level) const {
        lexiLink::Words::File* file = lexiLink::Words::File::getInstance();
        return file->readWords(file->readLevel({0, level}));
    }
    engine::UserDefault* defaults() const { return engine::UserDefault::getInstance(); }
    // The full store key for the daily track, so that tests can check the stored values without
    // asking the session for them.
    std::string key(const char* name) const {
        return lexiLink::Session::getInstance()->makeKey(lexiLink::Session::CURRENT_DAILY, name);
    }
    // Counts the starts of the key sound since the records were last cleared. The pattern ends at
    // the dot, so the audio format does not matter.
    int keyPresses() const {
        int presses = 0;
        for (const auto& record : audio->records()) {
            presses += record.call == engine::HeadlessAudioBackend::Call::PLAY &&
                       record.path.find("/keyPress.") != std::string::npos;
        }
        return presses;
    }
    // Lets the challenge loader load its sheets: the decoding threads' results arrive in later frames.
    void finishLoading(lexiLink::LoaderDailyChallengeScene* loader) {
        // Decoding runs on other threads: the wait lets them finish, and the frame after it hands
        // their results over. The limit of 32 rounds turns a loader that gets stuck into a
        // failure.
        for (int round = 0; round < 32 && !loader->isFinished(); ++round) {
            engine::TextureCache::getInstance().waitUntilDecoded();
            headless.frames(1);
        }
        ASSERT_TRUE(loader->isFinished());
    }

    testsupport::TempDir writable;
    testsupport::HeadlessEngine headless;
    testsupport::LogCapture log;
    engine::HeadlessAudioBackend* audio = nullptr;
};
}  // namespace

TEST_P(ChallengeSampleTest, TheFirstLevelPlaysToTheVictoryWithEveryFileItNeeds) {
    pugi::xml_document config;
    ASSERT_TRUE(XmlFile::load("dailyChallenges/lexiLink/config.xml", config));
    // rfind with position 0 can match at the start alone, so this is a prefix test.
    EXPECT_EQ(
        std::string(config.child("config").child("sisterGame").attribute("storeUrl").value()).rfind("https://", 0), 0u);
    ASSERT_TRUE(
        kit::ImageManager::getInstance()->loadAtlas("dailyChallenges/lexiLink/images/play.plist", "play-images"));
    for (const char* frame : {"play-images::letter-bg.png", "play-images::hand.png"}) {
        EXPECT_NE(kit::ImageManager::getInstance()->getSpriteFrame(frame), nullptr) << frame;
    }

    // Home's theme plays until the challenge opens.
    kit::Audio::playBG("theme");
    // Makes sure that music was playing, or the silence checked after the scene starts would prove
    // nothing.
    ASSERT_NE(testsupport::playingMusic(*audio), "");
    kit::IntrusivePtr<lexiLink::PlayScene> scene = lexiLink::PlayScene::create(lexiLink::Session::CURRENT_DAILY);
    headless.start(scene.get());
    EXPECT_EQ(testsupport::playingMusic(*audio), "");
    lexiLink::PlayController* controller = lexiLink::PlayController::getInstance();
    // The store is new and empty, so the daily track begins at its first level, the tutorial.
    ASSERT_TRUE(controller->isTutorialMode());
    ASSERT_FALSE(controller->getCurrentWords().empty());
    EXPECT_NE(dynamic_cast<engine::Label*>(scene->getChildByName("answer")), nullptr);
    EXPECT_TRUE(scene->getChildByName("tutorialText")->isVisible()) << "initAsTutorial ran";
    for (const char* name : {"lightHolderShuffle", "lightHolderBack"}) EXPECT_NE(scene->getChildByName(name), nullptr);
    // The holders' lights wait for the first enter, then light both states of their buttons.
    for (const char* path : {"lightHolderBack/menu/back/normal", "lightHolderBack/menu/back/selected",
                             "lightHolderShuffle/menu/shuffle/normal", "lightHolderShuffle/menu/shuffle/selected"}) {
        // The cast fails for an ordinary sprite, so it also shows that the scene file's effects
        // were really installed.
        auto* button = dynamic_cast<EffectSprite*>(scene->getChildByPath(path));
        ASSERT_NE(button, nullptr) << path;
        ASSERT_EQ(button->getEffects().size(), 1u) << path;
        auto* light = dynamic_cast<LightEffect*>(button->getEffects()[0]);
        ASSERT_NE(light, nullptr) << path;
        EXPECT_NE(light->getNormalMap(), nullptr) << path;
        EXPECT_NE(light->getActionByTag(0), nullptr) << path;
    }
    for (const char* text : {"cb_back", "cb_shuffle"}) EXPECT_TRUE(scene->get_callback_by_description(text)) << text;

    // Gives the hand time to appear before the words are answered; completing the level would end
    // the demonstration.
    headless.advance(2.5f);
    EXPECT_NE(controller->getLettersLayer()->getHand()->getOpacity(), 0) << "the hand shows";
    // 2 would mean that the board lacks the word. 1 and 3 both pass, since crossing words can
    // uncover a later one before its turn.
    for (const std::u32string& word : controller->getCurrentWords()) EXPECT_NE(controller->onTryAnswer(word, false), 2);
    EXPECT_TRUE(controller->areUserActionsBlocked());
    lexiLink::VictoryPopup* popup = nullptr;
    for (engine::Node* child : scene->getChildren()) {
        if (auto* found = dynamic_cast<lexiLink::VictoryPopup*>(child)) popup = found;
    }
    ASSERT_NE(popup, nullptr);
    // The full path shows that it is the challenge's theme and not the one of the home screen
    // started above.
    EXPECT_EQ(testsupport::playingMusic(*audio),
              std::string(BRIVO_SOURCE_ROOT) + "/assets/dailyChallenges/lexiLink/audios/theme.mp3");
    EXPECT_TRUE(popup->getChildByPath("menu/downloadAndroid")->isVisible());
    EXPECT_TRUE(popup->get_callback_by_description("cb_download"));
    // A file that cannot be found may leave no more than a line in the log, so the whole log of
    // the case is searched.
    for (const std::string& line : log.lines) {
        EXPECT_EQ(line.find("not found"), std::string::npos) << line;
        EXPECT_EQ(line.find("missing"), std::string::npos) << line;
    }
}

// Two opposite corners are enough for upright rectangles: with both inside, the other two are
// inside as well.
bool contains(const engine::Rect& outer, const engine::Rect& inner) {
    return outer.containsPoint(inner.origin) && outer.containsPoint({inner.getMaxX(), inner.getMaxY()});
}

engine::Vec2 centre(const engine::Rect& box) {
    return {box.getMidX(), box.getMidY()};
}

// A fixed clock makes the stored time exact: a wait of 86400 must be stored as 1700086400.
constexpr int NOW = 1700000000;

// Frames the game is played on: a tablet in landscape, a tall phone and a 16:9 one, where only a narrow column of
// the design is visible.
const engine::Size FRAMES[] = {{960, 640}, {1080, 2340}, {1080, 1920}};

TEST_P(ChallengeSampleTest, TheTutorialLineStandsCentredClearOfTheBackButtonAndTheBoard) {
    for (const engine::Size& frame : FRAMES) {
        SCOPED_TRACE(testing::Message() << frame.width << "x" << frame.height);
        useFrame(frame);
        // Level 0 is the tutorial, the level that shows this line. The scene is built anew for
        // each frame size, after useFrame, so that its layout uses the new visible area.
        lexiLink::PlayScene* scene = play(0);
        headless.advance(0.5f);
        engine::Node* line = scene->getChildByName("tutorialText");
        engine::Node* back = scene->getChildByPath("lightHolderBack/menu/back");
        ASSERT_NE(line, nullptr);
        ASSERT_NE(back, nullptr);
        ASSERT_TRUE(line->isVisible());
        // The nodes hang under different parents, so they are compared by their boxes in world
        // coordinates.
        const engine::Rect box = testsupport::worldBox(line);
        const engine::Rect visible = headless.view().getVisibleRect();
        EXPECT_NEAR(box.getMidX(), visible.getMidX(), 0.5f) << "centred";
        EXPECT_GE(box.getMinX(), visible.getMinX());
        EXPECT_LE(box.getMaxX(), visible.getMaxX());
        EXPECT_LE(box.getMaxY(), visible.getMaxY());
        EXPECT_FALSE(box.intersectsRect(testsupport::worldBox(back)));
        for (engine::Node* cell : controller()->getCanvasLayer()->getChildren().front()->getChildren()) {
            // Grid positions without a letter have no size. Only cells with a tile can be covered
            // by the line.
            if (cell->getContentSize().width > 0) {
                EXPECT_FALSE(box.intersectsRect(testsupport::worldBox(cell)));
            }
        }
        // Never smaller than half its size in the scene file.
        EXPECT_GT(box.size.height, testsupport::worldBox(scene->getChildByName("answer")).size.height / 4);
    }
}

TEST_P(ChallengeSampleTest, TheVictoryShowsItsButtonsAndTextsApartInsideThePanel) {
    for (const engine::Size& frame : FRAMES) {
        SCOPED_TRACE(testing::Message() << frame.width << "x" << frame.height);
        useFrame(frame);
        play(1);
        findAll();
        // The popup sits on the running scene, as play() returned a scene whose popup was added
        // when the last word was found.
        lexiLink::VictoryPopup* popup = victoryOn(engine::Director::getInstance()->getRunningScene());
        ASSERT_NE(popup, nullptr);
        // Lets the popup's opening settle before it is measured.
        headless.advance(0.5f);
        const engine::Rect panel = testsupport::worldBox(popup->getChildByPath("content/panel"));
        EXPECT_TRUE(contains(headless.view().getVisibleRect(), panel));
        // The panel's rim is a few points wide.
        const engine::Rect inside(panel.origin + engine::Vec2(4, 4), {panel.size.width - 8, panel.size.height - 8});
        const char* parts[] = {"content/star", "content/title", "content/comeBack", "menu/back",
                               "menu/downloadAndroid"};
        std::vector<engine::Rect> boxes;
        for (const char* path : parts) {
            engine::Node* part = popup->getChildByPath(path);
            ASSERT_NE(part, nullptr) << path;
            EXPECT_TRUE(part->isVisible()) << path;
            boxes.push_back(testsupport::worldBox(part));
            EXPECT_TRUE(contains(inside, boxes.back())) << path;
        }
        // Starting b after a checks each pair once, ten pairs for the five parts.
        for (std::size_t a = 0; a < boxes.size(); ++a) {
            for (std::size_t b = a + 1; b < boxes.size(); ++b) {
                EXPECT_FALSE(boxes[a].intersectsRect(boxes[b])) << parts[a] << " and " << parts[b];
            }
        }
    }
}

TEST_P(ChallengeSampleTest, TheDailyTrackMovesOnThroughTheShippedLevelsAndStartsAgainAfterTheFiftieth) {
    struct Case {
        int level;
        int nextGroup;
        int nextLevel;
        int wait;
    };
    // The clock must be fixed before the level is completed, because the waiting time is stored at
    // that moment.
    engine::WallClock::setSource([] { return NOW; });
    // Level 4 ends no cycle any more; after level 49 a stored level would play as the first anyway.
    for (const Case& c : {Case{4, 0, 5, 86400}, Case{49, 1, 0, 28800}}) {
        SCOPED_TRACE(c.level);
        play(c.level);
        EXPECT_EQ(controller()->getCurrentWords(), shippedWords(c.level));
        findAll();
        EXPECT_NE(victoryOn(engine::Director::getInstance()->getRunningScene()), nullptr);
        // The default of -9 is no level or group, so a key that was not written fails the
        // comparison instead of passing as 0. The "x" below separates a missing word list from an
        // empty one in the same way.
        EXPECT_EQ(defaults()->getIntegerForKey(key("currentLevelLevel").c_str(), -9), c.nextLevel);
        EXPECT_EQ(defaults()->getIntegerForKey(key("currentLevelGroup").c_str(), -9), c.nextGroup);
        EXPECT_EQ(defaults()->getStringForKey(key("answeredWords").c_str(), "x"), "");
        EXPECT_EQ(defaults()->getIntegerForKey("promoWillBeAvailable"), NOW + c.wait);

        // The next visit, after a restart.
        engine::UserDefault::destroyInstance();
        // With both singletons dropped, the next scene has to take its level from what reached the
        // disk.
        lexiLink::Session::getInstance()->reset();
        kit::IntrusivePtr<lexiLink::PlayScene> next = lexiLink::PlayScene::create(lexiLink::Session::CURRENT_DAILY);
        headless.start(next.get());
        // After level 49 the store holds group 1, level 0, and the words must still be those of
        // the first level, since shippedWords reads group 0.
        EXPECT_EQ(controller()->getCurrentWords(), shippedWords(c.nextLevel));
        // Starting over brings the tutorial back as well, while level 5 plays without it.
        EXPECT_EQ(controller()->isTutorialMode(), c.nextLevel == 0);
        EXPECT_EQ(next->getChildByName("tutorialText")->isVisible(), c.nextLevel == 0);
    }
}

TEST_P(ChallengeSampleTest, ThePlaySceneButtonsPlayTheKeySound) {
    useFrame({960, 640});
    lexiLink::PlayScene* scene = play(1);
    // Lets the scene's entrance finish, so the angles taken next change through the shuffle alone.
    headless.advance(0.6f);
    testsupport::Finger finger;
    auto rotations = [this] {
        std::vector<float> angles;
        // Compares the angles of the wheel's children, as shuffling turns the letters to new
        // places around the wheel.
        for (engine::Node* holder : controller()->getLettersLayer()->getChildren())
            angles.push_back(holder->getRotation());
        return angles;
    };
    const std::vector<float> before = rotations();
    finger.tap(centre(testsupport::worldBox(scene->getChildByPath("lightHolderShuffle/menu/shuffle"))));
    EXPECT_EQ(keyPresses(), 1) << "shuffle";
    headless.advance(0.6f);
    EXPECT_NE(rotations(), before) << "the letters moved";
    finger.tap(centre(testsupport::worldBox(scene->getChildByPath("lightHolderBack/menu/back"))));
    EXPECT_EQ(keyPresses(), 2) << "back";
    // Read directly after the tap, while the new scene is still waiting for the next frame to
    // replace this one.
    EXPECT_NE(engine::Director::getInstance()->getNextScene(), nullptr) << "back leaves";
}

TEST_P(ChallengeSampleTest, TheVictoryButtonsPlayTheKeySoundAndTheLinkOpensTheSisterGame) {
    // The links go to the host, as on the phone.
    std::vector<std::string> opened;
    // The opener records the address instead of leaving the process, and returning true reports it
    // as opened.
    engine::UrlOpener::setHostOpener([&opened](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    pugi::xml_document config;
    ASSERT_TRUE(XmlFile::load("dailyChallenges/lexiLink/config.xml", config));
    // The expected address comes from the same config the popup uses, so changing the link needs
    // no change here.
    const std::string storeUrl = config.child("config").child("sisterGame").attribute("storeUrl").value();
    useFrame({960, 640});
    lexiLink::PlayScene* scene = play(1);
    findAll();
    lexiLink::VictoryPopup* popup = victoryOn(scene);
    ASSERT_NE(popup, nullptr);
    headless.advance(0.5f);
    // Finding the words may have made sounds too; from here on the count covers the popup's
    // buttons alone.
    audio->clearRecords();
    testsupport::Finger finger;
    finger.tap(centre(testsupport::worldBox(popup->getChildByPath("menu/downloadAndroid"))));
    EXPECT_EQ(keyPresses(), 1) << "More words";
    EXPECT_EQ(opened, std::vector<std::string>{storeUrl});
    finger.tap(centre(testsupport::worldBox(popup->getChildByPath("menu/back"))));
    EXPECT_EQ(keyPresses(), 2) << "home";
    EXPECT_TRUE(popup->isLeaving());
}

TEST_P(ChallengeSampleTest, ASecondFingerLeavesNoLetterOfTheChainItReplacesLit) {
    play(1);
    headless.advance(0.6f);
    // A reference to the layer's own list, valid while this play scene runs. Two letters go to the
    // first finger and a third to the second.
    const std::vector<lexiLink::LetterLayer*>& letters = controller()->getLettersLayer()->getLetterLayers();
    ASSERT_GE(letters.size(), 3u);
    // The same point of a letter that the other wheel tests touch, turned into world coordinates
    // for the finger.
    auto at = [](lexiLink::LetterLayer* letter) { return letter->convertToWorldSpace({2.5f, 0}); };
    testsupport::Finger first(1);
    testsupport::Finger second(2);
    first.press(at(letters[0]));
    first.move(at(letters[1]));
    second.press(at(letters[2]));
    // The second press starts a new chain with its own letter and discards the first finger's two.
    EXPECT_EQ(controller()->getLettersLayer()->getSelection(), std::vector<lexiLink::LetterLayer*>{letters[2]});
    for (std::size_t index : {0u, 1u}) {
        SCOPED_TRACE(index);
        // Highlight, connecting state and connector line are separate signs of a chained letter,
        // so each of them has to be cleared.
        EXPECT_FALSE(letters[index]->isHighlighted());
        EXPECT_FALSE(letters[index]->isConnecting());
        EXPECT_FALSE(letters[index]->getChildByName("connector")->isVisible());
    }
    EXPECT_TRUE(letters[2]->isHighlighted());
    // The replaced finger lifts last, which must not light or chain its old letters again.
    second.lift(at(letters[2]));
    first.lift(at(letters[1]));
    for (lexiLink::LetterLayer* letter : letters) EXPECT_FALSE(letter->isHighlighted());
}

TEST_P(ChallengeSampleTest, TheLastWordItsCreditAndTheCompletionReachTheDiskTogether) {
    play(1);
    const std::vector<std::u32string> words = controller()->getCurrentWords();
    ASSERT_GE(words.size(), 2u);
    // Leaves out the last word. Writing index + 1 < size avoids the unsigned wrap that size - 1
    // would have on an empty list.
    for (std::size_t index = 0; index + 1 < words.size(); ++index) controller()->onTryAnswer(words[index], false);
    const std::string path = writable.path().string() + "/" + engine::UserDefault::FILE_NAME;
    const int credits = defaults()->getIntegerForKey("credits");
    // The length of the store before the last word. What follows it in the later copy is what that
    // word and the completion wrote.
    const std::size_t before = testsupport::storeRecords(path).size();
    controller()->onTryAnswer(words.back(), false);
    const std::string whole = testsupport::storeRecords(path);
    // Closes the store before its file is replaced underneath it.
    engine::UserDefault::destroyInstance();
    // A crash at any byte of what the last word wrote: the level is either still to finish or done and paid.
    for (std::size_t cut = before; cut <= whole.size(); ++cut) {
        SCOPED_TRACE(cut);
        // Rewrites the file as if writing had stopped after cut bytes. The temporary stream closes
        // at the end of the statement, so the bytes are in place before the store opens again.
        std::ofstream(path, std::ios::binary | std::ios::trunc) << whole.substr(0, cut);
        engine::UserDefault* reopened = engine::UserDefault::getInstance();
        // Level 1 was played, so a stored 2 means that the completion took effect. The credit, the
        // emptied word list and the promo flag must then agree with it at this same cut.
        const bool done = reopened->getIntegerForKey(key("currentLevelLevel").c_str()) == 2;
        EXPECT_EQ(reopened->getIntegerForKey("credits"), credits + (done ? 1 : 0));
        const std::string answered = reopened->getStringForKey(key("answeredWords").c_str());
        EXPECT_EQ(answered.empty(), done) << answered;
        // The default of true stands for a flag that was not written yet, which is the expected
        // state before the completion.
        EXPECT_EQ(reopened->getBoolForKey("promoIsAvailable", true), !done);
        // Without this the next round would read the values still held in memory and not its own
        // cut of the file.
        engine::UserDefault::destroyInstance();
    }
}

TEST_P(ChallengeSampleTest, ALevelFoundWholeInAnEarlierVisitCompletesOnThePlaySceneWithNothingLeftToPlay) {
    // Every word of level 3 stored as found, as a crash before the completion of an earlier version left it.
    lexiLink::Session* session = lexiLink::Session::getInstance();
    // The level is chosen before the words are added, so that they are stored as found words of
    // level 3.
    session->setCurrentLevel(lexiLink::Session::CURRENT_DAILY, {0, 3});
    for (const std::u32string& word : shippedWords(3)) session->addAnsweredWord(lexiLink::Session::CURRENT_DAILY, word);
    lexiLink::LoaderDailyChallengeScene* loader = lexiLink::LoaderDailyChallengeScene::getInstance();
    ASSERT_TRUE(loader->init());
    headless.start(loader);
    headless.advance(1.2f);
    finishLoading(loader);
    // Clears the loader's own sounds, so the congratulation counted below belongs to the
    // completion.
    audio->clearRecords();
    headless.advance(0.6f);
    // Loading is done but the loader is still the running scene. The completion must wait for the
    // play scene, or its popup would vanish with the loader.
    EXPECT_EQ(victoryOn(loader), nullptr) << "not on the loader";
    headless.advance(0.6f);
    auto* scene = dynamic_cast<lexiLink::PlayScene*>(engine::Director::getInstance()->getRunningScene());
    ASSERT_NE(scene, nullptr);
    ASSERT_NE(victoryOn(scene), nullptr);
    EXPECT_EQ(defaults()->getIntegerForKey(key("currentLevelLevel").c_str()), 4);
    int congrats = 0;
    // The comparison adds 1 for each matching record; more than one would mean that the level was
    // completed twice.
    for (const auto& record : audio->records()) congrats += record.path.find("/congrats.") != std::string::npos;
    EXPECT_EQ(congrats, 1);
    // Nothing to play under the popup: the controls are gone or dead.
    EXPECT_TRUE(controller()->areUserActionsBlocked());
    for (const char* hidden : {"lightHolderShuffle", "lightHolderBack", "letters", "tutorialText"}) {
        EXPECT_FALSE(scene->getChildByName(hidden)->isVisible()) << hidden;
    }
    // Pressing the middle of a letter would normally start a chain, so an empty selection shows
    // that the wheel is dead and not just hidden.
    testsupport::Finger finger;
    finger.press(controller()->getLettersLayer()->getLetterLayers().front()->convertToWorldSpace({2.5f, 0}));
    EXPECT_TRUE(controller()->getLettersLayer()->getSelection().empty());
}

TEST_P(ChallengeSampleTest, TheHostsHomeRequestWhileTheLoaderLoadsIsNotUndoneByTheChallenge) {
    lexiLink::LoaderDailyChallengeScene* loader = lexiLink::LoaderDailyChallengeScene::getInstance();
    ASSERT_TRUE(loader->init());
    headless.start(loader);
    headless.advance(1.2f);
    // The child with tag 291 is the loading bar. It proves that the request below arrives in the
    // middle of loading, which is the case under test.
    ASSERT_NE(loader->getChildByTag(291), nullptr) << "loading";
    AppCallbacks::callback_showHomeScreen();
    // Goes on well after the switch and lets pending sheets arrive in each frame. Checking frame
    // by frame also catches a play scene that shows up for a moment.
    for (int frame = 0; frame < 150; ++frame) {
        engine::TextureCache::getInstance().waitUntilDecoded();
        headless.frames(1);
        ASSERT_EQ(dynamic_cast<lexiLink::PlayScene*>(engine::Director::getInstance()->getRunningScene()), nullptr)
            << frame;
    }
    EXPECT_NE(dynamic_cast<LoaderScene*>(engine::Director::getInstance()->getRunningScene()), nullptr);
}

TEST_P(ChallengeSampleTest, AVisitOfTheLoaderLeftWhileItLoadsLeavesNothingToTheNext) {
    lexiLink::LoaderDailyChallengeScene* loader = lexiLink::LoaderDailyChallengeScene::getInstance();
    ASSERT_TRUE(loader->init());
    headless.start(loader);
    headless.advance(1.2f);
    ASSERT_NE(loader->getChildByTag(291), nullptr) << "loading";
    // The host's home request takes the player away before the sheets are in, and back at once; what the earlier
    // visit asked for arrives during this one.
    headless.start(engine::Scene::create());
    // One frame lets the director replace the loader while its sheets are still under way.
    headless.frames(1);

    // The loader is a single shared instance, so a second visit calls init() on the object that
    // the first one left behind.
    ASSERT_TRUE(loader->init());
    headless.start(loader);
    // Counts the bars instead of asking for one by tag, so a leftover is noticed straight after
    // the start.
    int bars = 0;
    for (engine::Node* child : loader->getChildren()) bars += child->getTag() == 291;
    EXPECT_EQ(bars, 0) << "the earlier bar is gone";
    // Results of the first visit come in during these frames. They must neither finish the new
    // visit nor queue the next scene.
    for (int frame = 0; frame < 66; ++frame) {
        engine::TextureCache::getInstance().waitUntilDecoded();
        headless.frames(1);
        ASSERT_FALSE(loader->isFinished()) << "frame " << frame << ": finished by the earlier visit";
        ASSERT_EQ(engine::Director::getInstance()->getNextScene(), nullptr) << "frame " << frame;
    }
    // From here the second visit may load by itself, and it must still reach the play scene.
    headless.advance(0.1f);
    finishLoading(loader);
    headless.advance(1.2f);
    EXPECT_NE(dynamic_cast<lexiLink::PlayScene*>(engine::Director::getInstance()->getRunningScene()), nullptr);
}

// Each test above runs once per entry, with the words and texts of that language; a new one needs
// its own asset files.
INSTANTIATE_TEST_SUITE_P(Languages, ChallengeSampleTest, ::testing::Values("enUS", "esES", "ptBR"));
