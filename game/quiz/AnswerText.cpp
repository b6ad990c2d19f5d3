/*
 * Cuts answer texts into UTF-8 characters and builds typing and comparison on that.
 * typingLetters() and comparableText() walk the pieces characters() returns, so a two-byte Ç is
 * handled as one letter. Ç has two spellings: keyText() turns the answer's mark into the key's
 * text, and comparableText() turns it back.
 */
#include "quiz/AnswerText.h"

namespace {
// Bytes of the UTF-8 sequence that `lead` starts; 1 for a byte that starts none.
std::size_t sequenceLength(unsigned char lead) {
    // The bytes 0xC0, 0xC1 and those above 0xF4 start no valid sequence and stand alone.
    if (lead >= 0xC2 && lead <= 0xDF) return 2;
    if (lead >= 0xE0 && lead <= 0xEF) return 3;
    if (lead >= 0xF0 && lead <= 0xF4) return 4;
    return 1;
}

bool isContinuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}
}  // namespace

bool AnswerText::isSeparator(const std::string& character) {
    return character == " " || character == "'" || character == "-" || character == ".";
}

std::vector<std::string> AnswerText::characters(const std::string& text) {
    std::vector<std::string> result;
    std::size_t i = 0;
    while (i < text.size()) {
        std::size_t length = sequenceLength(static_cast<unsigned char>(text[i]));
        // A sequence cut off by the end of the text falls back to one byte, which also keeps the
        // loop below in bounds.
        if (i + length > text.size()) length = 1;
        for (std::size_t k = 1; k < length; ++k) {
            if (!isContinuation(static_cast<unsigned char>(text[i + k]))) {
                length = 1;
                break;
            }
        }
        result.push_back(text.substr(i, length));
        i += length;
    }
    return result;
}

std::string AnswerText::typingLetters(const std::string& answer) {
    std::string letters;
    for (const std::string& character : characters(answer)) {
        if (!isSeparator(character)) letters += character;
    }
    return letters;
}

std::string AnswerText::keyText(const std::string& character) {
    return character == CEDILLA_MARK ? CEDILLA_KEY : character;
}

std::string AnswerText::comparableText(const std::string& text) {
    std::string result;
    for (const std::string& character : characters(text)) result += character == CEDILLA_KEY ? CEDILLA_MARK : character;
    return result;
}

bool AnswerText::isRight(const std::string& typed, const std::string& answer) {
    return comparableText(typed) == comparableText(answer);
}
