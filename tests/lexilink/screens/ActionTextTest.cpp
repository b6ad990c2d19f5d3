/*
 * Runs ActionText on a label in a headless scene and reads the label's text at set times. The
 * starting number comes from the text the label shows when the action runs; the action itself
 * carries the duration, the target and the number format.
 */
#include <gtest/gtest.h>

#include "HeadlessEngine.h"
#include "engine/label/Label.h"
#include "engine/nodes/Scene.h"
#include "kit/IntrusivePtr.h"
#include "lexilink/screens/ActionText.h"

TEST(ActionText, CountsFromTheShownNumberToTheTarget) {
    testsupport::HeadlessEngine headless;
    engine::Scene* scene = headless.start();
    struct Case {
        const char* start;
        float target;
        bool integer;
        const char* half;
        const char* end;
    };
    // Integers are cut, not rounded: 7 to 0 is 3.5 at half time and shows "3". The other format
    // has two decimals.
    for (const Case& c :
         {Case{"10", 20, true, "15", "20"}, Case{"1.5", 2.5f, false, "2.00", "2.50"}, Case{"7", 0, true, "3", "0"}}) {
        SCOPED_TRACE(c.start);
        engine::Label* label = engine::Label::createWithBMFont("", c.start);
        scene->addChild(label);
        label->runAction(lexiLink::ActionText::create(1, c.target, c.integer));
        headless.advance(0.5f);
        EXPECT_EQ(label->getString(), c.half);
        headless.advance(0.5f);
        EXPECT_EQ(label->getString(), c.end);
    }
}

TEST(ActionText, ReverseCountsBackToWhereItStartedAndCloneKeepsTheTarget) {
    testsupport::HeadlessEngine headless;
    engine::Scene* scene = headless.start();
    engine::Label* label = engine::Label::createWithBMFont("", "4");
    scene->addChild(label);
    kit::IntrusivePtr<lexiLink::ActionText> forward(lexiLink::ActionText::create(1, 8, true));
    label->runAction(forward.get());
    headless.advance(1);
    kit::IntrusivePtr<lexiLink::ActionText> back(forward->reverse());
    // The clone starts from the 8 already shown and stays there, so a lost target would show. The
    // pointer keeps the reversed action alive until it runs.
    label->runAction(forward->clone());
    headless.advance(1);
    EXPECT_EQ(label->getString(), "8");
    label->runAction(back.get());
    headless.advance(1);
    EXPECT_EQ(label->getString(), "4");
}
