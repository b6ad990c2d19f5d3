/*
 * Builds the popups' hint texts, button names and balance text from plain values: hint 2 gives
 * "btnHint2", and 30 credits give "$30".
 */
#include "quiz/HelpPopup.h"

#include "kit/Conversions.h"

std::string HelpPopup::hintText(const IconInfo& icon, int hint) {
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

std::string HelpPopup::hintButtonName(int hint) {
    return "btnHint" + kit::intToStr(hint);
}

std::string HelpPopup::popupCreditsText(int credits) {
    return "$" + kit::intToStr(credits);
}
