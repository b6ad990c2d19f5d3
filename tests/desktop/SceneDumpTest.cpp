/*
 * Checks the helpers that look into a node tree: finding a menu item by its caption, telling what
 * covers it, dumping the tree as text and naming a scene. The trees are built by hand without a
 * director, so each test must manage lifetimes itself. It retains its root or owns its scene,
 * releases it at the end and then clears the autorelease pool, which drops the references that
 * create() left there.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "desktop/SceneDump.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/label/Label.h"
#include "engine/menu/MenuItem.h"
#include "engine/nodes/LayerColor.h"
#include "engine/nodes/Node.h"
#include "engine/nodes/Scene.h"

namespace {

// An item whose caption is a label one node down, as option buttons are built.
engine::MenuItem* addItem(engine::Node& parent, const std::string& text, int& taps) {
    // The callback holds a reference to the caller's counter, so the counter must outlive the
    // item.
    engine::MenuItem* item = engine::MenuItem::create([&taps](engine::Ref*) { ++taps; });
    engine::Node* face = engine::Node::create();
    face->addChild(engine::Label::createWithBMFont("no-font.fnt", text));
    item->addChild(face);
    parent.addChild(item);
    return item;
}

}  // namespace

TEST(FindMenuItemByText, FindsTheTopmostShownEnabledItemWithThatLabel) {
    engine::Node* root = engine::Node::create();
    // Keeps the tree alive on a reference of the test's own, paired with the release() at the end.
    root->retain();
    int taps = 0;
    engine::Node* hiddenParent = engine::Node::create();
    root->addChild(hiddenParent);
    addItem(*hiddenParent, "ROMA", taps);
    hiddenParent->setVisible(false);
    engine::MenuItem* under = addItem(*root, "ROMA", taps);
    engine::MenuItem* top = addItem(*root, "ROMA", taps);
    // This item and the next two come later among the siblings than top, so each would win as
    // topmost if being disabled, having a hidden caption or being fully transparent did not rule
    // it out.
    addItem(*root, "ROMA", taps)->setEnabled(false);
    engine::MenuItem* hiddenLabel = addItem(*root, "ROMA", taps);
    // Hides the face between item and label: the item itself stays visible, but its caption is not
    // shown.
    hiddenLabel->getChildren()[0]->setVisible(false);
    addItem(*root, "ROMA", taps)->setOpacity(0);
    engine::MenuItem* other = addItem(*root, "PARIS DE NOVO", taps);

    desktop::MenuItemMatch match = desktop::findMenuItemByText(*root, "ROMA");
    EXPECT_EQ(match.item, top);
    EXPECT_NE(match.item, under);
    EXPECT_EQ(match.coveredBy, nullptr);
    EXPECT_EQ(desktop::findMenuItemByText(*root, "PARIS DE NOVO").item, other);
    // The caption must match whole and in the same case, so the prefix ROM and the lower-case roma
    // find nothing.
    for (const char* missing : {"roma", "ROM", "", "LISBOA"}) {
        EXPECT_EQ(desktop::findMenuItemByText(*root, missing).item, nullptr) << missing;
    }
    // Searching must not activate an item.
    EXPECT_EQ(taps, 0);
    root->release();
    // Nothing drains the pool in a test without a director: the tree goes with it here.
    engine::AutoreleasePool::getInstance().clear();
}

// A popup's shade drawn over the match: the guard of the screen would ignore the tap, so the runner says so.
TEST(FindMenuItemByText, SaysWhatCoversTheMatch) {
    engine::Node* root = engine::Node::create();
    root->retain();
    int taps = 0;
    engine::MenuItem* item = addItem(*root, "ROMA", taps);
    // The item needs an area to be covered: the 480 x 320 shade hides all of its 40 x 20, the 10 x
    // 10 layer only a part.
    item->setContentSize({40, 20});
    item->setPosition(100, 100);
    engine::LayerColor* shade = engine::LayerColor::create(engine::Color4B(0, 0, 0, 128), 480, 320);
    shade->setName("shade");
    root->addChild(shade);
    engine::LayerColor* small = engine::LayerColor::create(engine::Color4B(0, 0, 0, 255), 10, 10);
    small->setPosition(100, 100);

    EXPECT_EQ(desktop::findMenuItemByText(*root, "ROMA").coveredBy, shade);
    shade->setVisible(false);
    // Added only now, so the earlier checks saw the shade alone; until here the undrained pool
    // kept the layer alive.
    root->addChild(small);
    EXPECT_EQ(desktop::findMenuItemByText(*root, "ROMA").coveredBy, nullptr) << "a part covered is no cover";
    EXPECT_EQ(desktop::findMenuItemByText(*root, "ROMA").item, item);
    root->release();
    engine::AutoreleasePool::getInstance().clear();
}

TEST(DumpNodeTree, EscapesEveryControlCharacterSoEachNodeStaysOnItsLine) {
    engine::Node* root = engine::Node::create();
    root->retain();
    root->addChild(engine::Label::createWithBMFont("no-font.fnt", "a\r\nb\t\"c\"\\\x01\x7F"));
    const std::string dump = desktop::dumpNodeTree(*root);
    // Two nodes, root and label, give two line ends; an unescaped newline in the text would make a
    // third.
    EXPECT_EQ(std::count(dump.begin(), dump.end(), '\n'), 2) << dump;
    EXPECT_EQ(std::count(dump.begin(), dump.end(), '\r'), 0) << dump;
    EXPECT_NE(dump.find(R"(text="a\r\nb\t\"c\"\\\x01\x7F")"), std::string::npos) << dump;
    root->release();
    engine::AutoreleasePool::getInstance().clear();
}

namespace {
// Adds nothing but a class name. It sits in an unnamed namespace, and the expected name below
// carries no trace of that.
struct SharedNameScene : engine::Scene {};
}  // namespace

// The three loaders share the node name "LoaderScene": the trace names their classes.
TEST(SceneName, IsTheScreensClassOrTheNameOfAPlainScene) {
    // Made with new, so the test owns it and releases it below, while the plain scene belongs to
    // the pool.
    auto* screen = new SharedNameScene();
    screen->init();
    screen->setName("LoaderScene");
    EXPECT_EQ(desktop::sceneName(*screen), "SharedNameScene");
    engine::Scene* plain = engine::Scene::create();
    plain->setName("PlayScene");
    EXPECT_EQ(desktop::sceneName(*plain), "PlayScene");
    // With no name set, a plain scene falls back to its class name.
    plain->setName("");
    EXPECT_EQ(desktop::sceneName(*plain), "Scene");
    screen->release();
    engine::AutoreleasePool::getInstance().clear();
}
