#pragma once

#include <string>
#include <vector>

#include "content/RandomDraw.h"

// The keys of a typed question's keyboard: every typing letter plus filler letters, shuffled, in three rows of
// equal length.
class KeyboardKeys {
public:
    // Fillers are taken by position, so the filler of key i is the same whatever the answer's length.
    static constexpr const char* LETTER_FILLER = "BCDFGHJKLMNPQRSTVXZDFTSHJLMN";
    static constexpr const char* DIGIT_FILLER = "9876543210987654321098764320";
    static constexpr int ROWS = 3;
    static constexpr int MOST_KEYS = 27;
    // Key i carries the tag FIRST_TAG + i.
    static constexpr int FIRST_TAG = 100;
    // Height of the keyboard's lowest edge above the visible origin.
    static constexpr float BOTTOM_MARGIN = 14;

    // The keyboard of `answer`, shuffled with `draw`.
    KeyboardKeys(const std::string& answer, const RandomDraw& draw);

    // Keys for a number of typing letters: at least five more than the letters, counted as 10 to 22, in whole
    // rows, so 15 to 27.
    static int keyCount(int typingLetterCount);
    // Digit fillers when the typing letters read as a non-zero number (leading digits, as atoi reads them).
    static bool usesDigitFiller(const std::string& typingLetters);
    // The unshuffled keys: the typing letters first, then the fillers of the remaining positions. An answer with
    // more letters than keys gets keys for its first letters only.
    static std::vector<std::string> keyString(const std::string& answer);
    // Fisher-Yates: for x from the last position down to 1, swaps x with a position drawn from 0 to x.
    static void shuffle(std::vector<std::string>& keys, const RandomDraw& draw);

    // Returned by the keyboard's builder; auto-play types these.
    const std::string& getTypingLetters() const { return _typingLetters; }
    // The characters of the keys in menu order.
    const std::vector<std::string>& getKeys() const { return _keys; }
    int size() const { return static_cast<int>(_keys.size()); }
    // The key's name and the stem of its frame: its character, with "Ç" for the answer's "*".
    std::string keyText(int index) const;
    int tag(int index) const { return FIRST_TAG + index; }
    // The first key in menu order that types `character` ("*" and "Ç" both find the key Ç); -1 when none does.
    // Auto-play presses it for each typing letter, the same key again for a repeated letter.
    int firstKeyFor(const std::string& character) const;
    // Whether every typing letter has a key, so the answer can be completed.
    bool carriesEveryLetter() const { return _typingLetterCount <= size(); }

    int keysPerRow() const { return size() / ROWS; }
    int column(int index) const { return index % keysPerRow(); }
    // Rows count from 1 at the bottom: the first keys form the lowest row.
    int row(int index) const { return index / keysPerRow() + 1; }
    // The left edge of the keyboard that centres its rows on the visible width.
    float leftEdge(float visibleWidth, float visibleOriginX, float keyWidth) const;

private:
    std::string _typingLetters;
    int _typingLetterCount;
    std::vector<std::string> _keys;
};
