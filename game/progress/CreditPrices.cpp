/*
 * Looks hint prices up in a table indexed from 0; an unknown hint costs 0 yet is never buyable,
 * however large the balance.
 */
#include "progress/CreditPrices.h"

namespace {
const int HINT_PRICES[CreditPrices::HINT_COUNT] = {4, 5, 6};

bool isHint(int hint) {
    return hint >= 1 && hint <= CreditPrices::HINT_COUNT;
}
}  // namespace

int CreditPrices::hintPrice(int hint) {
    return isHint(hint) ? HINT_PRICES[hint - 1] : 0;
}

bool CreditPrices::canBuyHint(int hint, int credits) {
    return isHint(hint) && credits >= hintPrice(hint);
}

bool CreditPrices::canSkip(int credits) {
    return credits >= SKIP_PRICE;
}
