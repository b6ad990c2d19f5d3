/*
 * Checks how hint numbers 1 to 3 map to their text and button name, and how a balance is written
 * in the help popup.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "quiz/HelpPopup.h"

TEST(HelpPopup, EachHintShowsItsOwnTextAndHasItsOwnButton) {
    IconInfo icon;
    icon.hint1 = "It has 5 letters.";
    icon.hint2 = "It starts with P.";
    icon.hint3 = "The city of the Eiffel Tower.";
    struct Case {
        int hint;
        std::string text;
        std::string button;
    };
    const std::vector<Case> cases = {
        {1, icon.hint1, "btnHint1"}, {2, icon.hint2, "btnHint2"}, {3, icon.hint3, "btnHint3"}};
    for (const Case& c : cases) {
        EXPECT_EQ(HelpPopup::hintText(icon, c.hint), c.text);
        EXPECT_EQ(HelpPopup::hintButtonName(c.hint), c.button);
    }
    // 4 is one past the last hint, and the lookup answers it with an empty text.
    EXPECT_EQ(HelpPopup::hintText(icon, 4), "");
}

TEST(HelpPopup, TheBalanceShowsAsADollarSignAndTheNumber) {
    EXPECT_EQ(HelpPopup::popupCreditsText(5), "$5");
    // The minus stays behind the dollar sign.
    EXPECT_EQ(HelpPopup::popupCreditsText(-3), "$-3");
}
