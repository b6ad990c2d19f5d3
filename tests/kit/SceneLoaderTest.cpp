/*
 * Checks what the loader does with files that are broken, missing, full of mistakes, endless or
 * out of bounds. The common rule is that a mistake is logged with its file, and its line where
 * there is one, while the rest of the file is still built; only a file that cannot be read or
 * parsed makes load return false. One group of tests moves the asset root into a temporary folder
 * to see that paths cannot leave it. The last ones load single nodes without a screen, where
 * booked nodes are offered the elements in place of one.
 */
#include "KitFixture.h"
#include "kit/SceneFiles.h"
#include "kit/SceneLoader.h"

using kittest::KitFixture;
using kittest::ProbeScreen;

namespace {

class SceneLoaderTest : public KitFixture {};

// Asset root in a temporary folder, with a file beside it that no scene file may reach.
class ConfinedSceneLoaderTest : public KitFixture {
protected:
    // The base constructor has already set the asset root to the fixtures, and the last line here
    // moves it to the temporary folder.
    ConfinedSceneLoaderTest() {
        sandbox.write("outside.xml", "<node name=\"secret\"/>");
        // A real image, so a failure to show it can only come from where it lies and not from its
        // content.
        std::filesystem::copy_file(std::string(BRIVO_FIXTURES) + "/images/logo.png", sandbox.path() / "outside.png");
        sandbox.write("assets/scenes/escape.xml",
                      "<scene>\n  <include file=\"../outside.xml\"/>\n  <include file=\"/etc/hostname\"/>\n"
                      "  <node name=\"kept\"/>\n  <sprite name=\"leak\" image=\"../outside.png\"/>\n</scene>\n");
        engine::FileUtils::getInstance()->setAssetRootPath((sandbox.path() / "assets").string());
    }

    testsupport::TempDir sandbox;
};

}  // namespace

TEST_F(SceneLoaderTest, AMalformedFileIsLoggedWithItsLineAndBuildsNothing) {
    ProbeScreen* screen = startScreen();
    EXPECT_FALSE(screen->load("scenes/broken.xml"));
    EXPECT_TRUE(screen->getChildren().empty());
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0].rfind("scenes/broken.xml:3: malformed XML", 0), 0u) << log.lines[0];
}

TEST_F(SceneLoaderTest, AMissingFileIsLoggedAndBuildsNothing) {
    ProbeScreen* screen = startScreen();
    EXPECT_FALSE(screen->load("scenes/none.xml"));
    EXPECT_TRUE(screen->getChildren().empty());
    // Compares the whole log, so a missing file gives exactly this one line.
    EXPECT_EQ(log.lines, (std::vector<std::string>{"cannot load xmlfile by path [scenes/none.xml]"}));
}

TEST_F(SceneLoaderTest, MistakesAreLoggedWithFileAndElementAndTheRestIsBuilt) {
    ProbeScreen* screen = startScreen();
    // Mistakes inside a readable file do not make the load fail.
    EXPECT_TRUE(screen->load("scenes/mistakes.xml"));

    engine::Node* node = screen->getChildByPath("n");
    ASSERT_NE(node, nullptr);
    // A value that cannot be read leaves the default of 0, whereas the opacity of 300 is brought
    // down to 255.
    EXPECT_FLOAT_EQ(node->getRotation(), 0);
    EXPECT_EQ(node->getOpacity(), 255);
    EXPECT_EQ(screen->getChildByPath("w"), nullptr);
    // The callback stands on a plain node, so the screen must not even be asked for it.
    EXPECT_TRUE(screen->askedCallbacks.empty());
    for (const char* expected : {
             "scenes/mistakes.xml:2: <widget name=\"w\">: unknown element, skipped",
             "scenes/mistakes.xml:3: <node name=\"n\">: rotation 'ten' is not a number",
             "scenes/mistakes.xml:3: <node name=\"n\">: opacity 300 is kept within 0 to 255",
             "scenes/mistakes.xml:4: <include>: needs file",
             "scenes/mistakes.xml:5: cannot load xmlfile by path [scenes/missing.xml]",
             "scenes/mistakes.xml:7: <node name=\"plain\">: only a menuitem takes a callback",
             "scenes/mistakes.xml:7: <node name=\"plain\">: only a menu, scrollmenu or menuitem can be enabled",
             "scenes/mistakes.xml:8: <include name=\"both\">: its attributes apply only to a file of one node; "
             "scenes/common/pair.xml holds 2",
             "scenes/mistakes.xml:10: <menuitem name=\"stray\">: a menuitem reacts to touches only directly inside",
         }) {
        EXPECT_TRUE(log.contains(expected)) << expected;
    }
}

TEST_F(SceneLoaderTest, AFileThatIncludesItselfIsCutOffAtTheRepeat) {
    ProbeScreen* screen = startScreen();
    screen->load("scenes/common/loop.xml");
    engine::Node* loop = screen->getChildByPath("loop");
    ASSERT_NE(loop, nullptr);
    // The node is built once; the include inside it that would start the file again is dropped.
    EXPECT_TRUE(loop->getChildren().empty());
    EXPECT_TRUE(log.contains("scenes/common/loop.xml:2: <include>: 'scenes/common/loop.xml' includes itself"));
}

