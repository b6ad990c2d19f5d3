#pragma once

namespace lexiLink {

// The count of board cells still hidden. The layout adds one per new cell, each uncovered cell takes one away,
// and taking the last one away completes the level.
class LettersToAnswer {
public:
    void reset() { _count = 0; }
    void sumLettersToAnswerCount() { ++_count; }
    // True when this took the count from 1 to 0. At 0 the count stays there: an extra reveal completes nothing.
    bool subLettersToAnswerCount();
    int count() const { return _count; }

private:
    int _count = 0;
};

}  // namespace lexiLink
