// Any answer and any sequence of key presses and backspaces: the keyboard and the answer label never fail hard,
// keep their shape, and typing the hidden letters in order always spells the answer.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "quiz/AnswerText.h"
#include "quiz/KeyboardKeys.h"
#include "quiz/TypedAnswer.h"

namespace {
void check(bool condition) {
    if (!condition) std::abort();
}

std::size_t count(const std::string& text, const std::string& part) {
    std::size_t found = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++found;
    return found;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) return 0;
    const bool autoPlayMode = (data[0] & 1) != 0;
    // The answer runs up to the first zero byte; the bytes after it are presses and draws.
    const std::string rest(reinterpret_cast<const char*>(data + 1), size - 1);
    const std::size_t end = rest.find('\0');
    const std::string answer = rest.substr(0, end);
    const std::string presses = end == std::string::npos ? "" : rest.substr(end + 1);

    std::size_t nextDraw = 0;
    const RandomDraw draw = [&](int low, int high) {
        return nextDraw < presses.size() ? low + static_cast<unsigned char>(presses[nextDraw++]) % (high - low + 1)
                                         : low;
    };
    const KeyboardKeys keys(answer, draw);
    check(keys.size() >= 15 && keys.size() <= KeyboardKeys::MOST_KEYS && keys.size() % KeyboardKeys::ROWS == 0);
    check(keys.getTypingLetters() == AnswerText::typingLetters(answer));
    for (int i = 0; i < keys.size(); ++i) check(!keys.keyText(i).empty());
    if (keys.carriesEveryLetter()) {
        for (const std::string& letter : AnswerText::characters(keys.getTypingLetters())) {
            check(keys.firstKeyFor(letter) >= 0);
        }
    }

    TypedAnswer typed(answer, autoPlayMode);
    const std::string masked = typed.text();
    check(AnswerText::characters(masked).size() == AnswerText::characters(answer).size());
    const int hidden = typed.hiddenCount();
    check(static_cast<int>(count(masked, TypedAnswer::HIDDEN)) >= hidden);

    // Each byte presses key (byte mod keys), or backspaces when the key number is past the keyboard.
    std::vector<std::string> history = {masked};
    for (const char press : presses) {
        const int key = static_cast<unsigned char>(press) % (keys.size() + 4);
        const std::string before = typed.text();
        if (key >= keys.size()) {
            const bool removed = typed.removeLast();
            check(removed == (history.size() > 1));
            if (removed) {
                history.pop_back();
                check(typed.text() == history.back());
            } else {
                check(typed.text() == before);
            }
        } else {
            const bool roomLeft = typed.filledCount() < hidden;
            const bool filled = typed.fill(keys.keyText(key));
            check(filled == roomLeft);
            if (filled) {
                history.push_back(typed.text());
            } else {
                check(typed.text() == before);
            }
        }
        check(typed.filledCount() == static_cast<int>(history.size()) - 1);
        check(typed.filledCount() <= hidden);
        check(typed.isComplete() == (typed.filledCount() == hidden));
        if (typed.isRight()) check(AnswerText::isRight(typed.text(), answer));
    }

    // Typing the hidden characters in order spells the answer.
    while (typed.removeLast()) {
    }
    check(typed.text() == masked);
    const std::vector<std::string> characters = AnswerText::characters(answer);
    const std::vector<std::string> shown = AnswerText::characters(masked);
    for (std::size_t i = 0; i < characters.size(); ++i) {
        if (shown[i] == TypedAnswer::HIDDEN && !typed.isComplete()) typed.fill(AnswerText::keyText(characters[i]));
    }
    check(typed.isComplete() && typed.isRight());
    return 0;
}
