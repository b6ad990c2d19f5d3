// The screens on the content the game ships: every node the code addresses is there, every picture, frame and
// font the files name loads, and the texts come through the language tables.
#include <filesystem>

#include "GameScreens.h"
#include "ScreenShapes.h"
#include "effects/EffectLabel.h"
#include "effects/EffectSprite.h"
#include "effects/SceneEffects.h"
#include "effects/SimpleEffect.h"
#include "engine/label/Label.h"
#include "engine/renderer/HeadlessRenderer.h"
#include "engine/storage/UserDefault.h"
#include "kit/ResolutionSuffix.h"
#include "kit/ScrollMenu.h"
#include "progress/PackConfig.h"
#include "progress/Session.h"
#include "scenes/LoaderScene.h"
#include "scenes/StoreScene.h"
#include "scenes/TheEndScene.h"
#include "shell/GameLanguage.h"

namespace {

// Paths from the screen's root, one name per level. A button holds separate nodes for its normal
// and selected looks, each with its own label, so both must exist for a text to stay right while
// the button is pressed.
const char* const HOME_NODES[] = {
    "header/headerMenu/btnCredits/normal/userCredits",
    "header/headerMenu/btnCredits/selected/userCredits",
    "header/userScore",
    "header/headerMenu/btnRanking/normal/userScore",
    "header/headerMenu/btnRanking/selected/userScore",
    "footer/footerMenu/lexiLink/label",
    "header/headerMenu/mute",
    "header/headerMenu/unmute",
    "popular",
    "musicals",
    "artists",
    "popupRestart",
    "popupLanguage",
    "popupDownload/ico",
    "popupError",
    "popupLanguage/menu/enUS",
    "popupLanguage/menu/esES",
    "popupLanguage/menu/ptBR",
};

class ShippedScreensTest : public scenestest::GameScreens {
protected:
    // Takes the shipped assets in place of the fixture files. The base constructor runs first and
    // points saved data at the temporary folder, so the flag written here does not touch real
    // saves. The flag keeps the loader from waiting for a host that gives no answers in these
    // tests.
    ShippedScreensTest() : GameScreens(BRIVO_SOURCE_ROOT "/assets") {
        engine::UserDefault::getInstance()->setBoolForKey("userIsMigrated", true);
        // The game's launch installs the effects the shipped files declare.
        SceneEffects::install();
    }

    // Through the first loader, as the game goes, so the shared sheets are loaded from the resource list.
    void showThroughLoader(int forward) {
        headless.start();
        LoaderScene::show(forward);
        settle();
    }

    // Gives null both when the running scene is not of the expected kind and when the path leads
    // nowhere. The helpers below rely on that, since a dynamic_cast of null is null again.
    engine::Node* node(const std::string& path) const {
        auto* screen = running<kit::NodeExt>();
        return screen ? screen->getChildByPath(path) : nullptr;
    }

    std::string labelText(const std::string& path) const {
        auto* label = dynamic_cast<engine::Label*>(node(path));
        // A missing label comes back as a text naming the path, so a comparison fails with a
        // readable message instead of a crash.
        return label ? label->getString() : "(no label at " + path + ")";
    }

    std::vector<std::string> itemNames(const char* menu) const {
        std::vector<std::string> names;
        auto* scroll = dynamic_cast<kit::ScrollMenu*>(node(menu));
        // A missing menu ends the loop before its first pass and yields an empty list, which then
        // differs from the expected names.
        for (size_t i = 0; scroll && i < scroll->getItemCount(); ++i)
            names.push_back(scroll->getItemByIndex(i)->getName());
        return names;
    }

    // Anything a screen logs, a sound it cannot find included, is a fault of the shipped files.
    void expectNothingLogged(const std::string& screen) {
        for (const std::string& line : log.lines) ADD_FAILURE() << screen << " logged: " << line;
        log.lines.clear();
    }
};

}  // namespace

