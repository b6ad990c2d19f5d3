#pragma once

#include <string>
#include <vector>

#include "quiz/IconInfo.h"

namespace content {

// Checks of a quiz pack's files as the game reads them. Every problem is one "file:line: text" or "file: text"
// message, so a content author sees where to look; check-pack and the content tests share them.
class PackCheck {
public:
    // Questions of a level, as the levels scene and the play scene count them.
    static constexpr int QUESTIONS_PER_LEVEL = 50;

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
};

}  // namespace content
