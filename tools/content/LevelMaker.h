#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

namespace content {

// Makes challenge levels from a plain word list: a longer word gives the wheel its letters, and shorter words
// spelled from those letters join it while the game's own crossword layout still crosses every word on a small
// board. Deterministic: the same list gives the same levels.
class LevelMaker {
public:
    struct Options {
        int shortestWord = 3;
        // The level's longest word gives the wheel its letters, so it also bounds the wheel.
        int longestWord = 6;
        int fewestLetters = 5;
        int mostLetters = 7;
        int fewestWords = 4;
        int mostWords = 5;
        // Columns or rows; beyond 8 the board draws below two thirds of its size.
        int largestBoard = 8;
    };

    struct Result {
        std::vector<std::vector<std::u32string>> levels;
        // Why candidate levels were left out, with how many.
        std::map<std::string, int> refused;
        // Words of the list the game cannot show, or of a length no level uses.
        int wordsSkipped = 0;
    };

    // Words of a level in shown capitals, in the order they are laid out. `takenWheels` holds the sorted letters of
    // the wheels already in use, so no two levels have the same letters.
    static Result make(const std::string& wordList, std::set<std::u32string> takenWheels, int count,
                       const Options& options);

    // Why the words would not make a good level in the game ("" when they do): every word placed, crossing an
    // earlier word, spellable on the wheel, and the wheel and the board within the options.
    static std::string judge(const std::vector<std::u32string>& words, const Options& options);
    // The wheel's letters of the words, sorted: what makes two levels alike.
    static std::u32string wheelKey(const std::vector<std::u32string>& words);
};

}  // namespace content
