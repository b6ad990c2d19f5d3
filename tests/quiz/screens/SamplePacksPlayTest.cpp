#include <gtest/gtest.h>

#include <memory>
#include <pugixml.hpp>
#include <string>
#include <tuple>

#include "HeadlessEngine.h"
#include "LogCapture.h"
#include "NodeBox.h"
#include "RecordingHostChannel.h"
#include "ScreenShapes.h"
#include "TempDir.h"
#include "app/AppCallbacks.h"
#include "bridge/Callbacks.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/HeadlessAudioBackend.h"
#include "engine/director/Director.h"
#include "engine/files/FileUtils.h"
#include "engine/label/Label.h"
#include "kit/ImageManager.h"
#include "kit/NodePath.h"
#include "kit/ResolutionSuffix.h"
#include "kit/ScreenScene.h"
#include "kit/TextMenuItem.h"
#include "kit/TextResolver.h"
#include "progress/PackConfig.h"
#include "progress/Session.h"
#include "quiz/ValuesFile.h"
#include "quiz/screens/PlayScene.h"
#include "scenes/LevelsScene.h"
#include "shell/Language.h"

// Every question the game ships is played through the real play scene, as a player would answer it: typed and
// four-option questions by auto-play, five-option ones by a press of the right option. A question that cannot be
// completed on its screen fails with its pack, language and line.
namespace {

struct PackLanguage {
    const char* pack;
    const char* language;
    const char* country;
};

std::string nameOf(const testing::TestParamInfo<PackLanguage>& info) {
    return std::string(info.param.pack) + "_" + info.param.language;
}

class SamplePacksPlayTest : public testing::TestWithParam<PackLanguage> {
protected:
    static constexpr float STEP = 0.05f;

    SamplePacksPlayTest() {
        engine::FileUtils* files = engine::FileUtils::getInstance();
        files->setWritablePath(writable.path().string() + "/");
        files->setAssetRootPath(std::string(BRIVO_SOURCE_ROOT) + "/assets");
        files->setSearchPaths({std::string(BRIVO_SOURCE_ROOT) + "/assets-server"});
        engine::AudioEngine::setBackend(std::make_unique<engine::HeadlessAudioBackend>());
        Callbacks::setHostChannel(&host);
    }
    ~SamplePacksPlayTest() override {
        Callbacks::setHostChannel(nullptr);
        engine::AudioEngine::end();
    }

    // The sheets of the pack's resource list, as the pack loader loads them (it drops the home screens' ones).
    static void loadSheets(const std::string& pack) {
        kit::ImageManager* images = kit::ImageManager::getInstance();
        pugi::xml_document resources;
        const std::string bytes =
            engine::FileUtils::getInstance()->getStringFromFile("packs/" + pack + "/resources.xml");
        ASSERT_TRUE(resources.load_buffer(bytes.data(), bytes.size())) << pack << "/resources.xml";
        for (pugi::xml_node group : resources.document_element().children()) {
            if (std::string(group.attribute("name").value()) != "images") continue;
            for (pugi::xml_node item : group.children()) {
                const std::string name = item.attribute("name").value();
                if (name.empty()) continue;
                images->loadAtlas(kit::withResolutionSuffix(std::string(item.attribute("path").value()) + ".plist"),
                                  name);
            }
        }
    }

    // The case's pack and language made current and its sheets loaded, as the pack loader leaves them.
    void openPack() {
        const PackLanguage& param = GetParam();
        Session::getInstance()->isFirstRun = false;
        Session::getInstance()->currentPack = param.pack;
        Language::getInstance()->setLanguage(param.language, param.country);
        PackConfig::getInstance()->loadWithCurrentPack();
        loadSheets(param.pack);
        headless.start();
    }