TEST_F(ShippedScreensTest, TheHomeLogoShinesAndTheChallengeTitleGlowsLetterByLetter) {
    showThroughLoader(LoaderScene::FORWARD_HOME);
    ASSERT_NE(running<HomeScene>(), nullptr);
    auto shader = [](const std::vector<Effect*>& effects) {
        // Passes only for a single effect that is a SimpleEffect with a program state. Anything
        // else turns into a text that matches no shader path, so an effect that was declared but
        // failed to build is caught too.
        auto* simple = effects.size() == 1 ? dynamic_cast<SimpleEffect*>(effects[0]) : nullptr;
        return simple && simple->getGLProgramState() ? simple->getFragmentFile() : std::string("(no working effect)");
    };
    auto* logo = dynamic_cast<EffectSprite*>(node("header/logo"));
    auto* title = dynamic_cast<EffectLabel*>(node("footer/lexiLinkTitle"));
    ASSERT_NE(logo, nullptr);
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(shader(logo->getEffects()), "my assets/shaders/shine.frag");
    EXPECT_EQ(shader(title->getEffects()), "my assets/shaders/letterwave.frag");
    expectNothingLogged("homes/en/screen.xml");
}

TEST_F(ShippedScreensTest, EachLanguageHomeHasItsNodesPacksAndTexts) {
    struct Case {
        const char* language;
        const char* country;
        const char* download;
        const char* popular;
    };
    for (const Case& c : {Case{"en", "US", "Download", "Popular"}, Case{"es", "ES", "Descargar", "Populares"},
                          Case{"pt", "BR", "Baixar", "Populares"}}) {
        SCOPED_TRACE(c.language);
        GameLanguage::setLanguage(c.language, c.country);
        log.lines.clear();
        showThroughLoader(LoaderScene::FORWARD_HOME);
        ASSERT_NE(running<HomeScene>(), nullptr);
        expectNothingLogged(std::string("homes/") + c.language + "/screen.xml");
        for (const char* path : HOME_NODES) EXPECT_NE(node(path), nullptr) << path;
        EXPECT_EQ(itemNames("popular"), (std::vector<std::string>{"main", "theme02"}));
        EXPECT_EQ(itemNames("musicals"), (std::vector<std::string>{"theme08"}));
        EXPECT_EQ(labelText("header/headerMenu/btnCredits/normal/userCredits"), "30");
        EXPECT_EQ(labelText("popularTitle"), c.popular);
        auto* popular = dynamic_cast<kit::ScrollMenu*>(node("popular"));
        ASSERT_NE(popular, nullptr);
        auto info = [&](size_t index) {
            auto* label = dynamic_cast<engine::Label*>(popular->getItemByIndex(index)->getChildByName("info"));
            return label ? label->getString() : std::string("(no info label)");
        };
        EXPECT_EQ(info(0), "0 / 0");
        EXPECT_EQ(info(1), c.download);
    }
}

TEST_F(ShippedScreensTest, TheStoreShowsEachReportedProductWithItsPrice) {
    showThroughLoader(LoaderScene::FORWARD_STORE);
    ASSERT_NE(running<StoreScene>(), nullptr);
    expectNothingLogged("StoreScreen.xml");
    for (int index = 0; index < 3; ++index) {
        const std::string item = "menuLoja/item" + std::to_string(index);
        // Checked right before the item's own report, so the loop also proves that reporting one
        // product does not reveal the next: item 1 is still hidden after item 0 has been shown.
        EXPECT_FALSE(node(item)->isVisible()) << item;
        Callbacks::callback_getAllProducts(index, "credits", "$" + std::to_string(index) + ".99");
        EXPECT_TRUE(node(item)->isVisible()) << item;
        EXPECT_EQ(labelText(item + "/normal/price"), "$" + std::to_string(index) + ".99");
        // The pressed look carries its own price label, and one report has to fill both.
        EXPECT_EQ(labelText(item + "/selected/price"), "$" + std::to_string(index) + ".99");
    }
    EXPECT_EQ(labelText("userCredits"), "30");
    expectNothingLogged("StoreScreen.xml");
}

