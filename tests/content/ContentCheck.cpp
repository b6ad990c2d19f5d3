/*
 * Checks a challenge word folder and collects each problem as a message instead of stopping at the
 * first. ContentCheck::wordFolder unscrambles the lines of words.txt one by one and tests their
 * letters and length, then hands each line of group.txt to checkLevel. That function looks at the
 * raw indices first, then sends the whole files through the game's own parsers and crossword
 * layout and judges the outcome: word count, placement, crossings and wheel size. Both stages
 * append to the same problem list, so messages come in file order, words before levels.
 */
#include "ContentCheck.h"

#include <algorithm>
#include <cctype>
#include <set>

#include "content/LineReader.h"
#include "engine/text/Utf8.h"
#include "kit/Conversions.h"
#include "lexilink/CrosswordLayout.h"
#include "lexilink/EncryptDecrypt.h"
#include "lexilink/ExcludedWords.h"
#include "lexilink/WordFileParser.h"

namespace contentcheck {

namespace {
// Loops count lines from zero while messages count from one, as editors do: index 0 gives
// "words.txt:1".
std::string lineOf(const std::string& place, std::size_t lineFromZero) {
    return place + ":" + std::to_string(lineFromZero + 1);
}

// Refuses an empty piece, a sign or a space, so the number conversion in checkLevel sees nothing
// but digits.
bool isDecimal(const std::string& text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Letters a words file may hold: ASCII letters, Latin-1 letters and the four Mac OS Roman capitals the map shows.
bool isWordLetter(unsigned char byte) {
    // The 0x80 limit keeps the answer for high bytes independent of the C locale; they are decided
    // by the lines below.
    if (std::isalpha(byte) != 0 && byte < 0x80) return true;
    if (byte == 0x81 || byte == 0x86 || byte == 0xAE || byte == 0xAF) return true;
    // Latin-1 letters start at 0xC0, with two signs among them: 0xD7 is the multiplication sign
    // and 0xF7 the division sign.
    return byte >= 0xC0 && byte != 0xD7 && byte != 0xF7;
}

// Words that share no cell with the first word, directly or through others.
std::vector<std::u32string> wordsApart(const lexiLink::CrosswordLayout& layout) {
    std::vector<std::set<std::pair<int, int>>> cells;
    std::vector<std::u32string> texts;
    for (const auto& [index, word] : layout.getWords()) {
        // A word without a direction has no cells; checkLevel reports it separately as unplaced.
        if (word.direction == lexiLink::Words::DIRECTION_NONE) continue;
        std::set<std::pair<int, int>> own;
        for (int t = 0; t < static_cast<int>(word.text.size()); ++t) {
            const bool across = word.direction == lexiLink::Words::DIRECTION_HORIZONTAL;
            const int x = static_cast<int>(word.position.x) + (across ? t : 0);
            // Words read downwards while y grows upwards, so each further letter of a vertical
            // word lowers y by one.
            const int y = static_cast<int>(word.position.y) - (across ? 0 : t);
            own.insert({x, y});
        }
        cells.push_back(own);
        texts.push_back(word.text);
    }
    std::vector<bool> reached(cells.size(), false);
    if (!cells.empty()) reached[0] = true;
    // Spreads from the first placed word until a pass adds nothing. If word 1 touches only word 2,
    // and word 2 touches word 0, the first pass reaches 2, the second reaches 1 and the third ends
    // the loop. Touching means sharing a cell; lying side by side does not count.
    for (bool grew = true; grew;) {
        grew = false;
        for (std::size_t i = 0; i < cells.size(); ++i) {
            for (std::size_t j = 0; j < cells.size() && !reached[i]; ++j) {
                if (!reached[j]) continue;
                const bool touch = std::any_of(cells[i].begin(), cells[i].end(),
                                               [&](const auto& cell) { return cells[j].count(cell) > 0; });
                if (touch) reached[i] = grew = true;
            }
        }
    }
    std::vector<std::u32string> apart;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        if (!reached[i]) apart.push_back(texts[i]);
    }
    return apart;
}

// Letters the wheel needs: each letter as often as the word that uses it most.
int wheelLetters(const std::vector<std::u32string>& words) {
    std::map<char32_t, int> most;
    for (const std::u32string& word : words) {
        std::map<char32_t, int> own;
        for (const char32_t letter : word) ++own[letter];
        // CASA needs C, A twice and S; SACO adds just an O, as its other letters are covered. The
        // total is 5, not 8.
        for (const auto& [letter, count] : own) most[letter] = std::max(most[letter], count);
    }
    int total = 0;
    for (const auto& entry : most) total += entry.second;
    return total;
}

std::string utf8Of(const std::u32string& text) {
    std::string utf8;
    engine::utf32ToUtf8(text, utf8);
    return utf8;
}

void checkLevel(const std::string& place, int level, const std::string& languageCode, const std::string& groupLine,
                const std::string& groupBytes, const std::string& wordsBytes, std::size_t wordCount,
                std::vector<std::string>& problems) {
    // The level number counts from zero but the line in place counts from one, so the first line
    // reads "group.txt:1: level 0".
    const std::string where = place + ": level " + std::to_string(level);
    std::set<int> listed;
    for (const std::string& piece : kit::split(groupLine, ';')) {
        if (!isDecimal(piece)) {
            problems.push_back(where + ": '" + piece + "' is no word index");
            continue;
        }
        const int index = kit::strToInt(piece);
        // The order of the branches gives each piece at most one message, and an index enters the
        // listed set only after passing the first two tests. Indices start at zero, so with 12
        // words the index 12 is already past the end.
        if (lexiLink::Words::isExcludedWord(languageCode, index)) {
            problems.push_back(where + ": word index " + piece + " is never played in '" + languageCode + "'");
        } else if (static_cast<std::size_t>(index) >= wordCount) {
            problems.push_back(where + ": word index " + piece + " is past the last line of words.txt");
        } else if (!listed.insert(index).second) {
            problems.push_back(where + ": word index " + piece + " is listed twice");
        }
    }
    // From here on the level is judged by what the parsers return, not by the pieces checked
    // above.
    const std::vector<int> indices = lexiLink::Words::parseLevel(groupBytes, level, languageCode);
    std::vector<std::u32string> words;
    for (const std::string& utf8 : lexiLink::Words::parseWords(wordsBytes, indices)) {
        std::u32string word;
        // UTF-32 makes an accented letter one unit, so it takes one cell on the board and counts
        // once on the wheel.
        engine::utf8ToUtf32(utf8, word);
        words.push_back(word);
    }
    const int count = static_cast<int>(words.size());
    if (count < ContentCheck::FEWEST_WORDS || count > ContentCheck::MOST_WORDS) {
        problems.push_back(where + ": " + std::to_string(count) + " words; a level has " +
                           std::to_string(ContentCheck::FEWEST_WORDS) + " to " +
                           std::to_string(ContentCheck::MOST_WORDS));
    }
    lexiLink::CrosswordLayout layout;
    // The layout has to run before getWords is read here and in wordsApart, since directions and
    // positions come from it.
    layout.layOut(words);
    for (const auto& entry : layout.getWords()) {
        if (entry.second.direction == lexiLink::Words::DIRECTION_NONE) {
            problems.push_back(where + ": " + utf8Of(entry.second.text) + " finds no place on the board");
        }
    }
    for (const std::u32string& word : wordsApart(layout)) {
        problems.push_back(where + ": " + utf8Of(word) + " crosses none of the other words");
    }
    const int wheel = wheelLetters(words);
    if (wheel > ContentCheck::MOST_WHEEL_LETTERS) {
        problems.push_back(where + ": the letter wheel needs " + std::to_string(wheel) + " letters; at most " +
                           std::to_string(ContentCheck::MOST_WHEEL_LETTERS) + " fit");
    }
}
}  // namespace

std::vector<std::string> ContentCheck::wordFolder(const std::string& place, const std::string& languageCode,
                                                  const std::string& groupBytes, const std::string& wordsBytes) {
    std::vector<std::string> problems;
    const std::vector<std::string> wordLines = LineReader::splitLines(wordsBytes);
    for (std::size_t i = 0; i < wordLines.size(); ++i) {
        // Decrypting changes its buffer and needs a zero at the end, so it gets a copy and the
        // stored line keeps its size for the comparison below.
        std::vector<char> buffer(wordLines[i].begin(), wordLines[i].end());
        buffer.push_back('\0');
        const std::string plain = lexiLink::EncryptDecrypt::decrypt(buffer.data());
        const std::string where = lineOf(place + "/words.txt", i);
        if (plain.size() != wordLines[i].size()) {
            problems.push_back(where + ": the word ends early, at a byte that unscrambles to 0x00");
        }
        const bool letters = std::all_of(plain.begin(), plain.end(),
                                         [](char byte) { return isWordLetter(static_cast<unsigned char>(byte)); });
        if (!letters) problems.push_back(where + ": holds a byte that is no letter of the game's words");
        // Plain words hold one byte per letter, so the byte count is the letter count. An empty
        // line passes the letter test above, having no wrong byte, and is caught here with 0
        // letters.
        const int length = static_cast<int>(plain.size());
        if (length < FEWEST_LETTERS || length > MOST_LETTERS) {
            problems.push_back(where + ": " + std::to_string(length) + " letters; words have " +
                               std::to_string(FEWEST_LETTERS) + " to " + std::to_string(MOST_LETTERS));
        }
    }
    const std::vector<std::string> groupLines = LineReader::splitLines(groupBytes);
    // Without this message an empty file would pass, because the loop below would have nothing to
    // check.
    if (groupLines.empty()) problems.push_back(place + "/group.txt: no levels");
    for (std::size_t level = 0; level < groupLines.size(); ++level) {
        checkLevel(lineOf(place + "/group.txt", level), static_cast<int>(level), languageCode, groupLines[level],
                   groupBytes, wordsBytes, wordLines.size(), problems);
    }
    return problems;
}

}  // namespace contentcheck
