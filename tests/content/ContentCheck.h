#pragma once

#include <string>
#include <vector>

namespace contentcheck {

// Checks of the challenge's shipped word files as the game reads them. Every problem is one "file:line: text"
// message, so a content author sees where to look. The quiz packs' checks are content::PackCheck.
class ContentCheck {
public:
    // Levels of the challenge: words per level and letters per word.
    static constexpr int FEWEST_WORDS = 4;
    static constexpr int MOST_WORDS = 6;
    static constexpr int FEWEST_LETTERS = 3;
    static constexpr int MOST_LETTERS = 6;
    // More letters than this crowd the letter wheel.
    static constexpr int MOST_WHEEL_LETTERS = 7;

    // A challenge word folder: every level of group.txt read through the game's readers and laid out as the
    // board lays it out, and every word of words.txt.
    static std::vector<std::string> wordFolder(const std::string& place, const std::string& languageCode,
                                               const std::string& groupBytes, const std::string& wordsBytes);
};

}  // namespace contentcheck
