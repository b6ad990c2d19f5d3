/*
 * Loads scene files into a ProbeScreen and checks the node tree, the steps of named events and the
 * lines that reach the log. A screen is started first, then loaded, and then asked for children by
 * path or told to run an event, since both work on what the load built. Delayed steps wait for
 * headless.advance, which lets a test look just before and just after a step is due. The log and
 * the list of played sounds also show what must not have happened.
 */
#include <algorithm>

#include "KitFixture.h"
#include "engine/nodes/LayerColor.h"
#include "kit/Macros.h"
#include "kit/NodeExt.h"

using kittest::KitFixture;
using kittest::ProbeScreen;

namespace {

class NodeExtTest : public KitFixture {};

}  // namespace

TEST_F(NodeExtTest, LoadBuildsTheDescribedTreeWithItsAttributes) {
    ProbeScreen* screen = startScreen();
    ASSERT_TRUE(screen->load("scenes/screen.xml"));

    engine::Node* header = screen->getChildByPath("header");
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(header->getPosition(), engine::Vec2(240, 300));
    EXPECT_EQ(header->getAnchorPoint(), engine::Vec2(0.5f, 1));
    EXPECT_EQ(header->getContentSize(), engine::Size(200, 40));
    EXPECT_EQ(header->getLocalZOrder(), 2);
    EXPECT_FLOAT_EQ(screen->getChildByPath("header/headerMenu")->getScaleX(), 0.5f);
    EXPECT_FALSE(screen->getChildByPath("header/headerMenu/mute")->isVisible());
    EXPECT_TRUE(screen->getChildByPath("header/headerMenu/unmute")->isVisible());

    // The cast gives null for a node of another class as well as for a missing one, so the check
    // below covers both.
    auto* shade = dynamic_cast<engine::LayerColor*>(screen->getChildByPath("shade"));
    ASSERT_NE(shade, nullptr);
    EXPECT_EQ(shade->getContentSize(), engine::Size(480, 160));
    EXPECT_EQ(shade->getOpacity(), 128);
    EXPECT_FALSE(shade->isCascadeOpacityEnabled());
    EXPECT_EQ(screen->getChildByPath("logo")->getOpacity(), 0);
    EXPECT_TRUE(screen->getChildByPath("logo")->isCascadeOpacityEnabled());
    // The streamed message is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(log.lines.empty()) << log.lines.front();
}

TEST_F(NodeExtTest, AnIncludedNodeTakesTheAttributesOfItsIncludeOnTopOfItsOwn) {
    ProbeScreen* screen = startScreen();
    screen->load("scenes/screen.xml");

    engine::Node* left = screen->getChildByPath("badgeLeft");
    engine::Node* right = screen->getChildByPath("badgeRight");
    ASSERT_NE(left, nullptr);
    ASSERT_NE(right, nullptr);
    // The included node no longer answers to "badge": the name given by its include has replaced
    // it.
    EXPECT_EQ(screen->getChildByPath("badge"), nullptr);
    EXPECT_EQ(left->getPosition(), engine::Vec2(5, 5));
    EXPECT_FLOAT_EQ(left->getRotation(), 15);
    EXPECT_EQ(right->getPosition(), engine::Vec2(100, 5));
    EXPECT_EQ(right->getLocalZOrder(), -1);
    EXPECT_NE(screen->getChildByPath("badgeRight/star"), nullptr);
}

TEST_F(NodeExtTest, ChildrenAreFoundByPathsOfNames) {
    ProbeScreen* screen = startScreen();
    screen->load("scenes/screen.xml");
    engine::Node* mute = screen->getChildByPath("header/headerMenu/mute");
    ASSERT_NE(mute, nullptr);

    struct Case {
        const char* path;
        engine::Node* expected;
    };
    // Empty parts of a path are skipped, so extra slashes do no harm and an empty path gives the
    // screen itself. The first name must be a direct child: "headerMenu" alone finds nothing
    // because it stands below "header".
    const Case cases[] = {
        {"header/headerMenu/mute", mute},       {"/header//headerMenu/mute/", mute}, {"", screen},
        {"header/headerMenu/nothing", nullptr}, {"nothing/headerMenu", nullptr},     {"headerMenu", nullptr},
    };
    for (const Case& c : cases) EXPECT_EQ(screen->getChildByPath(c.path), c.expected) << c.path;
}

