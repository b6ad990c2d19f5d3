/*
 * Builds the shuffled keys of a typing keyboard and tells where each sits and which one types a
 * letter. The constructor strips the separators, pads the letters with fillers through keyString()
 * and shuffles once, so an index keeps meaning the same key.
 */
#include "quiz/KeyboardKeys.h"

#include <algorithm>
#include <utility>

#include "kit/Conversions.h"
#include "quiz/AnswerText.h"

// Members are initialised in the order of their declaration, and the count reads _typingLetters,
// which must stay declared before it.
KeyboardKeys::KeyboardKeys(const std::string& answer, const RandomDraw& draw)
    : _typingLetters(AnswerText::typingLetters(answer)),
      _typingLetterCount(static_cast<int>(AnswerText::characters(_typingLetters).size())),
      _keys(keyString(answer)) {
    shuffle(_keys, draw);
}

int KeyboardKeys::keyCount(int typingLetterCount) {
    const int counted = std::clamp(typingLetterCount, 10, 22);
    // Adding ROWS - 1 rounds up to whole rows: 12 letters give (12 + 5 + 2) / 3 * 3 = 18.
    return (counted + 5 + ROWS - 1) / ROWS * ROWS;
}

bool KeyboardKeys::usesDigitFiller(const std::string& typingLetters) {
    return kit::strToInt(typingLetters) != 0;
}

std::vector<std::string> KeyboardKeys::keyString(const std::string& answer) {
    const std::string typingLetters = AnswerText::typingLetters(answer);
    const std::vector<std::string> letters = AnswerText::characters(typingLetters);
    const char* filler = usesDigitFiller(typingLetters) ? DIGIT_FILLER : LETTER_FILLER;
    const int count = keyCount(static_cast<int>(letters.size()));
    std::vector<std::string> keys;
    for (int i = 0; i < count; ++i) {
        // With 8 letters, key 8 takes filler[8]. Both filler strings hold 28 characters, enough
        // for the highest index, 26.
        keys.push_back(i < static_cast<int>(letters.size()) ? letters[i] : std::string(1, filler[i]));
    }
    return keys;
}

void KeyboardKeys::shuffle(std::vector<std::string>& keys, const RandomDraw& draw) {
    for (int x = static_cast<int>(keys.size()) - 1; x >= 1; --x) {
        std::swap(keys[x], keys[drawInRange(draw, 0, x)]);
    }
}

std::string KeyboardKeys::keyText(int index) const {
    if (index < 0 || index >= size()) return "";
    return AnswerText::keyText(_keys[index]);
}

int KeyboardKeys::firstKeyFor(const std::string& character) const {
    const std::string wanted = AnswerText::keyText(character);
    for (int index = 0; index < size(); ++index) {
        if (keyText(index) == wanted) return index;
    }
    return -1;
}

float KeyboardKeys::leftEdge(float visibleWidth, float visibleOriginX, float keyWidth) const {
    return (visibleWidth - keyWidth * static_cast<float>(keysPerRow())) * 0.5f + visibleOriginX + 1;
}
