/*
 * Builds actions from text, runs them on a node in a headless engine and compares the node's final
 * state with a table. The engine's clock is advanced by hand, so no test waits in real time. Two
 * further tests cover an action without an end, which can only be sampled on its way, and faulty
 * texts, which must give a null action and one log line.
 */
#include <gtest/gtest.h>

#include "HeadlessEngine.h"
#include "LogCapture.h"
#include "engine/actions/FiniteTimeAction.h"
#include "engine/nodes/Node.h"
#include "engine/nodes/Scene.h"
#include "kit/ActionFactory.h"

namespace {

// What a node should look like after the action. The test starts it at (10, 10) with opacity 200,
// so a row whose text leaves these alone expects them unchanged.
struct EndState {
    const char* text;
    float duration;
    engine::Vec2 position;
    float scaleX;
    float scaleY;
    float rotation;
    int opacity;
    bool visible;
    bool removed;
    // Names the case in test listings.
    friend void PrintTo(const EndState& c, std::ostream* out) { *out << c.text; }
};

class ActionFactoryEndStates : public ::testing::TestWithParam<EndState> {};

TEST_P(ActionFactoryEndStates, BuildsActionsThatEndWhereTheTextSays) {
    testsupport::HeadlessEngine headless;
    engine::Scene* scene = headless.start();
    engine::Node* node = engine::Node::create();
    node->setPosition(10, 10);
    node->setOpacity(200);
    scene->addChild(node);
    // The scene's reference goes away when removeself runs. This extra one keeps the node readable
    // afterwards, and the release at the end balances it.
    node->retain();

    engine::Action* action = kit::ActionFactory::createFromText(GetParam().text);
    ASSERT_NE(action, nullptr);
    // The factory returns the base type, while the duration belongs to FiniteTimeAction. The cast
    // also proves that the text gave an action with an end.
    auto* timed = dynamic_cast<engine::FiniteTimeAction*>(action);
    ASSERT_NE(timed, nullptr);
    EXPECT_FLOAT_EQ(timed->getDuration(), GetParam().duration);
    node->runAction(action);
    // Runs slightly past the end, so the last step is reached whatever the frame length, and an
    // action of duration 0 still gets time to run.
    headless.advance(GetParam().duration + 0.1f);

    EXPECT_NEAR(node->getPositionX(), GetParam().position.x, 1e-3);
    EXPECT_NEAR(node->getPositionY(), GetParam().position.y, 1e-3);
    EXPECT_NEAR(node->getScaleX(), GetParam().scaleX, 1e-3);
    EXPECT_NEAR(node->getScaleY(), GetParam().scaleY, 1e-3);
    EXPECT_NEAR(node->getRotation(), GetParam().rotation, 1e-3);
    EXPECT_EQ(node->getOpacity(), GetParam().opacity);
    EXPECT_EQ(node->isVisible(), GetParam().visible);
    EXPECT_EQ(node->getParent() == nullptr, GetParam().removed);
    node->release();
}

INSTANTIATE_TEST_SUITE_P(
    Texts, ActionFactoryEndStates,
    ::testing::Values(
        EndState{"moveto(0.5,100,50)", 0.5f, {100, 50}, 1, 1, 0, 200, true, false},
        EndState{"sequence(moveby(0.3,0,20),fadeout(0.2))", 0.5f, {10, 30}, 1, 1, 0, 0, true, false},
        EndState{"spawn(scaleto(0.2,2,3),rotateby(0.4,90))", 0.4f, {10, 10}, 2, 3, 90, 200, true, false},
        EndState{"sequence(scaleto(0.1,2),scaleby(0.1,1.5))", 0.2f, {10, 10}, 3, 3, 0, 200, true, false},
        EndState{"sequence(rotateto(0.1,45),fadeto(0.1,60),fadein(0.1))", 0.3f, {10, 10}, 1, 1, 45, 255, true, false},
        EndState{"easein(2,moveby(1,-10,0))", 1, {0, 10}, 1, 1, 0, 200, true, false},
        EndState{"easebackout(moveby(1,0,-10))", 1, {10, 0}, 1, 1, 0, 200, true, false},
        EndState{"repeat(3,moveby(0.1,5,0))", 0.3f, {25, 10}, 1, 1, 0, 200, true, false},
        EndState{"sequence(hide,delay(0.2))", 0.2f, {10, 10}, 1, 1, 0, 200, false, false},
        EndState{"sequence(hide,show)", 0, {10, 10}, 1, 1, 0, 200, true, false},
        EndState{"sequence(delay(0.1),removeself)", 0.1f, {10, 10}, 1, 1, 0, 200, true, true}));

}  // namespace

TEST(ActionFactory, RepeatForeverKeepsGoing) {
    testsupport::HeadlessEngine headless;
    engine::Scene* scene = headless.start();
    engine::Node* node = engine::Node::create();
    scene->addChild(node);
    node->runAction(kit::ActionFactory::createFromText("repeatforever(sequence(moveby(0.5,10,0),moveby(0.5,-10,0)))"));
    // One round lasts 1 second and ends where it began. After 10.25 seconds the node is halfway
    // through the outward move of the eleventh round, at 10 * 0.25 / 0.5 = 5. The tolerance of 0.2
    // allows 0.01 seconds of drift from frame steps.
    headless.advance(10.25f);
    EXPECT_NEAR(node->getPositionX(), 5, 0.2);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
}

TEST(ActionFactory, AFaultyTextGivesNoActionAndLogsTheTextWithTheMistake) {
    testsupport::LogCapture log;
    struct Case {
        const char* text;
        const char* logged;
    };
    // The first text fails in its syntax, at position 12, which is its end counted from 0. The
    // other two are well formed and fail on an unknown name and on an argument of the wrong kind.
    const Case cases[] = {
        {"moveby(0.3,0", "action text \"moveby(0.3,0\": expected ',' or ')' in moveby at position 12"},
        {"wobble(1)", "action text \"wobble(1)\": unknown action 'wobble'"},
        {"easein(2,hide)", "action text \"easein(2,hide)\": easein needs an action that takes time, not hide"},
    };
    for (const Case& c : cases) {
        // Leaves just the lines of the current text, so the comparison below also proves that
        // exactly one was logged.
        log.lines.clear();
        EXPECT_EQ(kit::ActionFactory::createFromText(c.text), nullptr) << c.text;
        EXPECT_EQ(log.lines, (std::vector<std::string>{c.logged}));
    }
}
