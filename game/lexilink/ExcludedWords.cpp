/*
 * Answers whether a word index is barred in a language by searching that language's fixed table.
 * The language code selects the table, and a code without one bars nothing.
 */
#include "lexilink/ExcludedWords.h"

#include <algorithm>

namespace lexiLink {
namespace Words {

// Keep the array size equal to the number of entries: std::array fills missing ones with trailing
// zeros, which would break the ascending order.
const std::array<int, 57> excludedWordsPt = {
    2882, 3704, 3752, 3832, 3887, 3904, 3981, 3984, 4001, 4117, 4152, 4191, 4235, 4239, 4276, 4278, 4285, 4360, 4369,
    4435, 4446, 4481, 4491, 4492, 4493, 4506, 4507, 4552, 4569, 4599, 4611, 4618, 4665, 4676, 4697, 4716, 4789, 4831,
    4839, 4844, 4852, 4873, 4895, 4925, 4926, 4927, 4928, 4932, 4933, 4936, 4991, 5026, 5027, 5038, 5054, 5073, 5108,
};

const std::array<int, 19> excludedWordsEs = {
    1039, 1304, 1393, 1568, 1725, 1962, 2052, 2140, 3607, 3940, 5224, 5315, 5448, 5496, 5904, 6249, 6514, 6820, 7067,
};

const std::array<int, 12> excludedWordsFr = {
    171, 254, 1444, 1516, 1995, 2783, 2784, 2866, 2885, 2913, 2961, 4748,
};

namespace {
template <std::size_t N>
bool contains(const std::array<int, N>& sorted, int index) {
    // Binary search relies on ascending order; an entry out of place could be missed without any
    // error.
    return std::binary_search(sorted.begin(), sorted.end(), index);
}
}  // namespace

bool isExcludedWord(const std::string& languageCode, int index) {
    if (languageCode == "pt") return contains(excludedWordsPt, index);
    if (languageCode == "es") return contains(excludedWordsEs, index);
    if (languageCode == "fr") return contains(excludedWordsFr, index);
    return false;
}

}  // namespace Words
}  // namespace lexiLink
