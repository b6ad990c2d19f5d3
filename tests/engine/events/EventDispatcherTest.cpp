/*
 * Sends touches, keys and custom events through the dispatcher of a headless engine and checks
 * which listeners hear them and in what order. Listeners write short notes into a shared journal,
 * and a test compares the whole list, so an extra call fails it just as a lost one does. Touch
 * listeners claim a touch by returning true from onTouchBegan, and the later callbacks of that
 * touch depend on this claim. The tests hang their nodes below the running scene, since listeners
 * bound to a node outside it are not offered events.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Finger.h"
#include "HeadlessEngine.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/director/Director.h"
#include "engine/events/EventCustom.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventKeyboard.h"
#include "engine/events/EventListenerCustom.h"
#include "engine/events/EventListenerKeyboard.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/events/Touch.h"
#include "engine/nodes/Node.h"
#include "engine/nodes/Scene.h"
#include "engine/view/HeadlessGLView.h"

using engine::EventListenerTouchOneByOne;
using engine::Node;
using engine::Touch;

namespace {

struct DispatcherFixture : ::testing::Test {
    void SetUp() override { scene = engine.start(); }

    engine::EventDispatcher& dispatcher() { return *engine::Director::getInstance()->getEventDispatcher(); }

    // The parent keeps the node alive once the frame is over; the returned pointer is borrowed. A
    // negative localZ draws the node before its parent, and so below it for touches.
    Node* addNode(Node* parent, const std::string& name, int localZ = 0) {
        Node* node = Node::create();
        node->setName(name);
        parent->addChild(node, localZ);
        return node;
    }

    // A touch listener on `node` that notes every callback and claims when `claims` says so.
    EventListenerTouchOneByOne* listenTouches(Node* node, bool claims, bool swallows) {
        auto* listener = EventListenerTouchOneByOne::create();
        // The name is copied into the callbacks, so the notes keep it even when the listener is
        // later moved to another node.
        std::string name = node->getName();
        listener->setSwallowTouches(swallows);
        listener->onTouchBegan = [this, name, claims](Touch*, engine::Event*) {
            journal.push_back(name + " began");
            // This result is the claim. With false the listener hears nothing more of this touch.
            return claims;
        };
        listener->onTouchMoved = [this, name](Touch*, engine::Event*) { journal.push_back(name + " moved"); };
        listener->onTouchEnded = [this, name](Touch*, engine::Event*) { journal.push_back(name + " ended"); };
        listener->onTouchCancelled = [this, name](Touch*, engine::Event*) { journal.push_back(name + " cancelled"); };
        // The rank comes from where the node is drawn, not from the order of these calls. The
        // tests use this by adding lower nodes first and still expecting the upper ones at the
        // front of the journal.
        dispatcher().addEventListenerWithSceneGraphPriority(listener, node);
        return listener;
    }

    // The move goes to the same spot as the press and still counts as a move, so a claimer notes
    // "began", "moved" and "ended".
    void fullTap() {
        finger.press(SPOT);
        finger.move(SPOT);
        finger.lift(SPOT);
    }

    // Listeners here do not test where they are hit; any point will do.
    static constexpr engine::Vec2 SPOT{50, 50};
    testsupport::Finger finger;
    testsupport::HeadlessEngine engine;
    engine::Scene* scene = nullptr;
    std::vector<std::string> journal;
};

}  // namespace

TEST_F(DispatcherFixture, TouchesGoToTheTopMostDrawnNodeFirst) {
    Node* back = addNode(scene, "back");
    Node* front = addNode(scene, "front");
    Node* below = addNode(front, "below front", -1);
    Node* child = addNode(back, "child of back");
    // The drawing order is back, child of back, below front, front, and touches take it in
    // reverse. The child of back lies above its parent but under the whole branch of front. Nobody
    // claims or swallows, so the press passes through all four listeners.
    for (Node* node : {back, front, below, child}) listenTouches(node, false, false);
    finger.press(SPOT);
    EXPECT_EQ(journal,
              (std::vector<std::string>{"front began", "below front began", "child of back began", "back began"}));
}

TEST_F(DispatcherFixture, GlobalZOrderOutranksTheTree) {
    Node* back = addNode(scene, "raised");
    Node* front = addNode(scene, "front");
    // Both nodes are siblings with the same local order, so without this the one added later,
    // "front", would come first.
    back->setGlobalZOrder(1);
    listenTouches(back, false, false);
    listenTouches(front, false, false);
    finger.press(SPOT);
    EXPECT_EQ(journal, (std::vector<std::string>{"raised began", "front began"}));
}

TEST_F(DispatcherFixture, OnlyTheClaimerHearsTheRestOfTheTouch) {
    // The claimer lies lower, so the press has to pass the top listener, which declines it. From
    // then on the move and the lift skip "top" and go to "under" alone.
    listenTouches(addNode(scene, "under"), true, false);
    listenTouches(addNode(scene, "top"), false, false);
    fullTap();
    EXPECT_EQ(journal, (std::vector<std::string>{"top began", "under began", "under moved", "under ended"}));
}

TEST_F(DispatcherFixture, SwallowingClaimersHideTouchesFromTheListenersBelow) {
    struct Case {
        const char* name;
        bool topClaims;
        bool topSwallows;
        std::vector<std::string> expected;
    };
    // The listener below claims in each case, so its notes show whether the touch got through.
    // Swallowing takes effect only together with a claim: in the last case the top listener
    // declines, and "under" hears the full tap.
    const Case cases[] = {
        {"claims and swallows", true, true, {"top began", "top moved", "top ended"}},
        {"claims without swallowing",
         true,
         false,
         {"top began", "under began", "top moved", "under moved", "top ended", "under ended"}},
        {"swallows without claiming", false, true, {"top began", "under began", "under moved", "under ended"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        journal.clear();
        scene->removeAllChildren();
        // Clears the touch listeners as well as the nodes, so that a listener from the previous
        // case cannot add notes to this one.
        dispatcher().removeEventListenersForType(engine::EventListener::Type::TOUCH_ONE_BY_ONE);
        listenTouches(addNode(scene, "under"), true, false);
        listenTouches(addNode(scene, "top"), c.topClaims, c.topSwallows);
        fullTap();
        EXPECT_EQ(journal, c.expected);
    }
}

TEST_F(DispatcherFixture, HiddenOrDetachedNodesAreNotOffered) {
    Node* hidden = addNode(scene, "hidden");
    Node* hiddenParent = addNode(scene, "hidden parent");
    Node* childOfHidden = addNode(hiddenParent, "child of hidden");
    Node* detached = Node::create();
    detached->setName("detached");
    // This node has no parent to own it, so the test holds a reference until its release at the
    // end.
    detached->retain();
    hidden->setVisible(false);
    hiddenParent->setVisible(false);
    // These listeners would claim but not swallow. If one were offered the press it would leave a
    // note, and "shown" would still be reached.
    for (Node* node : {hidden, childOfHidden, detached}) listenTouches(node, true, false);
    listenTouches(addNode(scene, "shown"), false, false);
    finger.press(SPOT);
    EXPECT_EQ(journal, (std::vector<std::string>{"shown began"}));
    detached->release();
}

TEST_F(DispatcherFixture, KeysAndCustomEventsReachHiddenNodesInTheRunningScene) {
    Node* hidden = addNode(scene, "hidden");
    hidden->setVisible(false);
    auto* keys = engine::EventListenerKeyboard::create();
    keys->onKeyPressed = [&](engine::EventKeyboard::KeyCode, engine::Event*) { journal.push_back("key"); };
    dispatcher().addEventListenerWithSceneGraphPriority(keys, hidden);
    auto* news = engine::EventListenerCustom::create("news", [&](engine::EventCustom*) { journal.push_back("news"); });
    dispatcher().addEventListenerWithSceneGraphPriority(news, hidden);
    // The flag says whether the key goes down (true) or up (false).
    engine::EventKeyboard press(engine::EventKeyboard::KeyCode::KEY_BACK, true);
    dispatcher().dispatchEvent(&press);
    dispatcher().dispatchCustomEvent("news");
    EXPECT_EQ(journal, (std::vector<std::string>{"key", "news"}));

    // Taken out without cleanup, so the check is about the node having left the running scene and
    // not about its listeners having been torn down.
    hidden->removeFromParentAndCleanup(false);
    dispatcher().dispatchEvent(&press);
    EXPECT_EQ(journal.size(), 2u) << "not offered once out of the running scene";
}

TEST_F(DispatcherFixture, ATouchBeganAgainUnderTheSameIdCancelsTheLostOne) {
    listenTouches(addNode(scene, "button"), true, true);
    finger.press(SPOT);
    // No lift came in between, so the first touch is still claimed. The dispatcher has to finish
    // it with a cancel before it starts the new one; otherwise the button would hear two presses
    // and one lift.
    finger.press(SPOT);
    finger.lift(SPOT);
    EXPECT_EQ(journal, (std::vector<std::string>{"button began", "button cancelled", "button began", "button ended"}));
}

TEST_F(DispatcherFixture, AClaimedTouchEndsAtItsClaimerEvenAfterItIsHidden) {
    Node* button = addNode(scene, "button");
    listenTouches(button, true, true);
    finger.press(SPOT);
    // Being hidden keeps a node from getting new touches, but a claim made earlier still holds, so
    // the button is not left pressed.
    button->setVisible(false);
    finger.lift(SPOT);
    EXPECT_EQ(journal, (std::vector<std::string>{"button began", "button ended"}));
}

// Every claimer hears how its touch finishes. One that is kept from the end (input held back
// meanwhile, or a swallowing claimer that now ranks above it) hears a cancel, so it lets go of what
// it held without acting on the lift.
TEST_F(DispatcherFixture, AClaimerKeptFromTheEndOfItsTouchHearsACancel) {
    struct Case {
        const char* name;
        bool holdInputBack;
        bool raiseTheSwallower;
        std::vector<std::string> expectedOnLift;
    };
    // With input held back, neither claimer may act on the lift, and both are cancelled in their
    // usual order. With the swallower raised, it gets the lift first and swallows it, so "top" can
    // no longer hear the end and is cancelled instead.
    const Case cases[] = {
        {"input held back", true, false, {"top cancelled", "swallower cancelled"}},
        {"a swallowing claimer raised above", false, true, {"swallower ended", "top cancelled"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        scene->removeAllChildren();
        journal.clear();
        Node* swallower = addNode(scene, "swallower");
        Node* top = addNode(scene, "top");
        listenTouches(swallower, true, true);
        listenTouches(top, true, false);
        finger.press(SPOT);
        // The upper listener claims without swallowing, so the lower one can claim the same touch.
        // Both hold it when the lift comes.
        EXPECT_EQ(journal, (std::vector<std::string>{"top began", "swallower began"}));
        journal.clear();
        // Done between press and lift, so the order at the lift differs from the order in which
        // the touch was claimed.
        if (c.raiseTheSwallower) swallower->setGlobalZOrder(1);
        dispatcher().setInputEnabled(!c.holdInputBack);
        finger.lift(SPOT);
        // Input is switched on again before the next case, which needs its press to arrive.
        dispatcher().setInputEnabled(true);
        EXPECT_EQ(journal, c.expectedOnLift);
    }
}

TEST_F(DispatcherFixture, CancelledTouchesReachTheClaimer) {
    listenTouches(addNode(scene, "button"), true, true);
    finger.press(SPOT);
    finger.cancel(SPOT);
    finger.lift(SPOT);  // already over: ignored
    EXPECT_EQ(journal, (std::vector<std::string>{"button began", "button cancelled"}));
}

TEST_F(DispatcherFixture, FixedPrioritiesSurroundTheSceneGraph) {
    auto fixed = [this](int priority) {
        auto* listener = EventListenerTouchOneByOne::create();
        listener->onTouchBegan = [this, priority](Touch*, engine::Event*) {
            journal.push_back("fixed " + std::to_string(priority));
            return false;
        };
        dispatcher().addEventListenerWithFixedPriority(listener, priority);
    };
    // Added out of order on purpose. Negative priorities run before the listeners bound to nodes,
    // while zero and above run after them, rising within each group. This is why 0 comes after the
    // node and not before it.
    fixed(5);
    fixed(-1);
    listenTouches(addNode(scene, "node"), false, false);
    fixed(-7);
    fixed(0);
    finger.press(SPOT);
    EXPECT_EQ(journal, (std::vector<std::string>{"fixed -7", "fixed -1", "node began", "fixed 0", "fixed 5"}));
}

TEST_F(DispatcherFixture, ListenerRemovedDuringDispatchIsNotCalledAgain) {
    for (bool byTarget : {false, true}) {
        journal.clear();
        Node* top = addNode(scene, "top");
        // The lower local order makes the other listener run first, so the removal happens while
        // this one is still waiting for its turn in the same dispatch.
        Node* under = addNode(scene, "under", -1);
        auto* underListener = listenTouches(under, false, false);
        auto* topListener = EventListenerTouchOneByOne::create();
        topListener->onTouchBegan = [&, under, underListener, byTarget](Touch*, engine::Event*) {
            journal.push_back("top began");
            if (byTarget) {
                // The second press runs this branch again when the listener is already gone.
                // Repeating the removal, by target or by listener, must do nothing.
                dispatcher().removeEventListenersForTarget(under);
            } else {
                dispatcher().removeEventListener(underListener);
            }
            return false;
        };
        dispatcher().addEventListenerWithSceneGraphPriority(topListener, top);
        finger.press(SPOT);
        finger.lift(SPOT);
        finger.press(SPOT);
        finger.lift(SPOT);
        EXPECT_EQ(journal, (std::vector<std::string>{"top began", "top began"})) << byTarget;
        EXPECT_FALSE(underListener->isRegistered()) << byTarget;
        // Takes the nodes of this round away, so that the next round starts with one "top" and one
        // "under" again.
        scene->removeAllChildren();
    }
}

TEST_F(DispatcherFixture, ListenerAddedDuringDispatchWaitsForTheNextDispatch) {
    int added = 0;
    dispatcher().addCustomEventListener("ping", [&](engine::EventCustom*) {
        journal.push_back("first");
        // The counter makes sure that just the first call adds a listener. Without it the second
        // dispatch would add another one.
        if (added++ == 0)
            dispatcher().addCustomEventListener("ping", [&](engine::EventCustom*) { journal.push_back("late"); });
    });
    dispatcher().dispatchCustomEvent("ping");
    // The new listener is registered by now, but the dispatch that was under way did not call it.
    // It gets its first call with the second "ping".
    EXPECT_EQ(journal, (std::vector<std::string>{"first"}));
    dispatcher().dispatchCustomEvent("ping");
    EXPECT_EQ(journal, (std::vector<std::string>{"first", "first", "late"}));
}

TEST_F(DispatcherFixture, AListenerMayRemoveItsOwnNode) {
    Node* node = addNode(scene, "node");
    engine.frames(1);  // the scene is the node's only owner now
    std::string nameDuringCall;
    auto* listener = EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [&](Touch*, engine::Event* event) {
        // The scene was the last owner, so this lets go of the node while its own callback runs.
        // The next line reads the name through the event, which works only if the node is kept
        // alive until the callback returns.
        event->getCurrentTarget()->removeFromParent();
        nameDuringCall = event->getCurrentTarget()->getName();
        return true;
    };
    dispatcher().addEventListenerWithSceneGraphPriority(listener, node);
    finger.press(SPOT);
    EXPECT_EQ(nameDuringCall, "node");
    EXPECT_EQ(scene->getChildrenCount(), 0u);
    EXPECT_EQ(dispatcher().getListenerCount(engine::EventListener::Type::TOUCH_ONE_BY_ONE,
                                            EventListenerTouchOneByOne::LISTENER_ID),
              0u)
        << "the destroyed node took its listener along";
    // The touch was claimed, but its claimer went away with the node. The lift has to pass without
    // reaching the destroyed listener.
    finger.lift(SPOT);
}

TEST_F(DispatcherFixture, CustomEventsCarryTheirDataToListenersOfThatNameOnly) {
    int value = 42;
    std::vector<int> seen;
    // The event carries a plain pointer, and the listener has to know the type behind it. The
    // callback runs inside the dispatch call, while the local value still exists.
    dispatcher().addCustomEventListener(
        "score", [&](engine::EventCustom* event) { seen.push_back(*static_cast<int*>(event->getUserData())); });
    dispatcher().addCustomEventListener("other", [&](engine::EventCustom*) { seen.push_back(-1); });
    dispatcher().dispatchCustomEvent("score", &value);
    // An event name without listeners is allowed and has no effect.
    dispatcher().dispatchCustomEvent("nobody listens");
    EXPECT_EQ(seen, (std::vector<int>{42}));

    dispatcher().removeCustomEventListeners("score");
    dispatcher().dispatchCustomEvent("score", &value);
    // The list has not grown, so the removal by name took the "score" listener out.
    EXPECT_EQ(seen, (std::vector<int>{42}));
}

TEST_F(DispatcherFixture, StoppingPropagationEndsTheDispatch) {
    dispatcher().addCustomEventListener("e", [&](engine::EventCustom* event) {
        journal.push_back("first");
        event->stopPropagation();
    });
    // Both listeners have the same rank, so they run in the order they were added, and the first
    // one stops the event before this one gets its turn.
    dispatcher().addCustomEventListener("e", [&](engine::EventCustom*) { journal.push_back("second"); });
    dispatcher().dispatchCustomEvent("e");
    EXPECT_EQ(journal, (std::vector<std::string>{"first"}));
}

TEST_F(DispatcherFixture, KeyboardListenersHearPressesAndReleases) {
    auto* listener = engine::EventListenerKeyboard::create();
    // Only the release callback is set. The listener is still accepted, and the press below has to
    // skip the unset callback and leave no note.
    listener->onKeyReleased = [&](engine::EventKeyboard::KeyCode code, engine::Event*) {
        journal.push_back(code == engine::EventKeyboard::KeyCode::KEY_BACK ? "back released" : "other released");
    };
    dispatcher().addEventListenerWithSceneGraphPriority(listener, addNode(scene, "screen"));
    engine::EventKeyboard press(engine::EventKeyboard::KeyCode::KEY_BACK, true);
    engine::EventKeyboard release(engine::EventKeyboard::KeyCode::KEY_BACK, false);
    dispatcher().dispatchEvent(&press);
    dispatcher().dispatchEvent(&release);
    EXPECT_EQ(journal, (std::vector<std::string>{"back released"}));
}

TEST_F(DispatcherFixture, PausedAndDisabledListenersAreSkipped) {
    Node* node = addNode(scene, "node");
    auto* listener = listenTouches(node, false, false);
    // Each switch is turned back before the next one is tried, so every silent press has one
    // cause: the paused node, the disabled listener, the held-back input, then the disabled
    // dispatcher. The listener does not claim, so pressing again without a lift leaves no cancel
    // in the journal.
    node->pause();
    finger.press(SPOT);
    node->resume();
    listener->setEnabled(false);
    finger.press(SPOT);
    listener->setEnabled(true);
    dispatcher().setInputEnabled(false);
    finger.press(SPOT);
    dispatcher().setInputEnabled(true);
    dispatcher().setEnabled(false);
    finger.press(SPOT);
    dispatcher().setEnabled(true);
    finger.press(SPOT);
    EXPECT_EQ(journal, (std::vector<std::string>{"node began"}));
}

TEST_F(DispatcherFixture, PausingANodeReachesItsOwnListenersOnly) {
    Node* parent = addNode(scene, "parent");
    Node* child = addNode(parent, "child");
    // Drawn below "parent", so its note comes last and shows that the dispatch went on past the
    // paused listeners.
    Node* other = addNode(scene, "other", -1);
    listenTouches(parent, false, false);
    listenTouches(child, false, false);
    auto* moved = listenTouches(other, false, false);
    auto* key = engine::EventListenerKeyboard::create();
    key->onKeyReleased = [&](engine::EventKeyboard::KeyCode, engine::Event*) { journal.push_back("parent key"); };
    dispatcher().addEventListenerWithSceneGraphPriority(key, parent);
    engine::EventKeyboard release(engine::EventKeyboard::KeyCode::KEY_BACK, false);

    dispatcher().pauseEventListenersForTarget(parent);
    finger.press(SPOT);
    // The key listener belongs to the paused parent too, so "parent key" must be missing from the
    // journal, just as "parent began" is.
    dispatcher().dispatchEvent(&release);
    EXPECT_EQ(journal, (std::vector<std::string>{"child began", "other began"})) << "every listener of the node";

    journal.clear();
    dispatcher().resumeEventListenersForTarget(parent);
    // The flag takes the pause down to the children, so "child" falls silent as well. "other" is a
    // sibling and is still heard.
    dispatcher().pauseEventListenersForTarget(parent, true);
    finger.press(SPOT);
    EXPECT_EQ(journal, (std::vector<std::string>{"other began"})) << "recursive: the children's too";

    // A listener taken off one node and put on another follows its new node only.
    journal.clear();
    dispatcher().resumeEventListenersForTarget(parent, true);
    dispatcher().removeEventListener(moved);
    // The child now has two listeners, which run in the order they were added. The moved one still
    // writes "other", since its name was copied when it was made, so "other began" now stands
    // between the child and its parent.
    dispatcher().addEventListenerWithSceneGraphPriority(moved, child);
    // The old node has no listener left, so pausing it must not silence the one that moved away.
    dispatcher().pauseEventListenersForTarget(other);
    finger.press(SPOT);
    EXPECT_EQ(journal, (std::vector<std::string>{"child began", "other began", "parent began"}));
    journal.clear();
    // Pausing the new node silences both of its listeners, the moved one included, and leaves just
    // the parent.
    dispatcher().pauseEventListenersForTarget(child);
    finger.press(SPOT);
    EXPECT_EQ(journal, (std::vector<std::string>{"parent began"}));
}

TEST_F(DispatcherFixture, RemovingANodesListenersLeavesTheOthersInTheirOrder) {
    Node* first = addNode(scene, "first");
    Node* gone = addNode(scene, "gone");
    Node* child = addNode(gone, "child of gone");
    listenTouches(first, false, false);
    listenTouches(gone, false, false);
    listenTouches(child, false, false);
    // Same rank: the fixed listeners keep the order they were added in.
    for (const char* name : {"a", "b", "c"}) {
        // Custom listeners added by name are not bound to a node, so removing the listeners of
        // "gone" must leave them alone.
        dispatcher().addCustomEventListener("e", [this, name](engine::EventCustom*) { journal.push_back(name); });
    }
    auto* onGone = engine::EventListenerCustom::create("e", [&](engine::EventCustom*) { journal.push_back("gone"); });
    dispatcher().addEventListenerWithSceneGraphPriority(onGone, gone);

    // Without the recursive flag this takes the touch and the custom listener of "gone" itself,
    // while its child keeps its own. The child is drawn above "first", so it is still noted ahead
    // of it.
    dispatcher().removeEventListenersForTarget(gone);
    finger.press(SPOT);
    dispatcher().dispatchCustomEvent("e");
    EXPECT_EQ(journal, (std::vector<std::string>{"child of gone began", "first began", "a", "b", "c"}));
    EXPECT_FALSE(onGone->isRegistered());

    journal.clear();
    // The node gets a listener again, so the recursive removal has one to take from the node as
    // well as one from its child.
    listenTouches(gone, false, false);
    dispatcher().removeEventListenersForTarget(gone, true);
    finger.press(SPOT);
    EXPECT_EQ(journal, (std::vector<std::string>{"first began"}));
}

TEST_F(DispatcherFixture, ListenersWithoutCallbacksOrAddedTwiceAreRejected) {
    Node* node = addNode(scene, "node");
    // No onTouchBegan is set, so nothing could decide about a claim, and the dispatcher refuses to
    // register the listener.
    auto* empty = EventListenerTouchOneByOne::create();
    dispatcher().addEventListenerWithSceneGraphPriority(empty, node);
    EXPECT_FALSE(empty->isRegistered());

    auto* listener = listenTouches(node, false, false);
    // The listener is already registered for the node. The second add must be ignored and not
    // create another entry, so one press gives one note.
    dispatcher().addEventListenerWithFixedPriority(listener, 3);
    finger.press(SPOT);
    EXPECT_EQ(journal, (std::vector<std::string>{"node began"}));
}

TEST_F(DispatcherFixture, TouchLocationsArriveInDesignPoints) {
    // The fixture's view is 960x640 pixels for a 480x320 design: two pixels a point, y flipped.
    engine::Vec2 location, start, inNode;
    auto* listener = EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [&](Touch* touch, engine::Event* event) {
        start = touch->getLocation();
        inNode = event->getCurrentTarget()->convertTouchToNodeSpace(touch);
        // The claim is needed here: without it onTouchMoved would not be called and the second
        // location would stay unset.
        return true;
    };
    listener->onTouchMoved = [&](Touch* touch, engine::Event*) { location = touch->getLocation(); };
    Node* node = addNode(scene, "node");
    node->setPosition(100, 100);
    dispatcher().addEventListenerWithSceneGraphPriority(listener, node);
    const int id = 7;
    // Pixels as the view receives them, with y counted from the top. The press gives x = 200 / 2 =
    // 100 and y = 320 - 440 / 2 = 100. The move gives x = 260 / 2 = 130 and y = 320 - 400 / 2 =
    // 120.
    float xs[] = {200, 260};
    float ys[] = {440, 400};
    engine.view().handleTouchesBegin(1, &id, &xs[0], &ys[0]);
    engine.view().handleTouchesMove(1, &id, &xs[1], &ys[1]);
    engine.view().handleTouchesEnd(1, &id, &xs[1], &ys[1]);
    EXPECT_EQ(start, engine::Vec2(100, 100));
    // The press lands exactly on the node's position of (100, 100), so it is the origin in the
    // node's own space.
    EXPECT_EQ(inNode, engine::Vec2(0, 0));
    EXPECT_EQ(location, engine::Vec2(130, 120));
}
