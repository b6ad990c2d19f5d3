#pragma once

#include <string>
#include <vector>

namespace lexiLink {
namespace Words {

// What is wrong with a level of the word files, as the game would read it: the play screen logs it and the
// content check reports it at its line.
struct LevelProblem {
    enum FILE { GROUP_FILE, WORDS_FILE };
    FILE file = GROUP_FILE;
    // Counted from 0.
    int line = 0;
    std::string message;
};

// Problems of level `level` read from the bytes of a group and a (scrambled) words file: a level past the last
// line, a piece that is no index, an index the words file lacks, a word longer than the board can show (left out
// of the level), no words at all, and stored bytes that show as no letter. Excluded and left-out words are not
// counted as words.
std::vector<LevelProblem> checkLevel(const std::string& groupFile, const std::string& wordsFile, int level,
                                     const std::string& languageCode);

// True when a shown letter (a code point of a shown word) is one the board and the wheel can show.
bool isShownLetter(char32_t letter);

}  // namespace Words
}  // namespace lexiLink
