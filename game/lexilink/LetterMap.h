#pragma once

#include <string>
#include <utility>

namespace lexiLink {
namespace Words {

// The letter at `index` as (folded ASCII capital, shown uppercase letter in UTF-8). Only the low 8 bits of the
// letter count, so a Latin-1 byte, sign-extended or not, and the code point of the same letter agree.
// An index outside the word gives two empty strings.
std::pair<std::string, std::string> getLetterMapOnIndex(const std::u32string& word, int index);

}  // namespace Words
}  // namespace lexiLink
