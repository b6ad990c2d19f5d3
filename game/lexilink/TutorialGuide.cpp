#include "lexilink/TutorialGuide.h"

#include <algorithm>
#include <utility>

#include "lexilink/BoardAnswers.h"
#include "lexilink/LetterMap.h"

namespace lexiLink {

TutorialGuide::TutorialGuide(std::vector<std::u32string> words) : _words(std::move(words)) {}

int TutorialGuide::findLetter(const LetterRing& ring, const std::u32string& word, int index,
                              const std::vector<int>& taken) const {
    const std::string shown = Words::getLetterMapOnIndex(word, index).second;
    for (int letter = 0; letter < ring.size(); ++letter) {
        if (ring.shownLetter(letter) == shown && std::find(taken.begin(), taken.end(), letter) == taken.end()) {
            return letter;
        }
    }
    return -1;
}

TutorialGuide::Step TutorialGuide::step(const LetterRing& ring, const std::vector<int>& selection,
                                        bool userActionsBlocked) {
    if (userActionsBlocked || _wordIndex >= static_cast<int>(_words.size())) return {};
    if (_userInterrupted) {
        _letterIndex = 0;
        return {STEP_WAIT, -1, -1, PAUSE_DELAY};
    }
    const std::u32string& word = _words[static_cast<std::size_t>(_wordIndex)];
    Step next;
    if (_letterIndex < static_cast<int>(word.size())) {
        next.letter = findLetter(ring, word, _letterIndex, selection);
        next.delay = LETTER_DELAY;
        if (next.letter < 0) {
            next.kind = STEP_SKIP;
        } else {
            next.kind = _letterIndex == 0 ? STEP_BEGIN : STEP_MOVE;
            // A new touch starts a new chain, so only the letters chained by this word are taken.
            std::vector<int> taken = next.kind == STEP_BEGIN ? std::vector<int>() : selection;
            taken.push_back(next.letter);
            if (_letterIndex + 1 < static_cast<int>(word.size())) {
                next.nextLetter = findLetter(ring, word, _letterIndex + 1, taken);
            }
        }
    } else {
        _letterIndex = -1;
        next = {STEP_END, -1, -1, PAUSE_DELAY};
    }
    ++_letterIndex;
    return next;
}

bool TutorialGuide::acceptsAnswer(const std::u32string& answer) const {
    return _wordIndex < static_cast<int>(_words.size()) && answer == _words[static_cast<std::size_t>(_wordIndex)];
}

void TutorialGuide::onAnswerResult(int result) {
    // A word whose cells other words already showed is found all the same; waiting for it to uncover something
    // would hold the hand, and every later word, on it for good.
    if (result == BoardAnswers::RESULT_NEW_CELLS || result == BoardAnswers::RESULT_ALREADY_VISIBLE) ++_wordIndex;
}

}  // namespace lexiLink
