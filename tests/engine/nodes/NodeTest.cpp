/*
 * Checks the node tree: child order and ownership, entering and leaving a scene, actions and
 * timers, transforms, and colour cascading. ProbeNode makes lifetimes visible by counting
 * destructions and writing events to a journal. Ownership is by reference count: create() leaves a
 * node to the autorelease pool, a parent or a retain() keeps it longer, and clearing the pool,
 * directly or by running a frame, shows who still holds it. Tests of running behaviour start a
 * headless engine first and add nodes to its scene.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "HeadlessEngine.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/RemoveSelf.h"
#include "engine/actions/Sequence.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/director/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerCustom.h"
#include "engine/nodes/Node.h"
#include "engine/nodes/Scene.h"

using engine::Node;
using engine::Vec2;

namespace {

struct ProbeNode : Node {
    // The new node's first reference is handed to the autorelease pool, so the result lives on
    // only if something retains it before the pool is cleared.
    static ProbeNode* create(std::vector<std::string>* journal = nullptr, const std::string& label = "") {
        auto* node = new ProbeNode();
        node->journal = journal;
        node->setName(label);
        node->init();
        node->autorelease();
        return node;
    }
    // Runs before Node's own destructor, so the name can still be read, and a parent is noted
    // before its children are released. A journal has to outlive the nodes that write to it.
    ~ProbeNode() override {
        ++destroyed();
        note("destroyed");
    }
    void onEnter() override {
        // Noted before the base class passes the event on to the children, which is why a parent's
        // entry comes first. onExit does the same.
        note("enter");
        Node::onEnter();
    }
    void onExit() override {
        note("exit");
        Node::onExit();
    }
    void note(const std::string& what) {
        if (journal) journal->push_back(getName() + " " + what);
    }
    // The count is shared by all tests in the program, so a test that reads it sets it to 0 first.
    static int& destroyed() {
        static int count = 0;
        return count;
    }
    std::vector<std::string>* journal = nullptr;
};

// Keeps a node alive from inside a callback, as a smart pointer captured by a lambda would.
struct Holder {
    explicit Holder(Node* held) : node(held) { node->retain(); }
    // std::function may copy the lambda that holds this, and each copy has its own reference to
    // give back. Without the retain here, two destructors would release one reference.
    Holder(const Holder& other) : node(other.node) { node->retain(); }
    Holder& operator=(const Holder&) = delete;
    ~Holder() { node->release(); }
    Node* node;
};

std::vector<std::string> names(const Node* parent) {
    std::vector<std::string> result;
    for (const Node* child : parent->getChildren()) result.push_back(child->getName());
    return result;
}

void expectNear(const Vec2& actual, const Vec2& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
}

// Cases without director frames let go of what they made when they end.
struct NodeFixture : ::testing::Test {
    // Runs after the test body, and so after an engine local to it is gone.
    void TearDown() override { engine::AutoreleasePool::getInstance().clear(); }
};

}  // namespace

TEST_F(NodeFixture, ChildrenAreOrderedByLocalZThenByArrival) {
    Node* parent = Node::create();
    parent->addChild(ProbeNode::create(nullptr, "b"), 1);
    parent->addChild(ProbeNode::create(nullptr, "a"), -1);
    parent->addChild(ProbeNode::create(nullptr, "c"), 1);
    parent->addChild(ProbeNode::create(nullptr, "z"), 0);
    EXPECT_EQ(names(parent), (std::vector<std::string>{"a", "z", "b", "c"}));

    // The value is the one it already had, yet setting it counts as a new arrival: b moves behind
    // c.
    parent->getChildByName("b")->setLocalZOrder(1);
    EXPECT_EQ(names(parent), (std::vector<std::string>{"a", "z", "c", "b"}));
}

TEST_F(NodeFixture, ChildrenAreFoundByNameAndTag) {
    Node* parent = Node::create();
    Node* named = Node::create();
    Node* tagged = Node::create();
    parent->addChild(named, 0, "title");
    parent->addChild(tagged, 0, 7);
    EXPECT_EQ(parent->getChildByName("title"), named);
    EXPECT_EQ(parent->getChildByTag(7), tagged);
    EXPECT_EQ(parent->getChildByName("missing"), nullptr);
    EXPECT_EQ(parent->getChildByTag(8), nullptr);
    EXPECT_EQ(named->getParent(), parent);
}

TEST_F(NodeFixture, ParentKeepsAutoreleasedChildrenAliveUntilRemoved) {
    ProbeNode::destroyed() = 0;
    Node* parent = Node::create();
    // The pool is cleared below, which would otherwise destroy the parent along with the unowned
    // probe.
    parent->retain();
    ProbeNode* kept = ProbeNode::create();
    ProbeNode::create();  // nobody keeps this one
    parent->addChild(kept);
    engine::AutoreleasePool::getInstance().clear();
    EXPECT_EQ(ProbeNode::destroyed(), 1);
    // The pool's reference is gone and the parent's is the one left, so removal destroys the node.
    EXPECT_EQ(kept->getReferenceCount(), 1u);

    kept->removeFromParent();
    EXPECT_EQ(ProbeNode::destroyed(), 2);
    EXPECT_TRUE(parent->getChildren().empty());
    parent->release();
}

TEST_F(NodeFixture, AddingAChildThatAlreadyHasAParentIsIgnored) {
    Node* first = Node::create();
    Node* second = Node::create();
    Node* child = Node::create();
    first->addChild(child);
    second->addChild(child);
    // A node cannot be its own child either.
    second->addChild(second);
    EXPECT_EQ(child->getParent(), first);
    EXPECT_TRUE(second->getChildren().empty());

    Node* grandchild = Node::create();
    child->addChild(grandchild);
    // The tree is first, child, grandchild. The top node has no parent, so it is refused because
    // of the cycle it would close, not for being taken already.
    grandchild->addChild(first);
    EXPECT_TRUE(grandchild->getChildren().empty()) << "an ancestor cannot become a child";
}

TEST_F(NodeFixture, EnterAndExitReachTheWholeSubtreeParentsFirstOnEnter) {
    testsupport::HeadlessEngine engine;
    engine::Scene* scene = engine.start();
    std::vector<std::string> journal;
    ProbeNode* parent = ProbeNode::create(&journal, "parent");
    parent->addChild(ProbeNode::create(&journal, "child"));
    scene->addChild(parent);
    engine.frames(1);  // drains the autorelease pool: the scene is the only owner now
    EXPECT_TRUE(parent->isRunning());
    EXPECT_TRUE(parent->getChildByName("child")->isRunning());

    parent->removeFromParent();
    // Exit is journalled before it reaches the children, so the parent leads there as well. It
    // also leads in destruction, because Node lets go of its children after the probe's destructor
    // has written its entry. From here on parent is no longer valid.
    EXPECT_EQ(journal, (std::vector<std::string>{"parent enter", "child enter", "parent exit", "child exit",
                                                 "parent destroyed", "child destroyed"}));
}

TEST_F(NodeFixture, RemovalWithCleanupStopsActionsAndTimersButWithoutCleanupKeepsThem) {
    struct Case {
        bool cleanup;
        std::size_t actionsLeft;
        bool timerLeft;
    };
    for (const Case& c : {Case{true, 0, false}, Case{false, 1, true}}) {
        SCOPED_TRACE(c.cleanup ? "cleanup" : "no cleanup");
        testsupport::HeadlessEngine engine;
        engine::Scene* scene = engine.start();
        Node* node = Node::create();
        scene->addChild(node);
        node->runAction(engine::DelayTime::create(5));
        node->schedule([](float) {}, 1, "tick");
        // The test's own reference keeps the node usable after the scene has dropped it, so that
        // both counts can be read.
        node->retain();
        scene->removeChild(node, c.cleanup);
        EXPECT_EQ(node->getNumberOfRunningActions(), c.actionsLeft);
        EXPECT_EQ(node->isScheduled("tick"), c.timerLeft);
        // Without cleanup the delay is still there, so it is stopped by hand before the reference
        // is given back.
        node->stopAllActions();
        node->release();
    }
}

TEST_F(NodeFixture, RemovingAllChildrenExitsAndReleasesThem) {
    testsupport::HeadlessEngine engine;
    engine::Scene* scene = engine.start();
    ProbeNode::destroyed() = 0;
    for (int i = 0; i < 3; ++i) scene->addChild(ProbeNode::create());
    // Leaves the scene as the one owner, so that removal alone has to destroy all three.
    engine::AutoreleasePool::getInstance().clear();
    scene->removeAllChildren();
    EXPECT_EQ(ProbeNode::destroyed(), 3);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

TEST_F(NodeFixture, NodeStaysAliveWhileItsOwnTimerRemovesIt) {
    testsupport::HeadlessEngine engine;
    engine::Scene* scene = engine.start();
    ProbeNode::destroyed() = 0;
    ProbeNode* node = ProbeNode::create();
    scene->addChild(node);
    std::string seenName;
    node->setName("self-removing");
    node->scheduleOnce(
        [node, &seenName](float) {
            node->removeFromParent();
            seenName = node->getName();  // still valid: the scheduler holds the node during the call
        },
        0.5f, "remove");
    // Half a second is just the timer's delay. The name is copied out inside the callback because
    // the node is destroyed by the time it is checked.
    engine.advance(0.5f);
    EXPECT_EQ(seenName, "self-removing");
    EXPECT_EQ(ProbeNode::destroyed(), 1);
}

TEST_F(NodeFixture, NodeStaysAliveWhileItsOwnActionRemovesIt) {
    testsupport::HeadlessEngine engine;
    engine::Scene* scene = engine.start();
    ProbeNode::destroyed() = 0;
    ProbeNode* node = ProbeNode::create();
    scene->addChild(node);
    bool calledAfterRemoval = false;
    // Both steps take no time, so the second would run in this same frame if the sequence went on
    // after the removal.
    node->runAction(engine::Sequence::create(engine::RemoveSelf::create(),
                                             engine::CallFunc::create([&] { calledAfterRemoval = true; })));
    engine.frames(1);
    // The cleanup of the removal stopped the sequence: its next step never runs.
    EXPECT_FALSE(calledAfterRemoval);
    EXPECT_EQ(ProbeNode::destroyed(), 1);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

TEST_F(NodeFixture, ActionsAndTimersWaitUntilTheNodeIsRunning) {
    testsupport::HeadlessEngine engine;
    engine::Scene* scene = engine.start();
    Node* node = Node::create();
    int ticks = 0;
    // An interval of 0 means one call per frame, so ticks counts the frames in which the node was
    // running.
    node->schedule([&](float) { ++ticks; }, 0, "tick");
    node->runAction(engine::MoveBy::create(1, Vec2(60, 0)));
    engine.frames(10);
    EXPECT_EQ(ticks, 0);
    EXPECT_EQ(node->getPosition(), Vec2::ZERO);

    scene->addChild(node);
    engine.frames(1);
    EXPECT_EQ(ticks, 1);
    // 60 points in one second make 1 point per default frame of 1/60 s. The ten frames before the
    // node entered do not count towards it.
    EXPECT_NEAR(node->getPositionX(), 1, 1e-4f);
}

TEST_F(NodeFixture, ScheduledUpdatesCallTheVirtualUpdateByPriority) {
    struct UpdatingNode : Node {
        // There is no null check, so journal has to be set before the first frame that updates the
        // node.
        void update(float dt) override { journal->push_back(getName() + " " + std::to_string(dt)); }
        std::vector<std::string>* journal = nullptr;
    };
    testsupport::HeadlessEngine engine;
    engine::Scene* scene = engine.start();
    std::vector<std::string> journal;
    // Added in an order that differs from the expected one, so neither arrival nor its reverse
    // could give early, normal, late. Lower priorities are called first.
    for (const auto& [name, priority] : {std::pair<const char*, int>{"late", 5}, {"early", -5}, {"normal", 0}}) {
        auto* node = new UpdatingNode();
        node->init();
        node->autorelease();
        node->journal = &journal;
        node->setName(name);
        scene->addChild(node);
        node->scheduleUpdateWithPriority(priority);
    }
    // Steps of 0.5 and 0.25 are exact in binary, so their text form can be compared literally.
    engine.frames(1, 0.5f);
    EXPECT_EQ(journal, (std::vector<std::string>{"early 0.500000", "normal 0.500000", "late 0.500000"}));
    scene->getChildByName("normal")->unscheduleUpdate();
    journal.clear();
    engine.frames(1, 0.25f);
    EXPECT_EQ(journal, (std::vector<std::string>{"early 0.250000", "late 0.250000"}));
}

TEST_F(NodeFixture, WorkStartedOnAPausedRunningNodeWaitsForResume) {
    testsupport::HeadlessEngine engine;
    engine::Scene* scene = engine.start();
    Node* node = Node::create();
    scene->addChild(node);
    // Paused before any work is added: what is tested is that new actions and timers start out
    // paused, not that running ones stop.
    node->pause();
    int ticks = 0;
    node->runAction(engine::MoveBy::create(1, Vec2(60, 0)));
    node->schedule([&](float) { ++ticks; }, 0, "tick");
    engine.frames(3);
    EXPECT_EQ(ticks, 0);
    EXPECT_EQ(node->getPosition(), Vec2::ZERO);
    node->resume();
    engine.frames(1);
    EXPECT_EQ(ticks, 1);
    // The three paused frames are not made up for; the move has advanced by one frame, 60 / 60 =
    // 1.
    EXPECT_NEAR(node->getPositionX(), 1, 1e-4f);
}

TEST_F(NodeFixture, TransformPlacesTheAnchorPointAtThePosition) {
    Node* node = Node::create();
    node->setContentSize({100, 50});
    node->setAnchorPoint({0.5f, 0.5f});
    // The anchor is the point (50, 25) of the content and lands on (200, 100), so the lower-left
    // corner is at (150, 75). The AR variants measure from the anchor instead of that corner.
    node->setPosition(200, 100);
    expectNear(node->convertToWorldSpace(Vec2(50, 25)), Vec2(200, 100));
    expectNear(node->convertToWorldSpace(Vec2(0, 0)), Vec2(150, 75));
    expectNear(node->convertToWorldSpaceAR(Vec2(0, 0)), Vec2(200, 100));

    node->setScale(2);
    // A clockwise quarter turn takes (x, y) to (y, -x), so the doubled corner offset (-100, -50)
    // becomes (-50, 100).
    node->setRotation(90);
    // Lower-left corner: (-50,-25) from the anchor, doubled, turned a quarter clockwise.
    expectNear(node->convertToWorldSpace(Vec2(0, 0)), Vec2(200 - 50, 100 + 100));
    expectNear(node->convertToNodeSpace(Vec2(150, 200)), Vec2(0, 0));
    expectNear(node->convertToNodeSpaceAR(Vec2(200, 100)), Vec2(0, 0));
}

TEST_F(NodeFixture, IgnoringTheAnchorPlacesTheLowerLeftCornerAtThePosition) {
    Node* node = Node::create();
    node->setContentSize({100, 50});
    node->setAnchorPoint({0.5f, 0.5f});
    node->setPosition(10, 20);
    // The anchor of (0.5, 0.5) stays set but no longer shifts the content by (50, 25).
    node->ignoreAnchorPointForPosition(true);
    expectNear(node->convertToWorldSpace(Vec2(0, 0)), Vec2(10, 20));
    EXPECT_EQ(node->getBoundingBox(), engine::Rect(10, 20, 100, 50));
}

TEST_F(NodeFixture, WorldTransformComposesTheParents) {
    Node* parent = Node::create();
    Node* child = Node::create();
    parent->addChild(child);
    parent->setPosition(100, 100);
    parent->setScale(2);
    child->setPosition(10, 5);
    // Innermost first: (1, 1) plus the child's (10, 5) is (11, 6), doubled is (22, 12), plus the
    // parent's (100, 100) is (122, 112).
    expectNear(child->convertToWorldSpace(Vec2(1, 1)), Vec2(122, 112));
    expectNear(child->convertToNodeSpace(Vec2(122, 112)), Vec2(1, 1));
}

TEST_F(NodeFixture, BoundingBoxCoversTheScaledContentInParentSpace) {
    Node* node = Node::create();
    node->setContentSize({40, 20});
    node->setAnchorPoint({0.5f, 0});
    node->setPosition(100, 10);
    node->setScale(0.5f, 2);
    engine::Rect box = node->getBoundingBox();
    // The scaled content is 40 x 0.5 = 20 wide and 20 x 2 = 40 high. Half the width lies left of
    // the anchor, 100 - 10 = 90, and none of the height lies below it.
    EXPECT_FLOAT_EQ(box.origin.x, 90);
    EXPECT_FLOAT_EQ(box.origin.y, 10);
    EXPECT_FLOAT_EQ(box.size.width, 20);
    EXPECT_FLOAT_EQ(box.size.height, 40);
}

TEST_F(NodeFixture, OpacityAndColourCascadeOnlyWhereEnabled) {
    Node* parent = Node::create();
    Node* child = Node::create();
    parent->addChild(child);
    parent->setOpacity(128);
    parent->setColor({255, 0, 128});
    child->setOpacity(128);
    // Cascading is off by default, so the child shows its own values whatever the parent has.
    EXPECT_EQ(child->getDisplayedOpacity(), 128);
    EXPECT_EQ(child->getDisplayedColor(), engine::Color3B::WHITE);

    parent->setCascadeOpacityEnabled(true);
    parent->setCascadeColorEnabled(true);
    // 128 x 128 / 255 is about 64. What changes is the displayed value; the child's own opacity
    // stays 128.
    EXPECT_EQ(child->getDisplayedOpacity(), 64);
    EXPECT_EQ(child->getDisplayedColor(), engine::Color3B(255, 0, 128));
    EXPECT_EQ(child->getOpacity(), 128);

    Node* late = Node::create();
    parent->addChild(late);
    EXPECT_EQ(late->getDisplayedOpacity(), 128);
    // No frame has run, so the pool still holds the node and it can be read after removal. Its
    // displayed opacity returns to its own 255.
    late->removeFromParentAndCleanup(false);
    EXPECT_EQ(late->getDisplayedOpacity(), 255);
}

TEST_F(NodeFixture, UserObjectIsRetainedAndReleasedWithTheNode) {
    ProbeNode::destroyed() = 0;
    Node* holder = Node::create();
    // Keeps the holder through the clearing of the pool, so the probe's survival is down to the
    // holder's reference.
    holder->retain();
    holder->setUserObject(ProbeNode::create());
    engine::AutoreleasePool::getInstance().clear();
    EXPECT_EQ(ProbeNode::destroyed(), 0);
    holder->release();
    EXPECT_EQ(ProbeNode::destroyed(), 1);
}

TEST_F(NodeFixture, GetSceneFindsTheRootScene) {
    testsupport::HeadlessEngine engine;
    engine::Scene* scene = engine.start();
    Node* parent = Node::create();
    Node* child = Node::create();
    parent->addChild(child);
    // The topmost node here is a plain one, so there is no scene to find yet.
    EXPECT_EQ(child->getScene(), nullptr);
    scene->addChild(parent);
    EXPECT_EQ(child->getScene(), scene);
}

// A timer's callback may hold the last reference to a node (its own or another's), whose
// destructor unschedules its own timers while the callback is being dropped.
TEST(NodeTimers, ACallbackHoldingTheLastReferenceToANodeCanBeDropped) {
    struct Case {
        const char* name;
        std::function<void(Node* owner)> drop;
    };
    // Each way of dropping the "hold" timer destroys the lambda and with it the last reference to
    // held. Held's destructor then changes the scheduler again while it is still busy with the
    // first removal.
    const Case cases[] = {
        {"unscheduled", [](Node* owner) { owner->unschedule("hold"); }},
        {"replaced", [](Node* owner) { owner->schedule([](float) {}, 1, "hold"); }},
        {"all unscheduled", [](Node* owner) { owner->unscheduleAllCallbacks(); }},
        {"unscheduled by itself",
         [](Node* owner) { owner->scheduleOnce([owner](float) { owner->unschedule("hold"); }, 0, "drop"); }},
        {"at teardown", [](Node*) { engine::Director::destroyInstance(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Declared outside the engine's block, because nodes destroyed with the engine still write
        // to it.
        std::vector<std::string> journal;
        {
            testsupport::HeadlessEngine engine;
            engine::Scene* scene = engine.start();
            Node* owner = ProbeNode::create(&journal, "owner");
            scene->addChild(owner);
            Node* held = ProbeNode::create(&journal, "held");
            held->schedule([](float) {}, 1, "own");  // gets unscheduled from its destructor
            // The holder inside the lambda becomes the sole owner of held once the frame below has
            // cleared the pool. With an interval of 1 second the timer does not fire in that
            // frame.
            owner->schedule([holder = Holder(held)](float) {}, 1, "hold");
            engine.frames(1);
            // Held was never added to the scene, so it has not entered; no "held destroyed" here
            // proves the timer keeps it alive.
            EXPECT_EQ(journal, std::vector<std::string>{"owner enter"});
            c.drop(owner);
            // The case that unschedules from inside a callback needs a frame for its zero-delay
            // timer to fire.
            engine.frames(2);
            // Searched for rather than compared as a whole, since tearing down the director may
            // also journal what happens to the owner.
            EXPECT_NE(std::find(journal.begin(), journal.end(), "held destroyed"), journal.end());
        }
    }
}

// Outside any scene nothing cleans the node up before the director goes: its timer, holding it,
// is dropped with the scheduler.
TEST(NodeTimers, TheDirectorsTeardownDropsATimerThatHoldsItsOwnNode) {
    std::vector<std::string> journal;
    {
        testsupport::HeadlessEngine engine;
        engine.start();
        Node* orphan = ProbeNode::create(&journal, "orphan");
        orphan->runAction(engine::DelayTime::create(10));
        // The node owns the timer by name and the timer's lambda holds the node, a cycle that
        // keeps both until the scheduler drops the timer.
        orphan->schedule([holder = Holder(orphan)](float) {}, 1, "hold");
        auto* listener =
            engine::EventListenerCustom::create("news", [holder = Holder(orphan)](engine::EventCustom*) {});
        // Registered with a fixed priority and not tied to a node, so this listener holds a second
        // reference until it is dropped itself.
        engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(listener, 1);
        engine.frames(1);
        // Called before the engine object goes out of scope, so that the journal can be checked
        // right after the teardown.
        engine::Director::destroyInstance();
        // The node was in no scene, so there is no enter or exit; a single entry also shows that
        // it was destroyed once, after timer, action and listener had all let go.
        EXPECT_EQ(journal, std::vector<std::string>{"orphan destroyed"});
    }
}
