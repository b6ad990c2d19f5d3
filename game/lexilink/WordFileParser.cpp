#include "lexilink/WordFileParser.h"

#include <algorithm>

#include "content/LineReader.h"
#include "kit/Conversions.h"
#include "lexilink/EncryptDecrypt.h"
#include "lexilink/ExcludedWords.h"
#include "lexilink/LetterMap.h"

namespace lexiLink {
namespace Words {

std::vector<int> parseLevel(const std::string& groupFile, int levelNumber, const std::string& languageCode) {
    const char* cursor = groupFile.data();
    const char* end = cursor + groupFile.size();
    std::string line;
    bool read = LineReader::readLine(cursor, end, line);
    while (levelNumber > 0 && read) {
        --levelNumber;
        read = LineReader::readLine(cursor, end, line);
    }
    std::vector<int> indices;
    for (const std::string& piece : kit::split(line, ';')) {
        const int index = kit::strToInt(piece);
        if (!isExcludedWord(languageCode, index)) indices.push_back(index);
    }
    std::sort(indices.begin(), indices.end());
    return indices;
}

std::string decodeWordLine(const std::string& storedLine) {
    std::vector<char> buffer(storedLine.begin(), storedLine.end());
    buffer.push_back('\0');
    const std::string plain = EncryptDecrypt::decrypt(buffer.data());
    std::string shown;
    for (const char byte : plain) {
        // The byte goes in as a signed 8-bit value; the letter map looks at its low 8 bits only.
        const std::u32string letter(1, static_cast<char32_t>(static_cast<signed char>(byte)));
        shown += getLetterMapOnIndex(letter, 0).second;
    }
    return shown;
}

int shownLetterCount(const std::string& shown) {
    // The letter map writes whole two-byte letters; a raw byte it leaves is a stray continuation byte, which the
    // UTF-8 decoding drops, so the letters are the bytes that start a character.
    return static_cast<int>(std::count_if(shown.begin(), shown.end(),
                                          [](char byte) { return (static_cast<unsigned char>(byte) & 0xC0) != 0x80; }));
}

std::vector<std::string> parseWords(const std::string& wordsFile, const std::vector<int>& indices) {
    std::vector<std::string> words;
    for (auto& [lineNumber, word] : parseIndexedWords(wordsFile, indices)) words.push_back(std::move(word));
    return words;
}

std::vector<std::pair<int, std::string>> parseIndexedWords(const std::string& wordsFile,
                                                           const std::vector<int>& indices) {
    std::vector<std::pair<int, std::string>> words;
    auto next = indices.begin();
    const char* cursor = wordsFile.data();
    const char* end = cursor + wordsFile.size();
    std::string line;
    for (int lineNumber = 0; next != indices.end() && LineReader::readLine(cursor, end, line); ++lineNumber) {
        // Indices below the current line can never match any more (a repeat of an index already read, a negative
        // one); passing them keeps the higher ones matching, so a repeat yields its word once.
        while (next != indices.end() && *next < lineNumber) ++next;
        if (next == indices.end() || *next != lineNumber) continue;
        ++next;
        std::string shown = decodeWordLine(line);
        // The level check reports it at its line; the level is played without it.
        if (shownLetterCount(shown) > LONGEST_WORD) continue;
        words.emplace_back(lineNumber, std::move(shown));
    }
    return words;
}

}  // namespace Words
}  // namespace lexiLink
