#pragma once

#include <string>

#include "quiz/IconInfo.h"

// What the hints and the skip of a question cost, and whether a balance pays for them: a button whose price the
// balance cannot pay is disabled.
class CreditPrices {
public:
    static constexpr int HINT_COUNT = 3;
    static constexpr int SKIP_PRICE = 8;

    // 4, 5 and 6 credits for hints 1 to 3; 0 for any other hint.
    static int hintPrice(int hint);
    // False for a hint that does not exist.
    static bool canBuyHint(int hint, int credits);
    static bool canSkip(int credits);
    // The text hint 1 to 3 shows; empty for any other hint.
    static std::string hintText(const IconInfo& icon, int hint);
    // Name of a hint's button in the help popup's menu: "btnHint" + hint.
    static std::string hintButtonName(int hint);
    // The balance as the help and skip popups show it: "$" and the number.
    static std::string popupCreditsText(int credits);
};
