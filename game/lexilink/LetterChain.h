#pragma once

#include <optional>
#include <string>
#include <vector>

#include "lexilink/LetterRing.h"

namespace lexiLink {

// The chain of one drag over the wheel: a touch on a letter starts it, moving over further letters extends it,
// and its end forms the word. The chain never shrinks and uses each letter once. Does not own the ring; it must
// outlive the chain.
class LetterChain {
public:
    explicit LetterChain(const LetterRing& ring);

    // Starts a chain at the letter under `point`; an empty chain when no letter is there. True when one was.
    bool begin(LetterRing::Point point);
    // Adds the first letter under `point` that is not yet chained; the letter added, if any.
    std::optional<int> move(LetterRing::Point point);
    // The chained word in shown letters, and an empty chain; an empty word when nothing was chained.
    std::u32string end();
    // Drops the chain without forming a word.
    void clear() { _selection.clear(); }

    const std::vector<int>& getSelection() const { return _selection; }
    bool isEmpty() const { return _selection.empty(); }
    // The chain's text (UTF-8) as the answer label shows it.
    std::string answerText() const;
    // Scale of the holders: grown while a chain runs on a ring of six letters or more.
    float holderScale() const;

private:
    bool isChained(int letter) const;

    const LetterRing& _ring;
    std::vector<int> _selection;
};

}  // namespace lexiLink