TEST_F(ConfinedSceneLoaderTest, AnIncludeCannotReachOutsideTheAssetRoots) {
    ProbeScreen* screen = startScreen();
    EXPECT_TRUE(screen->load("scenes/escape.xml"));
    EXPECT_EQ(screen->getChildByPath("secret"), nullptr);
    // The node stands after the two refused includes, so it shows that loading went on past them.
    EXPECT_NE(screen->getChildByPath("kept"), nullptr);
    EXPECT_TRUE(log.contains("scenes/escape.xml:2: cannot load xmlfile by path [../outside.xml]"));
    EXPECT_TRUE(log.contains("scenes/escape.xml:3: cannot load xmlfile by path [/etc/hostname]"));
}

TEST_F(ConfinedSceneLoaderTest, AnImageCannotComeFromOutsideTheAssetRoots) {
    ProbeScreen* screen = startScreen();
    screen->load("scenes/escape.xml");
    engine::Node* leak = screen->getChildByPath("leak");
    // The sprite itself is still created, only without an image, which gives it a size of 0 by 0.
    ASSERT_NE(leak, nullptr);
    EXPECT_EQ(leak->getContentSize(), engine::Size(0, 0));
    EXPECT_TRUE(log.contains("scenes/escape.xml:5: <sprite name=\"leak\">: image '../outside.png' is neither"));
}

TEST_F(ConfinedSceneLoaderTest, AScreenCannotLoadAFileOutsideTheAssetRoots) {
    ProbeScreen* screen = startScreen();
    // The path given to load is held to the same limit as the one in an include.
    EXPECT_FALSE(screen->load("../outside.xml"));
    EXPECT_TRUE(screen->getChildren().empty());
}

TEST_F(SceneLoaderTest, AStandaloneLoadGivesTheOneNodeOfItsFile) {
    engine::Node* badge = kit::loadNodeFromFile("scenes/common/badge.xml");
    ASSERT_NE(badge, nullptr);
    EXPECT_EQ(badge->getName(), "badge");
    EXPECT_EQ(badge->getParent(), nullptr);
    EXPECT_NE(badge->getChildByName("star"), nullptr);
}

TEST_F(SceneLoaderTest, AStandaloneLoadOfSeveralOrNoNodesGivesNull) {
    EXPECT_EQ(kit::loadNodeFromFile("scenes/screen.xml"), nullptr);
    // Only nodes at the top of the scene count. Those further down, such as header/headerMenu, are
    // not among the six.
    EXPECT_TRUE(log.contains("scenes/screen.xml: describes 6 nodes where one was expected"));
    EXPECT_EQ(kit::loadNodeFromFile("scenes/broken.xml"), nullptr);
    EXPECT_EQ(kit::loadNodeFromFile("scenes/none.xml"), nullptr);
}

TEST_F(SceneLoaderTest, BookedNodesReceiveTheElementsOfStandaloneLoadsInTurn) {
    ProbeScreen* outer = ProbeScreen::create();
    ProbeScreen* inner = ProbeScreen::create();
    // Bookings stack up, and the elements go to the latest one. The first load reaches outer, the
    // second inner and, after one unbooking, the third outer again. The file has two nodes, so
    // outer ends with four entries and inner with two.
    kit::bookDirectory(outer);
    kit::loadNodeFromFile("scenes/common/badge.xml");
    kit::bookDirectory(inner);
    kit::loadNodeFromFile("scenes/common/badge.xml");
    kit::unbookDirectory();
    kit::loadNodeFromFile("scenes/common/badge.xml");
    // Takes the last booking away again, since it would otherwise stay in force for later loads.
    kit::unbookDirectory();

    EXPECT_EQ(outer->offered, (std::vector<std::string>{"node", "node", "node", "node"}));
    EXPECT_EQ(inner->offered, (std::vector<std::string>{"node", "node"}));
}

TEST_F(SceneLoaderTest, UnbookingWithNothingBookedIsLoggedAndHarmless) {
    kit::unbookDirectory();
    EXPECT_TRUE(log.contains("unbookDirectory without a booked node"));
    // The surplus call must not upset the bookings, so a load still works afterwards.
    EXPECT_NE(kit::loadNodeFromFile("scenes/common/badge.xml"), nullptr);
}

TEST_F(SceneLoaderTest, NodesNestedBeyondALimitAreSkippedInsteadOfExhaustingTheStack) {
    // Deep enough to overflow the stack of a loader that recursed without end.
    const int levels = 200000;
    std::string xml;
    for (int i = 0; i < levels; ++i) xml += "<node name=\"n\">";
    for (int i = 0; i < levels; ++i) xml += "</node>";
    testsupport::TempDir assets;
    assets.write("scenes/deep.xml", xml);
    // Has to come before the load, since the scene path is looked up under the asset root.
    engine::FileUtils::getInstance()->setAssetRootPath(assets.path().string());

    ProbeScreen* screen = startScreen();
    EXPECT_TRUE(screen->load("scenes/deep.xml"));
    std::string path = "n";
    // Together with the first "n" this makes a path of 64 names. The node at that depth is the
    // last one built, and its child is skipped.
    for (int i = 1; i < 64; ++i) path += "/n";
    ASSERT_NE(screen->getChildByPath(path), nullptr);
    EXPECT_TRUE(screen->getChildByPath(path)->getChildren().empty());
    EXPECT_TRUE(log.contains("scenes/deep.xml:1: <node name=\"n\">: elements nested deeper than 64 levels"));
}
