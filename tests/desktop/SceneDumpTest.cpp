/*
 * Builds a small tree of menu items and checks which one findMenuItemByText returns for a caption.
 * The hidden and disabled items come before the right one and share its text, so a search that
 * missed one of those rules would return an earlier item.
 */
#include <gtest/gtest.h>

#include "desktop/SceneDump.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/label/Label.h"
#include "engine/menu/MenuItem.h"
#include "engine/nodes/Node.h"

namespace {

// An item whose caption is a label one node down, as option buttons are built.
engine::MenuItem* addItem(engine::Node& parent, const std::string& text, int& taps) {
    // taps is captured by reference and must outlive the item.
    engine::MenuItem* item = engine::MenuItem::create([&taps](engine::Ref*) { ++taps; });
    engine::Node* face = engine::Node::create();
    face->addChild(engine::Label::createWithBMFont("no-font.fnt", text));
    item->addChild(face);
    parent.addChild(item);
    return item;
}

}  // namespace

TEST(FindMenuItemByText, FindsTheFirstShownEnabledItemWithThatLabel) {
    engine::Node* root = engine::Node::create();
    root->retain();
    int taps = 0;
    engine::Node* hiddenParent = engine::Node::create();
    root->addChild(hiddenParent);
    addItem(*hiddenParent, "ROMA", taps);
    hiddenParent->setVisible(false);
    addItem(*root, "ROMA", taps)->setEnabled(false);
    // The item itself is shown and enabled; only the node between it and its label is hidden,
    // which is enough to rule it out.
    engine::MenuItem* hiddenLabel = addItem(*root, "ROMA", taps);
    hiddenLabel->getChildren()[0]->setVisible(false);
    engine::MenuItem* right = addItem(*root, "ROMA", taps);
    engine::MenuItem* later = addItem(*root, "ROMA", taps);
    engine::MenuItem* other = addItem(*root, "PARIS DE NOVO", taps);

    EXPECT_EQ(desktop::findMenuItemByText(*root, "ROMA"), right);
    EXPECT_NE(desktop::findMenuItemByText(*root, "ROMA"), later);
    EXPECT_EQ(desktop::findMenuItemByText(*root, "PARIS DE NOVO"), other);
    // Matching is exact: another case, a prefix and an empty text find nothing.
    for (const char* missing : {"roma", "ROM", "", "LISBOA"}) {
        EXPECT_EQ(desktop::findMenuItemByText(*root, missing), nullptr) << missing;
    }
    // Searching must not activate an item.
    EXPECT_EQ(taps, 0);
    root->release();
    // Nothing drains the pool in a test without a director: the tree goes with it here.
    engine::AutoreleasePool::getInstance().clear();
}
