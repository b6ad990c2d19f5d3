/*
 * Loads scene files into a ProbeScreen and checks the sprites, labels, buttons, scroll menus and
 * drawn shapes built from them. The text resolver and the atlas are put in place before a load,
 * because texts and frames are looked up while the nodes are built. Callback texts are resolved at
 * that time too, and the screen keeps both the texts it was asked for and the presses it received.
 * Taps enter through the headless view as raw touches, so they take the same way through menus and
 * items as a finger's. Faulty elements are expected to leave a log line while the rest of the
 * scene still loads.
 */
#include <cmath>

#include "KitFixture.h"
#include "engine/draw/DrawNode.h"
#include "engine/label/Label.h"
#include "engine/menu/Menu.h"
#include "engine/sprites/Sprite.h"
#include "engine/sprites/SpriteFrame.h"
#include "engine/view/HeadlessGLView.h"
#include "kit/ImageManager.h"
#include "kit/ResolutionSuffix.h"
#include "kit/SceneFiles.h"
#include "kit/ScrollMenu.h"
#include "kit/TextMenuItem.h"
#include "kit/TextResolver.h"

using kittest::ProbeScreen;

namespace {

// The widgets scene with its sheet loaded and "#play#" localized.
class SceneWidgetsTest : public kittest::KitFixture {
protected:
    void SetUp() override {
        // Any text other than "#play#" comes back unchanged, so plain captions stay as the scene
        // file has them.
        kit::setTextResolver([](const std::string& text) { return text == "#play#" ? "Play" : text; });
        // The second argument becomes the prefix of the frame names, as in
        // "play-images::letter-bg.png".
        kit::ImageManager::getInstance()->loadAtlas("images/play.plist", "play-images");
    }

    ProbeScreen* loadWidgets() {
        ProbeScreen* screen = startScreen();
        screen->load("scenes/widgets.xml");
        return screen;
    }

    // A tap in design points; the headless frame is twice the design size with y down.
    void touch(engine::Vec2 from, engine::Vec2 to) {
        // One finger with the same id throughout, so the three calls form a single gesture. A
        // design point of (20, 20) is sent as (40, 600).
        const int ids[] = {1};
        float xs[] = {from.x * 2};
        float ys[] = {640 - from.y * 2};
        headless.view().handleTouchesBegin(1, ids, xs, ys);
        xs[0] = to.x * 2;
        ys[0] = 640 - to.y * 2;
        // Sent for a tap as well, over no distance, so taps and drags differ just in how far the
        // finger goes.
        headless.view().handleTouchesMove(1, ids, xs, ys);
        headless.view().handleTouchesEnd(1, ids, xs, ys);
        // Runs one frame before the test looks at the result.
        headless.frames(1);
    }
    void tap(engine::Vec2 at) { touch(at, at); }

    // Gives null when the path leads nowhere and also when the node is of another class, so one
    // null check in a test covers both.
    template <class T>
    T* child(ProbeScreen* screen, const std::string& path) {
        return dynamic_cast<T*>(screen->getChildByPath(path));
    }
};

}  // namespace

TEST_F(SceneWidgetsTest, SpritesComeFromFilesWithTheSuffixFirstOrFromAtlasFrames) {
    // Has to be set before the load, which is when the image file is chosen. The suffixed logo is
    // 4 by 4 and the plain one 2 by 2, so its size tells which file was used.
    kit::setResolutionSuffix("-midres");
    ProbeScreen* screen = loadWidgets();

    auto* logo = child<engine::Sprite>(screen, "logo");
    ASSERT_NE(logo, nullptr);
    EXPECT_EQ(logo->getContentSize(), engine::Size(4, 4));
    auto* letter = child<engine::Sprite>(screen, "letter");
    ASSERT_NE(letter, nullptr);
    // Compares pointers: the sprite must show the very frame the manager hands out, not a copy of
    // it.
    EXPECT_EQ(letter->getSpriteFrame(), kit::ImageManager::getInstance()->getSpriteFrame("play-images::letter-bg.png"));

    // Without a suffixed file the name as written is used.
    kit::setResolutionSuffix("-lowres");
    ProbeScreen* again = loadWidgets();
    EXPECT_EQ(child<engine::Sprite>(again, "logo")->getContentSize(), engine::Size(2, 2));
}