// The host delivers a purchase by storing the new balance, as the desktop host and the phone's do.
TEST_F(ShippedScreensTest, TheStoreShowsTheNewBalanceOnceTheHostStoresThePurchase) {
    showThroughLoader(LoaderScene::FORWARD_STORE);
    ASSERT_NE(running<StoreScene>(), nullptr);
    audio->clearRecords();
    press(node("menuLoja/item1"));
    engine::UserDefault::getInstance()->setIntegerForKey("credits", 380);
    headless.frames(1);
    EXPECT_EQ(labelText("userCredits"), "380");
    EXPECT_EQ(Session::getInstance()->credits, 380);
    std::vector<std::string> sounds;
    for (const auto& record : audio->records()) {
        if (record.call == engine::HeadlessAudioBackend::Call::PLAY) {
            sounds.push_back(std::filesystem::path(record.path).filename().string());
        }
    }
    EXPECT_EQ(sounds, (std::vector<std::string>{"keyPress.mp3", "coins.mp3"}));
    EXPECT_EQ(hostCalls("buyProduct(1)"), 1);
    headless.advance(1);
    EXPECT_EQ(labelText("userCredits"), "380");
    expectNothingLogged("StoreScreen.xml");
}

TEST_F(ShippedScreensTest, TheEndScreenLeadsHomeThroughTheFirstLoader) {
    showThroughLoader(LoaderScene::FORWARD_HOME);
    log.lines.clear();
    // Replaces the running scene directly, without a finished pack, so this test covers the end
    // screen's file and its button alone.
    engine::Director::getInstance()->replaceScene(TheEndScene::createScene());
    headless.frames(1);
    ASSERT_NE(running<TheEndScene>(), nullptr);
    expectNothingLogged("TheEndScreen.xml");
    EXPECT_EQ(labelText("title"), "Pack complete!");
    press(node("menu/back"));
    // One frame is enough to find the loader, so this button changes scene without a fade. The
    // loader then needs its full run before home appears.
    headless.frames(1);
    EXPECT_NE(running<LoaderScene>(), nullptr);
    settle();
    EXPECT_NE(running<HomeScene>(), nullptr);
    expectNothingLogged("the way home");
}

TEST_F(ShippedScreensTest, TheShippedButtonsLeadThroughTheMenusAndBackHome) {
    Session* session = Session::getInstance();
    // The order matters: the pack's configuration is loaded for the current pack, the session is
    // set up from it, and only then is levelsCount the right bound for the loop below.
    session->currentPack = "main";
    PackConfig::getInstance()->loadWithCurrentPack();
    session->initializeNewPackWithCurrent();
    // Spreads the answers over levels of 50: i from 0 to 49 goes to level 1, 50 to 99 to level 2.
    // Answering every icon makes the pack count as finished.
    for (int i = 0; i < PackConfig::getInstance()->levelsCount; ++i) session->answerIcon(i / 50 + 1);
    showThroughLoader(LoaderScene::FORWARD_HOME);
    ASSERT_NE(running<HomeScene>(), nullptr);

    // A finished pack opens the end screen; its button goes home through the first loader.
    auto* popular = dynamic_cast<kit::ScrollMenu*>(node("popular"));
    ASSERT_NE(popular, nullptr);
    // Item 0 is the "main" pack filled above. The pointer belongs to this home and is not used
    // again once the screen has changed.
    press(popular->getItemByIndex(0));
    headless.advance(1.2f);
    ASSERT_NE(running<TheEndScene>(), nullptr);
    press(node("menu/back"));
    settle();
    ASSERT_NE(running<HomeScene>(), nullptr);

    // The store from the credits button and back.
    press(node("header/headerMenu/btnCredits"));
    // Long enough for the fade between two screens. Steps that pass through the loader use settle
    // instead, since they also wait for textures.
    headless.advance(1.2f);
    ASSERT_NE(running<StoreScene>(), nullptr);
    press(node("menu/back"));
    headless.advance(1.2f);
    ASSERT_NE(running<HomeScene>(), nullptr);

    // The language popup's Portuguese item: the next home is the Portuguese file.
    press(node("footer/footerMenu/language"));
    // The popup opens within the press itself; no frame is stepped in between.
    EXPECT_TRUE(node("popupLanguage")->isVisible());
    press(node("popupLanguage/menu/ptBR"));
    // Choosing a language leads to a new home, so the nodes below are looked up afresh in the
    // Portuguese screen.
    settle();
    ASSERT_NE(running<HomeScene>(), nullptr);
    EXPECT_EQ(labelText("popularTitle"), "Populares");
    EXPECT_EQ(labelText("footer/footerMenu/lexiLink/label"), "Jogar");

    // Restart: everything is reset and the home shows the reset pack.
    press(node("footer/footerMenu/restart"));
    press(node("popupRestart/menu/yes"));
    settle();
    ASSERT_NE(running<HomeScene>(), nullptr);
    // Every icon of this pack was answered at the start of the test, so a zero here can only come
    // from the restart.
    EXPECT_EQ(session->getIconsTotalForPack("main").first, 0);
    // The log is not emptied anywhere along this walk, so the single check covers every screen
    // visited since the start.
    expectNothingLogged("the shipped screens");
}

