#pragma once

#include <string>
#include <utility>
#include <vector>

namespace lexiLink {
namespace Words {

// Word indices of level `levelNumber` from the bytes of a group file: that line, or the last one when the file
// is shorter; excluded words of the language dropped; ascending, repeats kept.
std::vector<int> parseLevel(const std::string& groupFile, int levelNumber, const std::string& languageCode);

// Shown words (UTF-8) of the lines `indices` of a words file, in ascending line order. Each line yields its word
// once, however often it is listed; indices outside the file yield nothing. `indices` must be ascending.
std::vector<std::string> parseWords(const std::string& wordsFile, const std::vector<int>& indices);
// The same words, each with its line number.
std::vector<std::pair<int, std::string>> parseIndexedWords(const std::string& wordsFile,
                                                           const std::vector<int>& indices);

// The shown letters (UTF-8) of one stored, scrambled line of a words file.
std::string decodeWordLine(const std::string& storedLine);

}  // namespace Words
}  // namespace lexiLink