TEST_F(SceneWidgetsTest, AMissingImageLeavesAnEmptySpriteAndALogLine) {
    ProbeScreen* screen = loadWidgets();
    auto* lost = child<engine::Sprite>(screen, "lost");
    // The node still exists under its name, so code that looks it up by path keeps working; it
    // just has no size.
    ASSERT_NE(lost, nullptr);
    EXPECT_EQ(lost->getContentSize(), engine::Size(0, 0));
    EXPECT_TRUE(log.contains(
        "scenes/widgets.xml:4: <sprite name=\"lost\">: image 'images/none.png' is neither a loaded atlas frame nor an "
        "image file"));
}

TEST_F(SceneWidgetsTest, LabelsShowTheirLocalizedTextInTheirFont) {
    ProbeScreen* screen = loadWidgets();
    auto* title = child<engine::Label>(screen, "title");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->getString(), "Play");
    EXPECT_TRUE(title->hasFont());
    EXPECT_EQ(title->getHorizontalAlignment(), engine::TextHAlignment::CENTER);
    EXPECT_EQ(title->getPosition(), engine::Vec2(240, 160));
    // "fit" bounds the widest line: a long text shrinks to it.
    auto* fitted = child<engine::Label>(screen, "fitted");
    ASSERT_NE(fitted, nullptr);
    EXPECT_NEAR(fitted->getContentSize().width, 40, 0.01);
    // Percent of the visible width, on screen: 10% of 480, and the label drawn twice its size.
    auto* scaled = child<engine::Label>(screen, "fittedScaled");
    ASSERT_NE(scaled, nullptr);
    EXPECT_NEAR(scaled->getContentSize().width * scaled->getScaleX(), 48, 0.01);
    // A width that cannot be read is reported with the offending text. On failure the whole log is
    // printed.
    EXPECT_TRUE(log.contains("<label name=\"fittedWrong\">: fit 'wide' is not a width such as 120, 50% or 100%-40"))
        << ::testing::PrintToString(log.lines);
}

TEST_F(SceneWidgetsTest, EveryCallbackTextIsResolvedOnceAtLoad) {
    ProbeScreen* screen = loadWidgets();
    // One entry per element and not per distinct text: "back" is asked for twice and
    // "cb_select_pack" three times, once for each item of the scroll menu.
    EXPECT_EQ(screen->askedCallbacks,
              (std::vector<std::string>{"back", "unknown", "cb_store", "answerOption1", "back", "cb_lexi_link",
                                        "cb_select_pack", "cb_select_pack", "cb_select_pack"}));
    tap({20, 20});
    tap({20, 20});
    // Still the nine lookups from the load: a press uses the callback that was found then and does
    // not ask again.
    EXPECT_EQ(screen->askedCallbacks.size(), 9u);
    EXPECT_EQ(screen->pressed, (std::vector<std::string>{"back", "back"}));
}

TEST_F(SceneWidgetsTest, ButtonsWithoutAKnownCallbackOrDisabledDoNothing) {
    ProbeScreen* screen = loadWidgets();
    tap({60, 20});
    tap({180, 20});
    tap({220, 20});
    EXPECT_TRUE(screen->pressed.empty());
    // The two are disabled at different levels: "off" as a single item, "footer" as a whole menu.
    EXPECT_FALSE(child<engine::MenuItem>(screen, "menu/off")->isEnabled());
    EXPECT_FALSE(child<engine::Menu>(screen, "footer")->isEnabled());
}

