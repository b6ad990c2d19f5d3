#include "quiz/TutorialLetters.h"

#include "quiz/AnswerText.h"

TutorialLetters::TutorialLetters(const std::string& answer) : _characters(AnswerText::characters(answer)) {}

std::optional<std::string> TutorialLetters::keyForLetter(int n) {
    const int size = static_cast<int>(_characters.size());
    if (n < 0 || tutorialSkip + n >= size) return std::nullopt;
    if (_characters[tutorialSkip + n] == " ") {
        ++tutorialSkip;
        // After the last letter of an answer with a space, the next letter would lie past its end.
        if (tutorialSkip + n >= size) return std::nullopt;
    }
    return AnswerText::keyText(_characters[tutorialSkip + n]);
}
