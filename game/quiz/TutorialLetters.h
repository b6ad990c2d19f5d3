#pragma once

#include <optional>
#include <string>
#include <vector>

// Which key the first-run hand points at next: the answer's letters in order, stepping over the spaces between
// words.
class TutorialLetters {
public:
    explicit TutorialLetters(const std::string& answer);

    // The key text for the answer's letter number n (from 0, spaces not counted); nothing once the letters are
    // used up, and the hand then stays where it is.
    std::optional<std::string> keyForLetter(int n);

    // Spaces stepped over so far.
    int tutorialSkip = 0;

private:
    std::vector<std::string> _characters;
};
