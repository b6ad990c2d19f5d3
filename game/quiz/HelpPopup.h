#pragma once

#include <string>

#include "quiz/IconInfo.h"

// What the help and skip popups show of a question's hints and of the balance.
class HelpPopup {
public:
    // The text hint 1 to 3 shows; empty for any other hint.
    static std::string hintText(const IconInfo& icon, int hint);
    // Name of a hint's button in the help popup's menu: "btnHint" + hint.
    static std::string hintButtonName(int hint);
    // The balance as the help and skip popups show it: "$" and the number.
    static std::string popupCreditsText(int credits);
};
