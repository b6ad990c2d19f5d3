// Group and words files of any bytes: a level's indices come out ascending with no excluded word, and its
// words are no more than the distinct indices inside the words file.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "lexilink/ExcludedWords.h"
#include "lexilink/WordFileParser.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 3) return 0;
    static const char* const LANGUAGES[] = {"pt", "es", "fr", "it", "en", ""};
    const std::string language = LANGUAGES[data[0] % 6];
    const int level = data[1] % 16;
    // The third byte splits the rest into the group file and the words file.
    const std::string rest(reinterpret_cast<const char*>(data + 3), size - 3);
    const std::size_t split = rest.size() * data[2] / 255;
    const std::string group = rest.substr(0, split);
    const std::string words = rest.substr(split);

    const auto indices = lexiLink::Words::parseLevel(group, level, language);
    if (!std::is_sorted(indices.begin(), indices.end())) std::abort();
    for (const int index : indices) {
        if (lexiLink::Words::isExcludedWord(language, index)) std::abort();
    }
    const auto found = lexiLink::Words::parseIndexedWords(words, indices);
    const std::set<int> distinct(indices.begin(), indices.end());
    if (found.size() > distinct.size()) std::abort();
    int previous = -1;
    for (const auto& [index, word] : found) {
        if (index <= previous || !distinct.count(index)) std::abort();
        previous = index;
    }
    // Any bytes also serve as an index list.
    std::vector<int> anyIndices;
    for (const char byte : group) anyIndices.push_back(static_cast<signed char>(byte));
    std::sort(anyIndices.begin(), anyIndices.end());
    lexiLink::Words::parseWords(words, anyIndices);
    return 0;
}
