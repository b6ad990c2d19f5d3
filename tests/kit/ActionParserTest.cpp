/*
 * Checks the step that turns action text into a tree of calls. A parse result holds either a call
 * or an error, and the tests look at the call first. Accepted texts are compared after being
 * written back in one fixed form; for rejected ones a part of the message is enough. Only syntax
 * is at stake here: whether a name exists or its arguments make sense is decided later, on the
 * finished tree.
 */
#include <gtest/gtest.h>

#include "kit/ActionParser.h"

using kit::ActionCall;
using kit::ActionParser;

namespace {

// Writes a call back in a canonical form, so a table can state what was understood.
std::string canonical(const ActionCall& call) {
    // Parentheses are written even for a call without arguments, so "hide" and "hide()" come out
    // alike.
    std::string text = call.name + "(";
    for (size_t i = 0; i < call.arguments.size(); ++i) {
        if (i) text += ",";
        const ActionCall::Argument& argument = call.arguments[i];
        // An argument is either a number or a nested call, and the flag tells which. The call may
        // be read only when the flag is false.
        if (argument.isNumber) {
            char buffer[32];
            // The %g format drops needless zeros, the plus sign and short exponents: ".5" becomes
            // 0.5, "+2" becomes 2 and "1e-1" becomes 0.1.
            std::snprintf(buffer, sizeof buffer, "%g", argument.number);
            text += buffer;
        } else {
            // Nested calls are written by recursion, so the output has the same depth as the tree.
            text += canonical(argument.call.front());
        }
    }
    return text + ")";
}

struct Accepted {
    const char* text;
    const char* understood;
    // Names the case in test listings.
    friend void PrintTo(const Accepted& c, std::ostream* out) { *out << c.text; }
};

class ActionParserAccepts : public ::testing::TestWithParam<Accepted> {};

TEST_P(ActionParserAccepts, ReadsTheCallTree) {
    ActionParser::Result result = ActionParser::parse(GetParam().text);
    // Stops here on failure, since the next line dereferences the call, and prints the parser's
    // own message.
    ASSERT_TRUE(result.call) << result.error;
    EXPECT_EQ(canonical(*result.call), GetParam().understood);
}

// The spaced row shows what the parser evens out: blanks around names, numbers and brackets
// vanish, and capitals in names become small letters. Underscores are kept as part of a name.
INSTANTIATE_TEST_SUITE_P(
    Texts, ActionParserAccepts,
    ::testing::Values(Accepted{"sequence(moveby(0.3,0,20),fadeout(0.2))", "sequence(moveby(0.3,0,20),fadeout(0.2))"},
                      Accepted{" Sequence ( MoveBy( 0.3 , -1.5, +2 ) , removeself ) ",
                               "sequence(moveby(0.3,-1.5,2),removeself())"},
                      Accepted{"removeself", "removeself()"}, Accepted{"hide()", "hide()"},
                      Accepted{"fadeto(.5,60)", "fadeto(0.5,60)"}, Accepted{"delay(1e-1)", "delay(0.1)"},
                      Accepted{"repeatforever(sequence(easein(2,moveto(0.6,190,170)),delay(0.4)))",
                               "repeatforever(sequence(easein(2,moveto(0.6,190,170)),delay(0.4)))"},
                      Accepted{"ease_in(2, fadein(1))", "ease_in(2,fadein(1))"}));

// A text that must fail, with a piece of the message it has to cause. The listing puts the text in
// quotes so that empty and blank ones can be told apart.
struct Rejected {
    const char* text;
    const char* errorPart;
    // Names the case in test listings.
    friend void PrintTo(const Rejected& c, std::ostream* out) { *out << '"' << c.text << '"'; }
};

class ActionParserRejects : public ::testing::TestWithParam<Rejected> {};

TEST_P(ActionParserRejects, GivesNoCallAndSaysWhatIsWrong) {
    ActionParser::Result result = ActionParser::parse(GetParam().text);
    EXPECT_FALSE(result.call);
    EXPECT_NE(result.error.find(GetParam().errorPart), std::string::npos) << result.error;
}

// Positions count from 0 and include blanks: "fadein(1)" fills 0 to 8, the blank is 9, so the
// stray 'f' is at 10. The "-inf" row matters because the C library's number functions would read
// it as infinity.
INSTANTIATE_TEST_SUITE_P(Texts, ActionParserRejects,
                         ::testing::Values(Rejected{"", "missing action"}, Rejected{"   ", "missing action"},
                                           Rejected{"moveby(0.3,0,20", "expected ',' or ')' in moveby"},
                                           Rejected{"moveby(0.3;0)", "expected ',' or ')'"},
                                           Rejected{"fadein(1) fadeout(1)", "unexpected 'f' at position 10"},
                                           Rejected{"delay(-)", "expected a number"},
                                           Rejected{"delay(-inf)", "expected a number"},
                                           Rejected{"sequence(,fadein(1))", "expected an action name"},
                                           Rejected{"(1)", "expected an action name at position 0"},
                                           Rejected{"fadein(1))", "unexpected ')'"}));

}  // namespace

TEST(ActionParser, RefusesNestingDeeperThanAnyAnimationNeeds) {
    std::string text;
    for (int i = 0; i < 100; ++i) text += "repeatforever(";
    text += "fadein(1)";
    // Closes every bracket opened above, so the text is well formed and its depth is the one
    // reason left to refuse it.
    text += std::string(100, ')');
    ActionParser::Result result = ActionParser::parse(text);
    EXPECT_FALSE(result.call);
    EXPECT_NE(result.error.find("nested too deeply"), std::string::npos);
}
