/*
 * Holds the hint price table and derives from it what a balance can pay for, along with the texts
 * the popups show; hints are numbered from 1.
 */
#include "quiz/CreditPrices.h"

#include "kit/Conversions.h"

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
    // The range test is needed: an unknown hint costs 0, which a balance of 0 would cover.
    return isHint(hint) && credits >= hintPrice(hint);
}

bool CreditPrices::canSkip(int credits) {
    return credits >= SKIP_PRICE;
}

std::string CreditPrices::hintText(const IconInfo& icon, int hint) {
    switch (hint) {
        case 1:
            return icon.hint1;
        case 2:
            return icon.hint2;
        case 3:
            return icon.hint3;
        default:
            return "";
    }
}

std::string CreditPrices::hintButtonName(int hint) {
    return "btnHint" + kit::intToStr(hint);
}

std::string CreditPrices::popupCreditsText(int credits) {
    return "$" + kit::intToStr(credits);
}