// The ways back home that show the kept first loader without a fade (levels back, a language change, restart, the
// end screen): each visit draws it, though a fade took it off screen before.
TEST_F(ShippedScreensTest, TheFirstLoaderIsDrawnOnEveryVisitWithoutAFade) {
    showThroughLoader(LoaderScene::FORWARD_HOME);
    ASSERT_NE(running<HomeScene>(), nullptr) << "the loader faded out to home";
    for (int visit = 1; visit <= 2; ++visit) {
        SCOPED_TRACE("visit " + std::to_string(visit));
        LoaderScene::show(LoaderScene::FORWARD_HOME);
        headless.advance(0.3f);
        auto* loader = running<LoaderScene>();
        ASSERT_NE(loader, nullptr);
        EXPECT_TRUE(loader->isVisible());
        // The backdrop, the logo and the illustration.
        EXPECT_GE(headless.renderer().getLastFrame().records.size(), 3u);
        settle();
        ASSERT_NE(running<HomeScene>(), nullptr);
    }
}

// The node's own box carried to world points; empty for no node.
engine::Rect ownWorldBox(const engine::Node* node) {
    if (node == nullptr) return {};
    return node->getNodeToWorldTransform().apply(engine::Rect(engine::Vec2::ZERO, node->getContentSize()));
}

// The largest balance and score a player reaches stay inside their pills, clear of the coin, the "+" and the trophy
// drawn on them, on both screens.
TEST_F(ShippedScreensTest, TheLargestCreditsAndScoreFitTheirPillsOnBothScreens) {
    // One pixel a point, so the art's sizes are in the points the layout is written in.
    kit::setResolutionSuffix("-lowres");
    Session* session = Session::getInstance();
    session->setCredits(99999);
    session->setScore(9999999);
    struct Pill {
        const char* path;  // the button; its state pictures fill it
        const char* label;
        float from;  // where the number's room starts and ends on the pill's art, in points from its left
        float to;
    };
    const Pill pills[] = {
        {"header/headerMenu/btnCredits", "normal/userCredits", 17.3f, 35.4f},
        {"header/headerMenu/btnCredits", "selected/userCredits", 17.3f, 35.4f},
        {"header/headerMenu/btnRanking", "normal/userScore", 18, 50},
        {"header/headerMenu/btnRanking", "selected/userScore", 18, 50},
    };
    showThroughLoader(LoaderScene::FORWARD_HOME);
    for (const testsupport::ScreenShape& shape : testsupport::SCREEN_SHAPES) {
        SCOPED_TRACE(shape.name);
        testsupport::useScreenShape(shape);
        engine::Director::getInstance()->replaceScene(HomeScene::createScene());
        headless.frames(1);
        ASSERT_NE(running<HomeScene>(), nullptr);
        for (const Pill& pill : pills) {
            SCOPED_TRACE(pill.path);
            const engine::Rect art = ownWorldBox(node(pill.path));
            const engine::Rect number = ownWorldBox(node(std::string(pill.path) + "/" + pill.label));
            ASSERT_GT(number.size.width, 0);
            EXPECT_GE(number.getMinX(), art.getMinX() + pill.from);
            EXPECT_LE(number.getMaxX(), art.getMinX() + pill.to);
            EXPECT_GT(number.getMidY(), art.getMinY());
            EXPECT_LT(number.getMidY(), art.getMaxY());
            EXPECT_TRUE(testsupport::visibleArea().containsRect(art));
        }
    }
    kit::setResolutionSuffix("");
}
