/*
 * Checks the rules that a well-formed action call must meet: a known name, the right number and
 * kind of arguments, and values within range. Each text is parsed first, because the check works
 * on the call tree and not on text. The check answers with a message, which is empty when it has
 * no objection.
 */
#include <gtest/gtest.h>

#include "kit/ActionParser.h"
#include "kit/ActionVocabulary.h"

namespace {

struct Case {
    const char* text;
    const char* errorPart;  // "" = accepted
    // Names the case in test listings.
    friend void PrintTo(const Case& c, std::ostream* out) { *out << c.text; }
};

class ActionVocabularyCheck : public ::testing::TestWithParam<Case> {};

TEST_P(ActionVocabularyCheck, AcceptsTheDocumentedCallsAndNamesEveryMistake) {
    kit::ActionParser::Result parsed = kit::ActionParser::parse(GetParam().text);
    // The rows must all be correct in syntax. A failure here points to the parser or the row, not
    // to the vocabulary.
    ASSERT_TRUE(parsed.call) << parsed.error;
    std::string error = kit::ActionVocabulary::check(*parsed.call);
    // Needs its own branch: searching for an empty string succeeds in any text, so the search
    // below would pass even when an error came back.
    if (std::string(GetParam().errorPart).empty()) {
        EXPECT_EQ(error, "") << GetParam().text;
    } else {
        EXPECT_NE(error.find(GetParam().errorPart), std::string::npos) << GetParam().text << " -> " << error;
    }
}

// Limits are tested on both sides: 100000 repeats pass and 100001 fail, and 1e10 must be refused
// although it does not fit a 32-bit integer. A duration of 0 is allowed, a negative one is not.
// Easing and repeatforever need an inner action that takes time, so show and removeself are
// refused there, while repeat accepts show. An endless action may not sit in a sequence, even in
// last place. The spawn(jump) row proves that the check goes down into nested calls.
INSTANTIATE_TEST_SUITE_P(
    Calls, ActionVocabularyCheck,
    ::testing::Values(
        Case{"sequence(delay(0.5),spawn(moveby(0.3,0,20),fadeout(0.3)),removeself)", ""},
        Case{"repeatforever(sequence(easein(2,moveto(0.6,190,170)),easein(2,moveto(0.6,210,150))))", ""},
        Case{"scaleto(0.2,1.2)", ""}, Case{"scaleby(0.2,2,0.5)", ""}, Case{"rotateby(1,-90)", ""},
        Case{"fadeto(0.2,60)", ""}, Case{"tintto(1,255,0,0)", ""}, Case{"easebackout(scaleto(0.3,1))", ""},
        Case{"easeinout(3,fadein(1))", ""}, Case{"repeat(3,sequence(show,delay(0.1),hide,delay(0.1)))", ""},
        Case{"moveby(1,-5,-10)", ""}, Case{"rotateto(0,-30)", ""}, Case{"jump(1,2)", "unknown action 'jump'"},
        Case{"moveby(0.3,0)", "moveby takes 3 numbers"}, Case{"sequence()", "sequence takes at least 1 action"},
        Case{"fadein(fadeout(1))", "fadein takes 1 number"},
        Case{"easein(fadein(1),2)", "easein takes 1 number then 1 action"},
        Case{"scaleto(1)", "scaleto takes 2 to 3 numbers"}, Case{"delay(-1)", "cannot last less than 0 seconds"},
        Case{"easein(0,fadein(1))", "needs a rate above 0"}, Case{"repeat(1.5,fadein(1))", "whole number of times"},
        Case{"repeat(0,fadein(1))", "whole number of times"}, Case{"repeat(100000,show)", ""},
        Case{"repeat(100001,show)", "whole number of times from 1 to 100000"},
        Case{"repeat(2000000000,delay(0))", "whole number of times from 1 to 100000"},
        Case{"repeat(1e10,fadein(1))", "whole number of times from 1 to 100000"},
        Case{"sequence(fadein(1),repeatforever(fadeout(1)))", "repeatforever never ends"},
        Case{"easein(2,show)", "needs an action that takes time, not show"},
        Case{"repeatforever(removeself)", "needs an action that takes time"},
        Case{"sequence(fadein(1),spawn(jump))", "unknown action 'jump'"}, Case{"removeself(1)", "no arguments"}));

}  // namespace
