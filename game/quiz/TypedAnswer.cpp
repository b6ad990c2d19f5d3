/*
 * Turns an answer into a row of positions, settles at construction which of them are hidden, and
 * then tracks what is typed into them. positionsOf walks the characters from left to right and
 * asks revealedLength which short leading words stay visible; fill, removeLast and text then work
 * on the finished row. The filled counter has to move together with the typed texts, because
 * isComplete compares counts and does not look at the positions.
 */
#include "quiz/TypedAnswer.h"

#include <algorithm>
#include <set>

#include "quiz/AnswerText.h"

namespace {
const std::set<std::string> THREE_LETTER_WORDS = {"LOS", "LAS", "LES", "THE"};
const std::set<std::string> TWO_LETTER_WORDS = {"AS", "OS", "EL", "LO", "LA", "LE"};
const std::set<std::string> ELIDED_LETTERS = {"D", "L", "S"};
const std::set<std::string> ONE_LETTER_WORDS = {"A", "O", "&"};

// How many characters from `start` stay shown as a revealed article or contraction; 0 when none.
std::size_t revealedLength(const std::vector<std::string>& characters, std::size_t start) {
    const std::size_t size = characters.size();
    auto spaceAt = [&](std::size_t i) { return i < size && characters[i] == " "; };
    auto word = [&](std::size_t length) {
        std::string text;
        for (std::size_t i = start; i < start + length && i < size; ++i) text += characters[i];
        return text;
    };
    // The space test makes whole words match: "LA CASA" has its space at 2 and gives 2, while
    // "LATA" gives 0. "L'EAU" gives 2 through the apostrophe. An article that ends the answer has
    // no space after it and stays hidden.
    if (spaceAt(start + 3) && THREE_LETTER_WORDS.count(word(3)) > 0) return 3;
    if (spaceAt(start + 2) && TWO_LETTER_WORDS.count(word(2)) > 0) return 2;
    if (start + 2 < size && ELIDED_LETTERS.count(characters[start]) > 0 && characters[start + 1] == "'") return 2;
    if (spaceAt(start + 1) && ONE_LETTER_WORDS.count(characters[start]) > 0) return 1;
    return 0;
}
}  // namespace

TypedAnswer::TypedAnswer(const std::string& answer, bool autoPlayMode)
    : _answer(answer), _positions(positionsOf(answer, autoPlayMode)) {}

std::vector<TypedAnswer::Position> TypedAnswer::positionsOf(const std::string& answer, bool autoPlayMode) {
    const std::vector<std::string> characters = AnswerText::characters(answer);
    std::vector<Position> positions;
    std::size_t keptUntil = 0;
    for (std::size_t i = 0; i < characters.size(); ++i) {
        Position position;
        position.character = characters[i];
        // For "LA CASA", i = 0 sets keptUntil to 2, so L and A stay shown. The C at 3 starts a
        // word but gets 0 back, so keptUntil becomes 3 and the C is hidden, as are the letters
        // after it.
        if (i >= keptUntil && !AnswerText::isSeparator(characters[i])) {
            const bool startsWord = i == 0 || characters[i - 1] == " ";
            if (!autoPlayMode && startsWord) keptUntil = i + revealedLength(characters, i);
            position.hidden = i >= keptUntil;
        }
        positions.push_back(position);
    }
    return positions;
}

std::string TypedAnswer::text() const {
    std::string result;
    for (const Position& position : _positions) {
        if (!position.hidden) {
            result += position.character;
        } else {
            result += position.typed.empty() ? HIDDEN : position.typed;
        }
    }
    return result;
}

bool TypedAnswer::fill(const std::string& keyText) {
    if (keyText.empty()) return false;
    for (Position& position : _positions) {
        if (position.hidden && position.typed.empty()) {
            position.typed = keyText;
            ++_filled;
            return true;
        }
    }
    return false;
}

bool TypedAnswer::removeLast() {
    for (auto position = _positions.rbegin(); position != _positions.rend(); ++position) {
        if (position->hidden && !position->typed.empty()) {
            position->typed.clear();
            --_filled;
            return true;
        }
    }
    return false;
}

bool TypedAnswer::isComplete() const {
    return _filled == hiddenCount();
}

bool TypedAnswer::isRight() const {
    return isComplete() && AnswerText::isRight(text(), _answer);
}

int TypedAnswer::hiddenCount() const {
    return static_cast<int>(
        std::count_if(_positions.begin(), _positions.end(), [](const Position& position) { return position.hidden; }));
}