    // The store as it is when line `index` is the next question of its level.
    static void placeAt(const std::string& pack, int index, int levelsCount) {
        Session* session = Session::getInstance();
        const int level = index / PlayScene::ICONS_PER_LEVEL + 1;
        picojson::object entry{{"answeredCount", picojson::value(static_cast<double>(index))},
                               {"totalCount", picojson::value(static_cast<double>(levelsCount))},
                               {std::to_string(level), picojson::value(static_cast<double>(index % 50))}};
        session->setAndSave(session->packs, session->packsKey,
                            picojson::value(picojson::object{{pack, picojson::value(entry)}}));
        session->setScore(0);
        session->setCredits(30);
    }

    testsupport::TempDir writable;
    testsupport::HeadlessEngine headless;
    RecordingHostChannel host;
};

}  // namespace

TEST_P(SamplePacksPlayTest, EveryQuestionCanBeAnsweredOnItsScreen) {
    const PackLanguage& param = GetParam();
    Session* session = Session::getInstance();
    openPack();
    const int levelsCount = PackConfig::getInstance()->levelsCount;
    ASSERT_GE(levelsCount, PlayScene::ICONS_PER_LEVEL);
    engine::FileUtils* files = engine::FileUtils::getInstance();
    const std::string values = files->getStringFromFile(
        ValuesFile::path(ValuesFile::packFolder(param.pack), param.language, param.country,
                         [files](const std::string& file) { return files->isFileExist(file); }));

    for (int index = 0; index < levelsCount; ++index) {
        placeAt(param.pack, index, levelsCount);
        testsupport::LogCapture log;
        const std::string place =
            std::string(param.pack) + " " + param.language + param.country + " line " + std::to_string(index + 1);
        const std::optional<IconInfo> line = ValuesFile::readQuestion(values, index);
        ASSERT_TRUE(line) << place;
        // Five-option questions get no auto-play: a press of the right option answers them below.
        const bool autoPlay = line->answerType != "Q_SELECT_5";
        engine::Scene* scene = nullptr;
        try {
            scene = PlayScene::createScene(index / PlayScene::ICONS_PER_LEVEL + 1, autoPlay);
        } catch (const std::runtime_error& error) {
            ADD_FAILURE() << place << ": " << error.what();
            continue;
        }
        headless.start(scene);
        auto* play = dynamic_cast<PlayScene*>(dynamic_cast<kit::ScreenScene*>(scene)->getMainLayer());
        ASSERT_NE(play, nullptr);
        EXPECT_EQ(play->getQuestionIndex(), index) << place;
        const IconInfo& question = play->getIconInfo();
        if (autoPlay) {
            // Auto-play starts after 2 s (3 s with audio) and types a letter every 0.1 s; stop at the answer, before
            // the next question's scene answers too.
            const float limit = 3.0f + 0.1f * static_cast<float>(question.answer.size()) + 0.5f;
            for (float waited = 0; waited < limit && !play->isAnswerLocked(); waited += STEP) headless.frames(1, STEP);
        } else {
            kit::MenuCallback choose = play->get_callback_by_description(play->getCorrectOptionName());
            ASSERT_TRUE(choose) << place;
            choose(play);
        }
        EXPECT_TRUE(play->isAnswerLocked())
            << place << " (" << question.answerType << " '" << question.answer << "') was not completed";
        EXPECT_EQ(session->score, Session::RIGHT_ANSWER_SCORE) << place << " was not answered right";
        for (const std::string& line : log.lines) {
            EXPECT_EQ(line.find("PlayScreen.xml"), std::string::npos) << place << ": " << line;
            EXPECT_EQ(line.find("keyboard"), std::string::npos) << place << ": " << line;
            EXPECT_EQ(line.find("question "), std::string::npos) << place << ": " << line;
            EXPECT_EQ(line.find("sound "), std::string::npos) << place << ": " << line;
        }
    }
}

