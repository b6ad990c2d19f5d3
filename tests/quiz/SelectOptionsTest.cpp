/*
 * Checks how the options of a multiple-choice question are spread over its slots, and what the
 * slots then show and accept. Options are known by number: 1 is the answer, 2 to 4 are the wrong
 * options and 5 is the fifth option. Scripted draws take the place of chance, so an arrangement
 * can be worked out by hand: a draw picks a place in the pool of numbers left, that number goes to
 * the next slot and the pool closes up. The name of the right option, the slot texts and the
 * verdict on a pressed name all follow from that arrangement.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "ScriptedDraw.h"
#include "quiz/SelectOptions.h"

namespace {
// The five texts differ, so a slot's text tells which option landed there.
IconInfo question(const std::string& answerType) {
    IconInfo icon;
    icon.answerType = answerType;
    icon.answer = "Mercury";
    icon.wrongOption1 = "Venus";
    icon.wrongOption2 = "Mars";
    icon.wrongOption3 = "Earth";
    icon.fifthOption = "Jupiter";
    return icon;
}

// Every sequence of draws the arrangement can ask for: 0 to 3, then 0 to 2, then 0 to 1.
std::vector<std::vector<int>> everyDrawSequence() {
    // Gives 4 x 3 x 2 = 24 sequences, one for each order of four options.
    std::vector<std::vector<int>> sequences;
    for (int a = 0; a <= 3; ++a) {
        for (int b = 0; b <= 2; ++b) {
            for (int c = 0; c <= 1; ++c) sequences.push_back({a, b, c});
        }
    }
    return sequences;
}
}  // namespace

TEST(SelectOptions, DrawsEachSlotFromTheFirstPlacesOfThePool) {
    struct Case {
        const char* name;
        std::vector<int> draws;
        std::array<int, 4> values;
        const char* correct;
    };
    // Draws 2, 0, 1 take 3 from 1 2 3 4, then 1 from 1 2 4, then 4 from 2 4, which leaves 2 for
    // the last slot. Draws 9, -1, 5 are pulled to 3, 0 and 1, the nearest ends of their ranges,
    // and give 4, 1, 3, 2.
    const std::vector<Case> cases = {
        {"first place every time", {0, 0, 0}, {1, 2, 3, 4}, "answerOption1"},
        {"last place every time", {3, 2, 1}, {4, 3, 2, 1}, "answerOption4"},
        {"mixed", {2, 0, 1}, {3, 1, 4, 2}, "answerOption2"},
        {"draws outside the range stay inside it", {9, -1, 5}, {4, 1, 3, 2}, "answerOption2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Shared with the draw, so the recorded ranges can still be read once the options are
        // built.
        auto asked = std::make_shared<testsupport::DrawRanges>();
        const SelectOptions options(question("Q_SELECT_4"), 4, testsupport::scriptedDraw(c.draws, asked));
        for (int slot = 1; slot <= 4; ++slot) EXPECT_EQ(options.valueInSlot(slot), c.values[slot - 1]) << slot;
        EXPECT_EQ(options.getCorrectOptionName(), c.correct);
        // Three draws are enough, since the fourth slot takes the number that is left. The range
        // shrinks by one each time, as the pool does.
        EXPECT_EQ(*asked, (testsupport::DrawRanges{{0, 3}, {0, 2}, {0, 1}}));
    }
}

TEST(SelectOptions, EveryArrangementOfTheFourOptionsIsDrawnOnceAndTheRightOneSitsInEachSlotAlike) {
    std::set<std::array<int, 4>> arrangements;
    std::map<std::string, int> rightSlots;
    for (const std::vector<int>& draws : everyDrawSequence()) {
        const std::array<int, 4> slots = SelectOptions::arrangeFirstSlots(testsupport::scriptedDraw(draws));
        std::array<int, 4> sorted = slots;
        std::sort(sorted.begin(), sorted.end());
        EXPECT_EQ(sorted, (std::array<int, 4>{1, 2, 3, 4})) << "the fifth option never leaves its slot";
        arrangements.insert(slots);
        // A new scripted draw is needed here: one that has run through its values answers the low
        // end from then on.
        ++rightSlots[SelectOptions(question("Q_SELECT_5"), 5, testsupport::scriptedDraw(draws)).getCorrectOptionName()];
    }
    // 24 sequences giving 24 different orders means that none repeats. The answer then stands in
    // each of the four slots 24 / 4 = 6 times, so even draws favour no slot.
    EXPECT_EQ(arrangements.size(), 24u);
    EXPECT_EQ(rightSlots, (std::map<std::string, int>{
                              {"answerOption1", 6}, {"answerOption2", 6}, {"answerOption3", 6}, {"answerOption4", 6}}));
}

TEST(SelectOptions, SlotsShowTheFieldsOfTheirValues) {
    struct Case {
        const char* name;
        int count;
        std::vector<std::string> texts;
        bool fifthSlot;
        const char* layoutEvent;
    };
    // Draws 2, 0, 1 put the values 3, 1, 4, 2 into slots 1 to 4.
    const std::vector<Case> cases = {
        {"four options", 4, {"Mars", "Mercury", "Earth", "Venus", ""}, false, "onSetAsFourOptions"},
        {"five options", 5, {"Mars", "Mercury", "Earth", "Venus", "Jupiter"}, true, "onSetAsFiveOptions"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The question type stays Q_SELECT_5 in both cases, which shows that the count passed in
        // decides whether there is a fifth slot.
        const SelectOptions options(question("Q_SELECT_5"), c.count, testsupport::scriptedDraw({2, 0, 1}));
        for (int slot = 1; slot <= 5; ++slot) EXPECT_EQ(options.textInSlot(slot), c.texts[slot - 1]) << slot;
        EXPECT_EQ(options.hasFifthSlot(), c.fifthSlot);
        // Compares the characters; EXPECT_EQ on two C strings would compare their addresses.
        EXPECT_STREQ(options.layoutEvent(), c.layoutEvent);
        // Without a fifth slot its value is 0, which is no option's number.
        EXPECT_EQ(options.valueInSlot(5), c.fifthSlot ? 5 : 0);
        EXPECT_EQ(options.textInSlot(0), "");
        EXPECT_EQ(options.textInSlot(6), "");
    }
}

TEST(SelectOptions, NoneOfTheAboveShowsItsLanguageKeyWhereverItStands) {
    struct Case {
        const char* name;
        std::string IconInfo::*field;
        int slot;
    };
    // Draws 0, 0, 0 keep the values in slot order.
    const std::vector<Case> cases = {
        {"as the answer", &IconInfo::answer, 1},
        {"as a wrong option", &IconInfo::wrongOption2, 3},
        {"as the fifth option", &IconInfo::fifthOption, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        IconInfo icon = question("Q_SELECT_5");
        // The member access binds tighter than `.*`, so this sets the icon's field that c.field
        // points to.
        icon.*c.field = "NONE_OF_THE_ABOVE";
        const SelectOptions options(icon, 5, testsupport::scriptedDraw({0, 0, 0}));
        EXPECT_EQ(options.textInSlot(c.slot), "#NONE_OF_THE_ABOVE#");
        // A slot beside the marked one must keep its own text: slot 2 is looked at when the marker
        // is in slot 1, otherwise slot 1.
        EXPECT_EQ(options.textInSlot(c.slot == 1 ? 2 : 1), c.slot == 1 ? "Venus" : "Mercury");
    }
    // Only the exact marker is turned into a language key; the words in plain text, or a key
    // already between # signs, pass unchanged.
    EXPECT_EQ(SelectOptions::displayText("None of the above"), "None of the above");
    EXPECT_EQ(SelectOptions::displayText("#NONE_OF_THE_ABOVE#"), "#NONE_OF_THE_ABOVE#");
}

TEST(SelectOptions, OnlyTheSlotOfTheAnswerIsRight) {
    IconInfo icon = question("Q_SELECT_5");
    icon.answer = "NONE_OF_THE_ABOVE";
    // Draws 1, 0, 0 give the order 2, 1, 3, 4, so the answer stands in slot 2. Its text is the
    // marker, yet it is still judged by its slot.
    const SelectOptions options(icon, 5, testsupport::scriptedDraw({1, 0, 0}));
    ASSERT_EQ(options.getCorrectOptionName(), "answerOption2");
    struct Case {
        std::string name;
        bool right;
    };
    const std::vector<Case> cases = {{"answerOption1", false}, {"answerOption2", true},  {"answerOption3", false},
                                     {"answerOption4", false}, {"answerOption5", false}, {"", false},
                                     {"option2", false}};
    // The empty name and "option2", which has the form of a slot name, count as wrong too.
    for (const Case& c : cases) EXPECT_EQ(options.isRight(c.name), c.right) << c.name;
}

TEST(SelectOptions, SlotsAndCallbacksAreNamedByTheirNumber) {
    EXPECT_EQ(SelectOptions::optionName(3), "answerOption3");
    EXPECT_EQ(SelectOptions::slotName(5), "option5");
}

TEST(SelectOptions, WithoutADrawTheOptionsKeepTheirOrder) {
    // An empty draw must not be called; the options then stay in the order 1, 2, 3, 4.
    const SelectOptions options(question("Q_SELECT_4"), 4, RandomDraw());
    for (int slot = 1; slot <= 4; ++slot) EXPECT_EQ(options.valueInSlot(slot), slot);
    EXPECT_EQ(options.getCorrectOptionName(), "answerOption1");
}
