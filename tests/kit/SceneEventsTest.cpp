/*
 * Feeds small pieces of XML to the event table and checks the steps it keeps and the mistakes it
 * logs. Each case calls declare, which parses the text and hands its root element to the table,
 * and then looks the event up by name. The table lives as long as the test, so a second declare in
 * one case meets the events of the first. That is how replacing an event is tested, and the path
 * given with the text decides whether it is logged.
 */
#include <gtest/gtest.h>

#include "LogCapture.h"
#include "kit/Macros.h"
#include "kit/SceneDocument.h"
#include "kit/SceneEvents.h"

using kit::EventStep;

namespace {

class SceneEventsTest : public ::testing::Test {
protected:
    void declare(const std::string& xml, const std::string& path = "screen.xml") {
        // This lets go of the document of an earlier call, while events keeps what it read from
        // it.
        document = kit::SceneDocument::parse(path, xml);
        events.declare(*document, document->root().first_child());
    }

    std::shared_ptr<kit::SceneDocument> document;
    kit::SceneEvents events;
    testsupport::LogCapture log;
};

}  // namespace

TEST_F(SceneEventsTest, ReadsEveryKindOfStepInOrder) {
    // Must be set before declare, because the target is expanded while the step is read: ##popup##
    // is stored as popupRight.
    kit::Macros::set("popup", "popupRight");
    // The x in the delimiter is needed: the action text contains )" and would end a plain raw
    // string there.
    declare(R"x(<events>
  <event name="onRight">
    <action target="logo" value="sequence(moveby(0.3,0,20),fadeout(0.2))"/>
    <sound name="keyPress"/>
    <show target="##popup##"/>
    <hide target="popupWrong" delay="0.9"/>
    <run event="onShowHint" delay="1"/>
  </event>
</events>)x");

    const std::vector<EventStep>* steps = events.find("onRight");
    ASSERT_NE(steps, nullptr);
    ASSERT_EQ(steps->size(), 5u);
    EXPECT_EQ((*steps)[0].kind, EventStep::Kind::ACTION);
    EXPECT_EQ((*steps)[0].target, "logo");
    EXPECT_EQ((*steps)[0].action.name, "sequence");
    // The arguments are the two inner actions, moveby and fadeout, not the numbers inside them.
    EXPECT_EQ((*steps)[0].action.arguments.size(), 2u);
    EXPECT_EQ((*steps)[1].kind, EventStep::Kind::SOUND);
    EXPECT_EQ((*steps)[1].value, "keyPress");
    EXPECT_EQ((*steps)[2].kind, EventStep::Kind::SHOW);
    EXPECT_EQ((*steps)[2].target, "popupRight");
    EXPECT_EQ((*steps)[3].kind, EventStep::Kind::HIDE);
    EXPECT_FLOAT_EQ((*steps)[3].delay, 0.9f);
    EXPECT_EQ((*steps)[4].kind, EventStep::Kind::RUN);
    EXPECT_EQ((*steps)[4].value, "onShowHint");
    EXPECT_EQ((*steps)[4].location, "screen.xml:7");
    EXPECT_TRUE(log.lines.empty());
    EXPECT_EQ(events.find("onWrong"), nullptr);
}

TEST_F(SceneEventsTest, StepsWithMistakesAreLoggedAndLeftOut) {
    struct Case {
        const char* step;
        const char* logged;
    };
    const Case cases[] = {
        {R"(<action target="logo" value="moveby(0.3,0"/>)", "screen.xml:1: <action>: action text \"moveby(0.3,0\""},
        {R"(<action target="logo"/>)", "<action>: needs value"},
        {R"(<sound/>)", "<sound>: needs name"},
        {R"(<run/>)", "<run>: needs event"},
        {R"(<jump target="x"/>)", "<jump>: unknown event step"},
    };
    for (const Case& c : cases) {
        // The log is shared by the rows and has to be emptied, or a message from an earlier row
        // could satisfy a later one.
        log.lines.clear();
        declare(std::string(R"(<events><event name="onEnter"><show target="a"/>)") + c.step + "</event></events>");
        ASSERT_NE(events.find("onEnter"), nullptr);
        // Only the valid show step is left. The rows declare the same event again from the same
        // path, so it is replaced each time and does not grow.
        EXPECT_EQ(events.find("onEnter")->size(), 1u) << c.step;
        EXPECT_TRUE(log.contains(c.logged)) << c.step << " logged " << (log.lines.empty() ? "" : log.lines[0]);
    }
}

TEST_F(SceneEventsTest, ANegativeDelayCountsAsNone) {
    declare(R"(<events><event name="onEnter"><show target="a" delay="-2"/></event></events>)");
    EXPECT_FLOAT_EQ(events.find("onEnter")->front().delay, 0);
    EXPECT_TRUE(log.contains("delay below 0"));
}

TEST_F(SceneEventsTest, EventsWithoutNameOrOfAnotherTagAreSkipped) {
    declare(R"(<events><event><show target="a"/></event><sprite name="onEnter"/></events>)");
    // An event without a name must not end up stored under the empty one.
    EXPECT_EQ(events.find(""), nullptr);
    EXPECT_EQ(events.find("onEnter"), nullptr);
    EXPECT_TRUE(log.contains("an event needs a name"));
    EXPECT_TRUE(log.contains("only <event> elements belong in <events>"));
}

TEST_F(SceneEventsTest, ALaterDeclarationReplacesTheEarlierOneAndSaysSo) {
    declare(R"(<events><event name="onEnter"><show target="a"/></event></events>)");
    declare(R"(<events><event name="onEnter"><hide target="b"/><hide target="c"/></event></events>)", "popup.xml");
    // Two steps and not three: the later declaration replaces the list instead of adding to it.
    // The paths differ, so the log names both places.
    ASSERT_EQ(events.find("onEnter")->size(), 2u);
    EXPECT_EQ(events.find("onEnter")->front().target, "b");
    EXPECT_TRUE(log.contains("popup.xml:1: <event name=\"onEnter\">: event declared again (first at screen.xml:1)"));
}

TEST_F(SceneEventsTest, DeclaringTheSameFileAgainReplacesItsEventsQuietly) {
    const std::string xml = R"x(<events><event name="onEnter"><show target="a"/></event></events>)x";
    declare(xml);
    // The same path again counts as a reload, so the event is replaced without a message.
    declare(xml);
    ASSERT_EQ(events.find("onEnter")->size(), 1u);
    EXPECT_TRUE(log.lines.empty());
}