TEST_P(SamplePacksPlayTest, TheLevelsScreenBuildsFromItsFilesWithoutAComplaint) {
    const PackLanguage& param = GetParam();
    openPack();
    testsupport::LogCapture log;
    LevelsScene* scene = LevelsScene::createScene();
    headless.start(scene);
    headless.advance(2, STEP);
    EXPECT_EQ(scene->getLoadAttempts(), 0);
    EXPECT_TRUE(scene->getErrorText().empty());
    // The pack's music included: a sound it cannot find is a fault of its files too.
    for (const std::string& line : log.lines) ADD_FAILURE() << param.pack << ": " << line;
}

// The box of `path` under `root` in world points.
engine::Rect worldBox(engine::Node* root, const std::string& path) {
    return testsupport::worldBox(kit::findNodeByPath(root, path));
}

TEST_P(SamplePacksPlayTest, TheVideoPopupsTitleFitsItsPanelClearOfTheCloseButton) {
    const PackLanguage& param = GetParam();
    // One pixel a point, so the pictures' and letters' sizes are in the points the layout is written in.
    kit::setResolutionSuffix("-lowres");
    openPack();
    // The texts as the game resolves them, so each language's own title is measured.
    kit::setTextResolver([](const std::string& key) { return Language::getInstance()->string(key); });
    auto* scene = dynamic_cast<kit::ScreenScene*>(PlayScene::createScene(1, false));
    kit::setTextResolver({});
    ASSERT_NE(scene, nullptr);
    headless.start(scene);
    engine::Node* play = scene->getMainLayer();
    const engine::Rect title = worldBox(play, "popupRewardedVideo/title");
    const engine::Rect close = worldBox(play, "popupRewardedVideo/menu/close");
    const engine::Rect panel = worldBox(play, "popupRewardedVideo/panel");
    auto* label = dynamic_cast<engine::Label*>(kit::findNodeByPath(play, "popupRewardedVideo/title"));
    ASSERT_NE(label, nullptr);
    ASSERT_GT(title.size.width, 0) << "the title has its text and font";
    ASSERT_GT(close.size.width, 0);
    EXPECT_FALSE(title.intersectsRect(close))
        << param.pack << " " << param.language << ": the title runs under the close button: " << label->getString();
    EXPECT_GE(title.getMinX(), panel.getMinX()) << param.pack << " " << param.language;
    EXPECT_LE(title.getMaxX(), panel.getMaxX()) << param.pack << " " << param.language;
    kit::setResolutionSuffix("");
}

// The credits pill's art: the number must stay between the coin (its first 17.3 points) and the "+" (from 35.4).
constexpr float PILL_COIN_END = 17.3f;
constexpr float PILL_PLUS_START = 35.4f;

