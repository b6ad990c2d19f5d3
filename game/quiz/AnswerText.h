#pragma once

#include <string>
#include <vector>

// The characters of a typed answer as the keyboard and the answer label see them.
class AnswerText {
public:
    // The answer writes Ç as this mark; its key shows CEDILLA_KEY.
    static constexpr const char* CEDILLA_MARK = "*";
    static constexpr const char* CEDILLA_KEY = "\xC3\x87";

    // Space, apostrophe, hyphen and full stop: shown as they are and never typed.
    static bool isSeparator(const std::string& character);
    // The text split into characters: a whole UTF-8 sequence is one character, any other byte one on its own.
    static std::vector<std::string> characters(const std::string& text);
    // The answer without its separators: what the keyboard has to type.
    static std::string typingLetters(const std::string& answer);
    // The text of the key that types `character`.
    static std::string keyText(const std::string& character);
    // The text with every Ç written as the mark the answers use.
    static std::string comparableText(const std::string& text);
    // Whether a typed text spells the answer; Ç and its mark count as the same letter.
    static bool isRight(const std::string& typed, const std::string& answer);
};