// A button that cannot be pressed looks it; the game's own dimming (a first run's) is neither brightened nor lost.
TEST_F(SceneWidgetsTest, ADisabledButtonWithoutADisabledPictureIsDrawnDimmed) {
    ProbeScreen* screen = loadWidgets();
    auto* off = child<kit::TextMenuItem>(screen, "menu/off");
    ASSERT_NE(off, nullptr);
    EXPECT_EQ(off->getOpacity(), kit::TextMenuItem::DISABLED_OPACITY) << "disabled in its file";
    // Enabling brings back the opacity the button had before it was dimmed.
    off->setEnabled(true);
    EXPECT_EQ(off->getOpacity(), 255);

    auto* item = child<kit::TextMenuItem>(screen, "footer/lexiLink");
    ASSERT_NE(item, nullptr);
    // At 60 the item is already darker than the disabled look, so disabling must not raise it, nor
    // may enabling lift it to 255.
    item->setOpacity(60);
    item->setEnabled(false);
    EXPECT_EQ(item->getOpacity(), 60) << "already dimmer";
    item->setEnabled(true);
    EXPECT_EQ(item->getOpacity(), 60);
    // Here the opacity changes between disabling and enabling. The newer 255 has to win over the
    // 60 that held when the item was disabled.
    item->setEnabled(false);
    item->setOpacity(255);
    item->setEnabled(true);
    EXPECT_EQ(item->getOpacity(), 255) << "set by the game while disabled";

    // The third node is the disabled picture; with one present the opacity is left alone.
    auto* withPicture = kit::TextMenuItem::create(engine::Node::create(), nullptr, engine::Node::create());
    withPicture->setEnabled(false);
    EXPECT_EQ(withPicture->getOpacity(), 255) << "its disabled picture is its look";
}

TEST_F(SceneWidgetsTest, ButtonStatesComeFromAttributesOrNamedChildren) {
    ProbeScreen* screen = loadWidgets();
    auto* back = child<kit::TextMenuItem>(screen, "menu/back");
    ASSERT_NE(back, nullptr);
    // State images are children of the button under the names "normal" and "selected", so the
    // pointers must match what the path finds.
    EXPECT_EQ(back->getNormalImage(), screen->getChildByPath("menu/back/normal"));
    EXPECT_EQ(back->getSelectedImage(), screen->getChildByPath("menu/back/selected"));
    EXPECT_EQ(back->getContentSize(), engine::Size(4, 4));

    auto* credits = child<kit::TextMenuItem>(screen, "menu/btnCredits");
    ASSERT_NE(credits, nullptr);
    EXPECT_EQ(credits->getNormalImage(), screen->getChildByPath("menu/btnCredits/normal"));
    EXPECT_EQ(credits->getSelectedImage(), screen->getChildByPath("menu/btnCredits/selected"));
    // Each state carries a label of the same name, which is possible because names are looked up
    // below their own parent.
    EXPECT_NE(child<engine::Label>(screen, "menu/btnCredits/normal/userCredits"), nullptr);
    EXPECT_NE(child<engine::Label>(screen, "menu/btnCredits/selected/userCredits"), nullptr);
    EXPECT_EQ(credits->getContentSize(), engine::Size(4, 4));
}

TEST_F(SceneWidgetsTest, AButtonWithATextLabelChangesItsText) {
    ProbeScreen* screen = loadWidgets();
    auto* option = child<kit::TextMenuItem>(screen, "menu/option1");
    ASSERT_NE(option, nullptr);
    // The caption has gone through the resolver: "#play#" reads "Play".
    EXPECT_EQ(option->getText(), "Play");
    option->setText("Lisboa");
    // The label is a child named "label", and setText has to change that node itself.
    EXPECT_EQ(child<engine::Label>(screen, "menu/option1/label")->getString(), "Lisboa");

    auto* back = child<kit::TextMenuItem>(screen, "menu/back");
    // Without a label the text is dropped and not stored, so getText stays empty and the log names
    // the item.
    back->setText("ignored");
    EXPECT_EQ(back->getText(), "");
    EXPECT_TRUE(log.contains("menu item 'back' has no label for the text \"ignored\""));
}

TEST_F(SceneWidgetsTest, AButtonsCaptionShrinksToFitTheButtonAndOnlyWhenItMust) {
    engine::Node* image = engine::Node::create();
    image->setContentSize({100, 20});
    kit::TextMenuItem* item = kit::TextMenuItem::create(image);
    item->setLabel(engine::Label::createWithBMFont("fonts/kit.fnt", "Lisboa"));
    engine::Label* caption = item->getLabel();
    // Measured before any shrinking. It must lie below the 88 points available, or the last check
    // could not tell a restored caption from one that is still shrunk.
    const float natural = caption->getContentSize().width;
    ASSERT_GT(natural, 0);
    ASSERT_LT(natural, 88);
    // Six points of margin a side.
    item->setText("Nenhuma das anteriores, nenhuma mesmo");
    EXPECT_NEAR(caption->getContentSize().width, 88, 0.01);
    // A short text after a long one returns to its full size, so the scale is worked out anew for
    // each text and does not build up.
    item->setText("Lisboa");
    EXPECT_FLOAT_EQ(caption->getContentSize().width, natural);
}