// The largest balance a player reaches, on the pill and with a watched video's "+5" floating from it, and the
// largest question number beside it.
TEST_P(SamplePacksPlayTest, TheBalanceAndAVideosRewardFitTheirPlacesOnBothScreens) {
    const PackLanguage& param = GetParam();
    // One pixel a point, so the pictures' and letters' sizes are in the points the layout is written in.
    kit::setResolutionSuffix("-lowres");
    for (const testsupport::ScreenShape& shape : testsupport::SCREEN_SHAPES) {
        SCOPED_TRACE(std::string(param.pack) + " " + shape.name);
        openPack();
        testsupport::useScreenShape(shape);
        // The pack's last question: its number is the largest the header shows.
        const int levelsCount = PackConfig::getInstance()->levelsCount;
        placeAt(param.pack, levelsCount - 1, levelsCount);
        Session::getInstance()->setCredits(99994);
        auto* scene = dynamic_cast<kit::ScreenScene*>(
            PlayScene::createScene((levelsCount - 1) / PlayScene::ICONS_PER_LEVEL + 1, false));
        ASSERT_NE(scene, nullptr);
        headless.start(scene);
        engine::Node* play = scene->getMainLayer();
        AppCallbacks::callback_rewardedVideoCompleted();
        auto* balance = dynamic_cast<engine::Label*>(kit::findNodeByPath(play, "userCredits"));
        ASSERT_NE(balance, nullptr);
        EXPECT_EQ(balance->getString(), "99999");
        const engine::Rect pill = worldBox(play, "menu/store");
        const engine::Rect number = testsupport::worldBox(balance);
        EXPECT_GE(number.getMinX(), pill.getMinX() + PILL_COIN_END) << "over the coin";
        EXPECT_LE(number.getMaxX(), pill.getMinX() + PILL_PLUS_START) << "under the +";
        EXPECT_TRUE(testsupport::visibleArea().containsRect(pill));
        const engine::Rect count = worldBox(play, "answeredTotal");
        EXPECT_EQ(dynamic_cast<engine::Label*>(kit::findNodeByPath(play, "answeredTotal"))->getString(),
                  std::to_string(levelsCount));
        EXPECT_GE(count.getMinX(), pill.getMaxX()) << "on the pill";
        EXPECT_LE(count.getMaxX(), worldBox(play, "menu/skip").getMinX()) << "on the skip button";

        ASSERT_EQ(balance->getChildrenCount() > 0, true) << "no +5";
        engine::Label* reward = nullptr;
        for (engine::Node* child : balance->getChildren()) {
            auto* label = dynamic_cast<engine::Label*>(child);
            if (label && label->getString() == "+5") reward = label;
        }
        ASSERT_NE(reward, nullptr);
        reward->retain();
        for (float at : {0.0f, 0.5f, 0.95f}) {
            SCOPED_TRACE(at);
            const engine::Rect floating = testsupport::worldBox(reward);
            EXPECT_TRUE(testsupport::visibleArea().containsRect(floating)) << "cut by an edge";
            EXPECT_FALSE(floating.intersectsRect(number)) << "over the balance";
            headless.advance(at == 0 ? 0.5f : 0.45f);
        }
        reward->release();
    }
    kit::setResolutionSuffix("");
}

// With 5 credits the third hint and the skip cannot be paid: they look it.
TEST_P(SamplePacksPlayTest, TheButtonsTheBalanceCannotPayAreDrawnDimmed) {
    openPack();
    Session::getInstance()->setCredits(5);
    auto* scene = dynamic_cast<kit::ScreenScene*>(PlayScene::createScene(1, false));
    ASSERT_NE(scene, nullptr);
    headless.start(scene);
    engine::Node* play = scene->getMainLayer();
    struct Case {
        const char* path;
        bool payable;
    };
    for (const Case& c : {Case{"popupHelp/menu/btnHint1", true}, Case{"popupHelp/menu/btnHint2", true},
                          Case{"popupHelp/menu/btnHint3", false}, Case{"popupSkip/menu/btnSkipConfirmation", false}}) {
        auto* item = dynamic_cast<engine::MenuItem*>(kit::findNodeByPath(play, c.path));
        ASSERT_NE(item, nullptr) << c.path;
        EXPECT_EQ(item->isEnabled(), c.payable) << c.path;
        if (c.payable) {
            EXPECT_EQ(item->getDisplayedOpacity(), 255) << c.path;
        } else {
            EXPECT_LE(item->getDisplayedOpacity(), kit::TextMenuItem::DISABLED_OPACITY) << c.path;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(ShippedPacks, SamplePacksPlayTest,
                         testing::Values(PackLanguage{"main", "en", "US"}, PackLanguage{"main", "es", "ES"},
                                         PackLanguage{"main", "pt", "BR"}, PackLanguage{"theme02", "en", "US"},
                                         PackLanguage{"theme02", "es", "ES"}, PackLanguage{"theme02", "pt", "BR"},
                                         PackLanguage{"theme08", "en", "US"}, PackLanguage{"theme08", "es", "ES"},
                                         PackLanguage{"theme08", "pt", "BR"}),
                         nameOf);
