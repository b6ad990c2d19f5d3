/*
 * Checks one level by taking its group line through the same stages as the word parser: pick the
 * line, drop excluded indices, find each word's line, decode it and measure it. Findings are
 * collected and the check carries on, so one call can report several; only an empty group file
 * ends it at once. A change to how the parser picks or drops words has to be made here too.
 */
#include "lexilink/LevelCheck.h"

#include <algorithm>
#include <cstdio>

#include "content/LineReader.h"
#include "kit/Conversions.h"
#include "lexilink/EncryptDecrypt.h"
#include "lexilink/ExcludedWords.h"
#include "lexilink/WordFileParser.h"

namespace lexiLink {
namespace Words {

namespace {
std::string hexByte(unsigned char byte) {
    char text[8];
    std::snprintf(text, sizeof text, "0x%02X", byte);
    return text;
}

bool isIndexText(const std::string& piece) {
    return !piece.empty() && std::all_of(piece.begin(), piece.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The first stored byte of a words line that shows as no letter, or -1.
int firstNonLetterByte(const std::string& storedLine) {
    // Decryption works in place on a zero-terminated buffer, so it gets a copy and the stored line
    // stays intact.
    std::vector<char> buffer(storedLine.begin(), storedLine.end());
    buffer.push_back('\0');
    const std::string plain = EncryptDecrypt::decrypt(buffer.data());
    for (char byte : plain) {
        const auto value = static_cast<unsigned char>(byte);
        const bool asciiLetter = (value >= 'A' && value <= 'Z') || (value >= 'a' && value <= 'z');
        // Must match the bytes the letter map turns into capitals: its four special cases and
        // everything from 0xC0 up.
        const bool mappedLetter = value == 0x81 || value == 0x86 || value == 0xAE || value == 0xAF || value >= 0xC0;
        // The multiplication and division signs share the map with the letters but are no letters.
        const bool sign = value == 0xD7 || value == 0xF7;
        if ((!asciiLetter && !mappedLetter) || sign) return value;
    }
    return -1;
}
}  // namespace

// Expects a letter already mapped to its capital: É (0xC9) passes, é (0xE9) does not.
bool isShownLetter(char32_t letter) {
    if (letter >= U'A' && letter <= U'Z') return true;
    return letter >= 0xC0 && letter <= 0xDF && letter != 0xD7;
}

std::vector<LevelProblem> checkLevel(const std::string& groupFile, const std::string& wordsFile, int level,
                                     const std::string& languageCode) {
    std::vector<LevelProblem> problems;
    const std::vector<std::string> groupLines = LineReader::splitLines(groupFile);
    const std::vector<std::string> wordLines = LineReader::splitLines(wordsFile);
    // Without this return the clamp below would produce line -1.
    if (groupLines.empty()) return {{LevelProblem::GROUP_FILE, 0, "the group file holds no level"}};
    int line = std::max(level, 0);
    if (line >= static_cast<int>(groupLines.size())) {
        line = static_cast<int>(groupLines.size()) - 1;
        problems.push_back({LevelProblem::GROUP_FILE, line,
                            "level " + kit::intToStr(level) + " is past the last level (" + kit::intToStr(line) +
                                "); that one is played"});
    }
    int words = 0;
    for (const std::string& piece : kit::split(groupLines[static_cast<std::size_t>(line)], ';')) {
        if (!isIndexText(piece)) {
            problems.push_back({LevelProblem::GROUP_FILE, line, "'" + piece + "' is no word index"});
            continue;
        }
        const int index = kit::strToInt(piece);
        // Tested before the range, so an excluded index past the end of the words file is not
        // reported.
        if (isExcludedWord(languageCode, index)) continue;
        if (index >= static_cast<int>(wordLines.size())) {
            problems.push_back({LevelProblem::GROUP_FILE, line,
                                "word index " + piece + " is past the words file's " +
                                    kit::intToStr(static_cast<int>(wordLines.size())) + " lines"});
            continue;
        }
        const std::string& stored = wordLines[static_cast<std::size_t>(index)];
        // Counted on the decoded text, where an accented letter takes two bytes but is one letter.
        const int letters = shownLetterCount(decodeWordLine(stored));
        if (letters > LONGEST_WORD) {
            problems.push_back({LevelProblem::WORDS_FILE, index,
                                "a word of " + kit::intToStr(letters) + " letters; the board shows at most " +
                                    kit::intToStr(LONGEST_WORD) + ", so the level is played without it"});
            continue;
        }
        // Counted before its bytes are checked, because a word with a bad byte still belongs to
        // the level. Only the first such byte of a word is reported.
        ++words;
        const int byte = firstNonLetterByte(stored);
        if (byte >= 0) {
            problems.push_back({LevelProblem::WORDS_FILE, index,
                                "byte " + hexByte(static_cast<unsigned char>(byte)) + " is no letter"});
        }
    }
    if (words == 0)
        problems.push_back({LevelProblem::GROUP_FILE, line, "level " + kit::intToStr(line) + " has no words"});
    return problems;
}

}  // namespace Words
}  // namespace lexiLink
