#pragma once

#include <string>
#include <utility>
#include <vector>

namespace lexiLink {
namespace Words {

// Word indices of level `levelNumber` from the bytes of a group file: that line, or the last one when the file
// is shorter; excluded words of the language dropped; ascending, repeats kept.
std::vector<int> parseLevel(const std::string& groupFile, int levelNumber, const std::string& languageCode);

// The most letters a word of a level may have. The board shrinks to fit its longest side, and the magnifier doubles
// it under the finger: a word of 20 letters still shows its letters, magnified, as large as a board of 10 cells shows
// them unmagnified (the largest board without the magnifier); a longer one shows them smaller still.
constexpr int LONGEST_WORD = 20;

// Shown words (UTF-8) of the lines `indices` of a words file, in ascending line order. Each line yields its word
// once, however often it is listed; indices outside the file, and words longer than LONGEST_WORD, yield nothing.
// `indices` must be ascending.
std::vector<std::string> parseWords(const std::string& wordsFile, const std::vector<int>& indices);
// The same words, each with its line number.
std::vector<std::pair<int, std::string>> parseIndexedWords(const std::string& wordsFile,
                                                           const std::vector<int>& indices);

// The shown letters (UTF-8) of one stored, scrambled line of a words file.
std::string decodeWordLine(const std::string& storedLine);
// How many letters the board shows for a decoded line: its code points (raw bytes the letter map leaves drop out).
int shownLetterCount(const std::string& shown);

}  // namespace Words
}  // namespace lexiLink
