#pragma once

#include <string>
#include <vector>

// The answer label of a typed question: the answer with its letters hidden behind "_", filled from the left by
// key presses and emptied from the right by backspace. Separators and revealed short words never change.
class TypedAnswer {
public:
    static constexpr const char* HIDDEN = "_";

    // In auto-play mode no word is revealed: every character that is no separator is hidden.
    TypedAnswer(const std::string& answer, bool autoPlayMode);

    const std::string& getAnswer() const { return _answer; }
    // The label's text now.
    std::string text() const;
    // Puts a key's text into the first hidden position still empty; false, changing nothing, when every hidden
    // position is filled or the key text is empty.
    bool fill(const std::string& keyText);
    // Empties the last filled position; false when nothing is filled.
    bool removeLast();
    // No hidden position is empty. An answer with nothing hidden is complete from the start.
    bool isComplete() const;
    // Complete and spelling the answer.
    bool isRight() const;
    int hiddenCount() const;
    int filledCount() const { return _filled; }

private:
    struct Position {
        std::string character;
        bool hidden = false;
        std::string typed;
    };

    static std::vector<Position> positionsOf(const std::string& answer, bool autoPlayMode);

    std::string _answer;
    std::vector<Position> _positions;
    // Letters fill strictly from the left, so the filled positions are the first `_filled` hidden ones.
    int _filled = 0;
};