TEST_F(NodeExtTest, EveryElementIsOfferedToTheScreenFirst) {
    // Set so that a loader that expanded macros in parameters would hand over "64"; the screen
    // must still receive the raw "##itemHeight##".
    kit::Macros::set("itemHeight", "64");
    ProbeScreen* screen = startScreen();
    // Has to be set before the load, which is when elements are offered. A claimed element is left
    // to the screen, so the loader builds no "shade" node.
    screen->claimedTag = "colorlayer";
    screen->load("scenes/screen.xml");

    // "params" and "events" are offered as whole elements; what they contain does not show up in
    // the list.
    EXPECT_EQ(screen->offered,
              (std::vector<std::string>{"scene", "params", "node", "node", "node", "node", "colorlayer", "node", "node",
                                        "include", "node", "node", "include", "node", "node", "events"}));
    // The screen reads its own parameters, macros and all.
    EXPECT_EQ(screen->params,
              (std::vector<std::pair<std::string, std::string>>{{"scrollW", "300"}, {"itemH", "##itemHeight##"}}));
    EXPECT_EQ(screen->getChildByPath("shade"), nullptr);
}

TEST_F(NodeExtTest, AResourceListArrivesAsOneElement) {
    ProbeScreen* screen = startScreen();
    EXPECT_TRUE(screen->load("scenes/resources.xml"));
    EXPECT_EQ(screen->resourceGroups, (std::vector<std::string>{"images"}));
    EXPECT_TRUE(screen->getChildren().empty());
}

TEST_F(NodeExtTest, ParamsAndResourcesNoScreenReadsAreSkippedQuietly) {
    // Overrides nothing, so parameters and resource lists find no reader here.
    struct PlainScreen : engine::Scene, kit::NodeExt {};
    auto* screen = new PlainScreen();
    // Both bases offer an init, so the call has to say which one is meant.
    screen->Scene::init();
    screen->autorelease();
    EXPECT_TRUE(screen->load("scenes/resources.xml"));
    EXPECT_TRUE(screen->load("scenes/screen.xml"));
    EXPECT_NE(screen->getChildByPath("header"), nullptr);
    EXPECT_TRUE(log.lines.empty()) << log.lines.front();
}

TEST_F(NodeExtTest, AnEventActionRunsOnItsTargetForItsStatedTime) {
    ProbeScreen* screen = startScreen();
    screen->load("scenes/screen.xml");
    engine::Node* logo = screen->getChildByPath("logo");

    screen->runEvent("onEnter");
    // Halfway through an action of 0.3 seconds: the opacity goes from 0 to 255 and stands near
    // 127, with a tolerance of 1 for rounding to a whole number.
    headless.advance(0.15f);
    EXPECT_NEAR(logo->getPositionY(), 30, 0.01);
    EXPECT_NEAR(logo->getOpacity(), 127, 1);
    headless.advance(0.15f);
    EXPECT_FLOAT_EQ(logo->getPositionY(), 40);
    EXPECT_EQ(logo->getOpacity(), 255);
    // Time past the end of the action must not carry the node beyond its final position.
    headless.advance(0.3f);
    EXPECT_FLOAT_EQ(logo->getPositionY(), 40);
}

TEST_F(NodeExtTest, AnEventPlaysSoundsAndChangesVisibilityEachAtItsDelay) {
    ProbeScreen* screen = startScreen();
    screen->load("scenes/screen.xml");
    engine::Node* popup = screen->getChildByPath("popupRight");

    screen->runEvent("onRight");
    EXPECT_TRUE(popup->isVisible());
    EXPECT_EQ(played(), (std::vector<std::string>{"my assets/audios/keyPress.mp3"}));

    // The two steps bracket the delay: the popup is hidden between 0.45 and 0.55 seconds. The
    // second sound follows between 0.55 and 1.05.
    headless.advance(0.45f);
    EXPECT_TRUE(popup->isVisible());
    headless.advance(0.1f);
    EXPECT_FALSE(popup->isVisible());
    EXPECT_EQ(played().size(), 1u);
    headless.advance(0.5f);
    EXPECT_EQ(played(), (std::vector<std::string>{"my assets/audios/keyPress.mp3", "my assets/audios/congrats.mp3"}));
}

TEST_F(NodeExtTest, AnUndeclaredEventDoesNothing) {
    ProbeScreen* screen = startScreen();
    screen->load("scenes/screen.xml");
    screen->runEvent("onWrong");
    // Gives a wrongly scheduled step time to show itself before the checks.
    headless.advance(1);
    EXPECT_TRUE(played().empty());
    EXPECT_EQ(screen->getNumberOfRunningActions(), 0u);
    EXPECT_TRUE(log.lines.empty());
}