TEST_F(SceneWidgetsTest, AScrollMenuCountsAndFindsItsItemsAndFitsItsContent) {
    ProbeScreen* screen = loadWidgets();
    auto* popular = child<kit::ScrollMenu>(screen, "popular");
    ASSERT_NE(popular, nullptr);
    EXPECT_EQ(popular->getContentSize(), engine::Size(100, 40));
    // Stops the test on a wrong count, since the items are dereferenced by index below.
    ASSERT_EQ(popular->getItemCount(), 3u);
    EXPECT_EQ(popular->getItemByIndex(0)->getName(), "main");
    EXPECT_EQ(popular->getItemByIndex(2)->getName(), "theme03");
    // One past the last of three items: null, not a failure.
    EXPECT_EQ(popular->getItemByIndex(3), nullptr);
    // Content 72 high in a view 40 high leaves 32 to scroll, which the drag tests need.
    EXPECT_FLOAT_EQ(popular->getInnerContainerSize().height, 72);
}

TEST_F(SceneWidgetsTest, AScrollMenuPressesOnATapAndScrollsOnADrag) {
    ProbeScreen* screen = loadWidgets();
    auto* popular = child<kit::ScrollMenu>(screen, "popular");
    // A fresh view shows the top of its content: the items at 30 and 70 stand at 108 and 128 on screen.
    float shown = popular->getContentOffset();
    // Adding 100 and the current offset turns a height in the content into one on screen, so the
    // tap lands on the same item without the offset being written into the test.
    tap({20, 100 + shown + 70});
    EXPECT_EQ(screen->pressed, (std::vector<std::string>{"cb_select_pack"}));

    // Starts on the spot that was just pressed and moves down by 20. The press count stays at 1,
    // so a drag scrolls instead of pressing.
    touch({20, 100 + shown + 70}, {20, 100 + shown + 70 - 20});
    EXPECT_EQ(screen->pressed.size(), 1u);
    EXPECT_NE(popular->getContentOffset(), shown);
}

TEST_F(SceneWidgetsTest, ADisabledScrollMenuPressesNothingAndAStillOneStillPresses) {
    ProbeScreen* screen = loadWidgets();
    auto* popular = child<kit::ScrollMenu>(screen, "popular");
    float shown = popular->getContentOffset();

    // Stops the scrolling alone; the items stay live.
    popular->setScrollEnabled(false);
    touch({20, 100 + shown + 70}, {20, 100 + shown + 70 - 20});
    EXPECT_FLOAT_EQ(popular->getContentOffset(), shown);
    tap({20, 100 + shown + 70});
    // The one press belongs to the tap. The drag before it pressed nothing either, although it had
    // nothing to scroll.
    EXPECT_EQ(screen->pressed.size(), 1u);

    // Disables the whole menu, so the same tap now adds no press.
    popular->setEnabled(false);
    tap({20, 100 + shown + 70});
    EXPECT_EQ(screen->pressed.size(), 1u);
}

TEST_F(SceneWidgetsTest, DrawShapesAreDrawnAndUnknownOnesLogged) {
    ProbeScreen* screen = loadWidgets();
    auto* shade = child<engine::DrawNode>(screen, "shade");
    ASSERT_NE(shade, nullptr);
    EXPECT_FALSE(shade->getGeometry().empty());
    EXPECT_TRUE(log.contains("scenes/widgets.xml:35: <star>: unknown shape; use rect, polygon, dot or segment"));
}

