#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "lexilink/LetterRing.h"

// A drag over the wheel as the letters layer keeps it: each letter once, in the order the finger meets them.
namespace wheeltest {

// Adds the letter unless it is chained already, as the wheel skips a chained letter; false when it was.
inline bool chainLetter(std::vector<int>& chain, int letter) {
    if (std::find(chain.begin(), chain.end(), letter) != chain.end()) return false;
    chain.push_back(letter);
    return true;
}

// The chained letters as the answer label shows them (UTF-8).
inline std::string chainedText(const lexiLink::LetterRing& ring, const std::vector<int>& chain) {
    std::string text;
    for (int letter : chain) text += ring.shownLetter(letter);
    return text;
}

}  // namespace wheeltest
