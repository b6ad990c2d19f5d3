#pragma once

#include <string>
#include <vector>

#include "lexilink/LetterRing.h"

namespace lexiLink {

// The hand of the tutorial level: which word it demonstrates, which letter it touches next and how long it waits,
// and which answers the wheel accepts meanwhile. The wheel layer drives its touch handlers from these steps.
class TutorialGuide {
public:
    // Touch id of the simulated finger; its end submits nothing.
    static constexpr int TOUCH_ID = 9999;
    // Seconds before the first step, after each letter and after a traced word or an interruption.
    static constexpr float START_DELAY = 1.5f;
    static constexpr float LETTER_DELAY = 0.7f;
    static constexpr float PAUSE_DELAY = 1.5f;

    enum STEP {
        STEP_STOP,   // the demonstration is over for good
        STEP_WAIT,   // a real finger is down; try again after the delay
        STEP_SKIP,   // the letter is not free on the ring; go on after the delay
        STEP_BEGIN,  // put the finger down on `letter`
        STEP_MOVE,   // move the finger to `letter`
        STEP_END,    // lift the finger
    };

    struct Step {
        STEP kind = STEP_STOP;
        int letter = -1;
        // Where the hand glides next; -1 at the word's last letter.
        int nextLetter = -1;
        float delay = 0;
    };

    explicit TutorialGuide(std::vector<std::u32string> words);

    // The next step of the demonstration. `selection` is the chain on the ring before this step.
    Step step(const LetterRing& ring, const std::vector<int>& selection, bool userActionsBlocked);
    // On the tutorial level only the demonstrated word is submitted.
    bool acceptsAnswer(const std::u32string& answer) const;
    // After an accepted answer: a found word moves the hand on to the next one.
    void onAnswerResult(int result);
    // A real finger pauses the hand while it is down.
    void setUserInterrupted(bool interrupted) { _userInterrupted = interrupted; }

    int getWordIndex() const { return _wordIndex; }
    int getLetterIndex() const { return _letterIndex; }

private:
    // The first ring letter showing the word's letter `index` that `taken` does not hold; -1 when none.
    int findLetter(const LetterRing& ring, const std::u32string& word, int index, const std::vector<int>& taken) const;

    std::vector<std::u32string> _words;
    int _wordIndex = 0;
    int _letterIndex = 0;
    bool _userInterrupted = false;
};

}  // namespace lexiLink
