#pragma once

#include <string>
#include <vector>

#include "quiz/IconInfo.h"

namespace contentcheck {

// Checks of shipped content as the game reads it. Every problem is one "file:line: text" message, so a content
// author sees where to look.
class ContentCheck {
public:
    // Fewest and most questions of a level that the levels scene and the play scene expect.
    static constexpr int QUESTIONS_PER_LEVEL = 50;
    // Levels of the challenge: words per level and letters per word.
    static constexpr int FEWEST_WORDS = 4;
    static constexpr int MOST_WORDS = 6;
    static constexpr int FEWEST_LETTERS = 3;
    static constexpr int MOST_LETTERS = 6;
    // More letters than this crowd the letter wheel.
    static constexpr int MOST_WHEEL_LETTERS = 7;

    // A pack's config.xml: the question count (0 when unreadable) and the problems with its settings.
    static std::vector<std::string> packConfig(const std::string& place, const std::string& xml, int& levelsCount);

    // Every line of a values file read through the game's reader; `questions` receives them in line order.
    static std::vector<std::string> valuesFile(const std::string& place, const std::string& bytes, int levelsCount,
                                               std::vector<IconInfo>& questions);
    // The same pack in another language: pictures and sounds are shared by id, so line i must hold the same id
    // with the same codes.
    static std::vector<std::string> sameQuestions(const std::string& place, const std::vector<IconInfo>& questions,
                                                  const std::vector<IconInfo>& reference);
    // The list of pictures and sounds still to be made must name every question that shows one, with its code.
    static std::vector<std::string> mediaList(const std::string& place, const std::string& bytes,
                                              const std::vector<IconInfo>& questions);

    // A challenge word folder: every level of group.txt read through the game's readers and laid out as the
    // board lays it out, and every word of words.txt.
    static std::vector<std::string> wordFolder(const std::string& place, const std::string& languageCode,
                                               const std::string& groupBytes, const std::string& wordsBytes);
};

}  // namespace contentcheck