TEST_F(NodeExtTest, AnEventThatRunsItselfStopsAfterALimitedDepth) {
    ProbeScreen* screen = startScreen();
    screen->load("scenes/screen.xml");
    screen->runEvent("onLoop");
    // Time is not advanced, so all the repeats happen inside the one runEvent call. Without the
    // depth limit it would not return.
    EXPECT_EQ(played().size(), 16u);
    EXPECT_TRUE(log.contains("event 'onLoop' keeps running itself"));
}

TEST_F(NodeExtTest, AStepWithoutItsTargetIsLoggedAndTheOthersStillRun) {
    ProbeScreen* screen = startScreen();
    screen->load("scenes/screen.xml");
    // Hidden first, so that finding it visible afterwards proves that a step other than the
    // failing one ran.
    screen->getChildByPath("logo")->setVisible(false);
    screen->runEvent("onMissing");
    EXPECT_TRUE(log.contains("scenes/screen.xml:35: node \"header/nothing\" is missing"));
    EXPECT_TRUE(screen->getChildByPath("logo")->isVisible());
}

TEST_F(NodeExtTest, EachFaultOfAScreensFilesIsLoggedOncePerVisit) {
    // Counts lines that contain the text, whatever stands before or after it.
    auto linesWith = [this](const std::string& text) {
        return std::count_if(log.lines.begin(), log.lines.end(),
                             [&](const std::string& line) { return line.find(text) != std::string::npos; });
    };
    ProbeScreen* screen = startScreen();
    // Loaded again while it shows, as a retrying screen does.
    for (int load = 0; load < 7; ++load) {
        screen->load("scenes/broken.xml");
        screen->load("scenes/mistakes.xml");
        screen->load("scenes/none.xml");
    }
    // Seven loads give one line for each fault; a loader that forgot what it had reported would
    // give seven.
    EXPECT_EQ(linesWith("scenes/broken.xml:3: malformed XML"), 1);
    EXPECT_EQ(linesWith("<node name=\"n\">: rotation 'ten' is not a number"), 1);
    EXPECT_EQ(linesWith("scenes/mistakes.xml:5: cannot load xmlfile by path [scenes/missing.xml]"), 1);
    EXPECT_EQ(linesWith("cannot load xmlfile by path [scenes/none.xml]"), 1);

    // Lookups below a missing node, by the screen or by an event step, name that node once.
    log.lines.clear();
    screen->load("scenes/screen.xml");
    EXPECT_EQ(screen->findChildByPath("header/nothing/label", "screen"), nullptr);
    EXPECT_EQ(screen->findChildByPath("header/nothing", "screen"), nullptr);
    screen->runEvent("onMissing");
    EXPECT_NE(screen->findChildByPath("header/headerMenu", "screen"), nullptr);
    // All the failed lookups stop at the same node: "header/nothing/label" already fails at
    // "header/nothing". The event step asks for that node too and adds no line of its own.
    EXPECT_EQ(log.lines, (std::vector<std::string>{"screen: node \"header/nothing\" is missing"}));

    // Loaded before it shows again, the kept screen starts a visit that reports its faults afresh.
    screen->retain();
    headless.start();
    ASSERT_FALSE(screen->isRunning());
    log.lines.clear();
    screen->load("scenes/broken.xml");
    screen->findChildByPath("header/nothing", "screen");
    EXPECT_EQ(linesWith("scenes/broken.xml:3: malformed XML"), 1);
    EXPECT_EQ(linesWith("screen: node \"header/nothing\" is missing"), 1);
    screen->release();
}

TEST_F(NodeExtTest, DelayedStepsGoWithTheirScreen) {
    ProbeScreen* screen = startScreen();
    // Holds the screen until it has been taken off show; the release then gives up the test's
    // reference before time moves on.
    screen->retain();
    screen->load("scenes/screen.xml");
    screen->runEvent("onRight");
    headless.start(nullptr);
    screen->release();
    // Well past the time at which the second sound of "onRight" would be due, so its absence shows
    // that the pending step was dropped.
    headless.advance(1.5f);
    EXPECT_EQ(played(), (std::vector<std::string>{"my assets/audios/keyPress.mp3"}));
}

TEST_F(NodeExtTest, AKitNodeThatIsNoEngineNodeFailsToInitAndLoadsNothing) {
    // Has the kit base but no engine node behind it. Even the empty path, which gives a real
    // screen itself, has nothing to return, and runEvent merely has to come back.
    struct Loose : kit::NodeExt {};
    Loose loose;
    EXPECT_FALSE(loose.init());
    EXPECT_FALSE(loose.load("scenes/screen.xml"));
    EXPECT_EQ(loose.getChildByPath(""), nullptr);
    loose.runEvent("onEnter");
}