TEST_F(SceneWidgetsTest, APolygonOfMoreThan4096PointsIsLoggedAndNotDrawn) {
    testsupport::TempDir scenes;
    // One count on each side of the limit: 4096 is the largest polygon that is drawn, 4097 the
    // smallest that is refused.
    for (int count : {4096, 4097}) {
        std::string points;
        for (int i = 0; i < count; ++i) {
            // Spreads the points evenly on a circle of radius 100, which gives a convex outline
            // without repeated corners.
            const double angle = 2 * 3.14159265358979 * i / count;
            points += std::to_string(100 * std::cos(angle)) + "," + std::to_string(100 * std::sin(angle)) + " ";
        }
        // The line breaks matter: they put the polygon on the third line, which the expected log
        // text names.
        scenes.write("round" + std::to_string(count) + ".xml", "<scene>\n<draw name=\"round\">\n<polygon points=\"" +
                                                                   points +
                                                                   "\" fill=\"f69424\"/>\n</draw>\n</scene>\n");
    }
    // Lets the loads below find the files by their bare names.
    engine::FileUtils::getInstance()->addSearchPath(scenes.path().string());
    ProbeScreen* largest = startScreen();
    largest->load("round4096.xml");
    ASSERT_NE(child<engine::DrawNode>(largest, "round"), nullptr);
    // A simple polygon of n points splits into n - 2 triangles of three indices each: 4094
    // triangles and 12282 indices.
    EXPECT_EQ(child<engine::DrawNode>(largest, "round")->getGeometry().getIndices().size(), 3u * 4094u);
    EXPECT_FALSE(log.contains("at most"));

    ProbeScreen* tooLarge = startScreen();
    tooLarge->load("round4097.xml");
    ASSERT_NE(child<engine::DrawNode>(tooLarge, "round"), nullptr);
    // The polygon is dropped as a whole and not cut to 4096 points, while its node stays in the
    // tree.
    EXPECT_TRUE(child<engine::DrawNode>(tooLarge, "round")->getGeometry().empty());
    EXPECT_TRUE(log.contains("round4097.xml:3: <polygon>: a polygon has at most 4096 points; it is not drawn"));
}

TEST_F(SceneWidgetsTest, AnIncludedButtonTakesTheCallbackAndStateOfItsInclude) {
    ProbeScreen* screen = startScreen();
    screen->load("scenes/hints.xml");
    auto* first = child<engine::MenuItem>(screen, "menu/btnHint1");
    auto* second = child<engine::MenuItem>(screen, "menu/btnHint2");
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    // Calls the item directly, so the result does not depend on where the button stands.
    first->activate();
    EXPECT_EQ(screen->pressed, std::vector<std::string>{"showHint1"});
    EXPECT_TRUE(first->isEnabled());
    // The second button gets its disabled state from its include and does not share it with the
    // first.
    EXPECT_FALSE(second->isEnabled());
}

TEST_F(SceneWidgetsTest, AStandaloneButtonResolvesItsCallbackAgainstTheBookedNode) {
    ProbeScreen* screen = startScreen();
    // A button loaded on its own has no screen around it, so the booked node is the one asked for
    // its callback. Booking therefore comes before the load.
    kit::bookDirectory(screen);
    engine::MenuItem* button = kit::loadMenuItemFromFile("scenes/common/button.xml");
    // Unbooked before the press: the callback was found during the load and keeps working
    // afterwards.
    kit::unbookDirectory();
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(screen->askedCallbacks, (std::vector<std::string>{"cb_back"}));
    button->activate();
    EXPECT_EQ(screen->pressed, (std::vector<std::string>{"cb_back"}));

    // A file that describes some other node gives null and a log line instead of a button.
    EXPECT_EQ(kit::loadMenuItemFromFile("scenes/common/badge.xml"), nullptr);
    EXPECT_TRUE(log.contains("scenes/common/badge.xml: describes no menuitem"));
}

TEST_F(SceneWidgetsTest, AStandaloneButtonWithoutBookingHasNoCallback) {
    engine::MenuItem* button = kit::loadMenuItemFromFile("scenes/common/button.xml");
    ASSERT_NE(button, nullptr);
    // With no node booked there is nothing to call, so activating merely has to return. The name
    // read afterwards shows that the button was built and is still usable.
    button->activate();
    EXPECT_EQ(button->getName(), "button");
}
