#pragma once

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
};
