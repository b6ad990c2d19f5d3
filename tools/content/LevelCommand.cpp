/*
 * Prints the words of one level and warns about entries that will not work as written. The run
 * loads the folder, checks the chosen group line piece by piece, then lets the word file parsers
 * pick the indices and words, and checks each word found. The checks only explain: they filter
 * nothing from the printed result. Warnings go to the error stream and leave the exit code at 0;
 * bad arguments give 2 and an unreadable folder 1.
 */
#include "content/LevelCommand.h"

#include <algorithm>
#include <optional>
#include <set>

#include "content/CommandArguments.h"
#include "content/ContentFile.h"
#include "content/Diagnostics.h"
#include "engine/text/Utf8.h"
#include "kit/Conversions.h"
#include "lexilink/ExcludedWords.h"
#include "lexilink/LetterMap.h"
#include "lexilink/WordFileParser.h"

namespace content {

const char* const LevelCommand::USAGE =
    "usage: brivo-content level [--language CODE] LANG-DIR N\n"
    "\n"
    "Reads level N (counted from 0) from the word folder LANG-DIR, which holds group.txt and the\n"
    "scrambled words.txt, exactly as the game does, and prints the level's word indices and words.\n"
    "The language code, which decides the excluded words, is the folder's name unless --language\n"
    "gives it. Pieces that are no number, excluded, repeated or missing words and letters the game\n"
    "cannot show are reported with their file and line.\n";

namespace {
using namespace lexiLink::Words;

// Allows leading spaces or tabs and one sign, then wants digits to the very end: " -3" passes,
// while "3 ", "+" and an empty piece do not.
bool isWholeNumber(const std::string& piece) {
    std::size_t at = piece.find_first_not_of(" \t");
    if (at != std::string::npos && (piece[at] == '-' || piece[at] == '+')) ++at;
    if (at == std::string::npos || at == piece.size()) return false;
    return std::all_of(piece.begin() + static_cast<std::ptrdiff_t>(at), piece.end(),
                       [](char c) { return c >= '0' && c <= '9'; });
}

// Gives a piece at most one of the excluded, repeated and no-word warnings, tested in that order.
// With 100 word lines, "5;5;900" warns that 5 is repeated and that 900 has no word. The line index
// must lie within the group's lines.
void checkGroupLine(const ContentFile& group, std::size_t lineIndex, const std::string& language,
                    const ContentFile& words, Diagnostics& diagnostics) {
    const std::string place = Diagnostics::lineOf(group.path, lineIndex);
    std::set<int> seen;
    for (const std::string& piece : kit::split(group.lines[lineIndex], ';')) {
        const int index = kit::strToInt(piece);
        // No early exit here: the converted number is still used as a word index, so it goes
        // through the tests below as well.
        if (!isWholeNumber(piece)) {
            diagnostics.warning(
                place, "piece '" + piece + "' is not a number; the game reads it as word " + std::to_string(index));
        }
        if (isExcludedWord(language, index)) {
            diagnostics.warning(place,
                                "word " + std::to_string(index) + " is excluded for '" + language + "' and left out");
        } else if (!seen.insert(index).second) {
            // The insert is part of the test, so an index beyond the word file is remembered too
            // and is reported as repeated the second time. Excluded words never get this far and
            // are reported as excluded each time.
            diagnostics.warning(place, "word " + std::to_string(index) + " is listed more than once; it is used once");
        } else if (index < 0 || static_cast<std::size_t>(index) >= words.lines.size()) {
            diagnostics.warning(place, "word " + std::to_string(index) + ": " + words.path + " has " +
                                           std::to_string(words.lines.size()) + " lines; no word");
        }
    }
}

// The index must be a line of the words file, since it is used below without a test.
void checkWordLine(const ContentFile& words, int index, Diagnostics& diagnostics) {
    const std::string place =
        Diagnostics::lineOf(words.path, static_cast<std::size_t>(index)) + " (word " + std::to_string(index) + ")";
    const std::string& stored = words.lines[static_cast<std::size_t>(index)];
    const std::string shown = decodeWordLine(stored);
    if (shown.empty()) diagnostics.warning(place, "the word is empty");
    std::u32string letters;
    // A failed conversion does not end the check: the letters that were converted are still looked
    // at one by one.
    if (!engine::utf8ToUtf32(shown, letters)) {
        diagnostics.warning(place, "holds bytes that are no letter the game shows; they are dropped");
    }
    for (const char32_t letter : letters) {
        // Capitals A to Z and the Latin-1 block from 0xC0 to 0xDF, without 0xD7, the
        // multiplication sign in its midst. Lower-case letters are therefore reported.
        const bool isLetter =
            (letter >= U'A' && letter <= U'Z') || (letter >= 0xC0 && letter <= 0xDF && letter != 0xD7);
        if (!isLetter) {
            diagnostics.warning(place,
                                "'" + getLetterMapOnIndex(std::u32string(1, letter), 0).second + "' is not a letter");
        }
    }
}
}  // namespace

int LevelCommand::run(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err) {
    std::vector<std::string> positional;
    std::optional<std::string> language;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        // A final "--language" without a value falls through to the positional arguments, where it
        // leads to the usage text. When the option is repeated, the last one wins.
        if (arguments[i] == "--language" && i + 1 < arguments.size()) {
            language = arguments[++i];
        } else {
            positional.push_back(arguments[i]);
        }
    }
    const std::optional<int> level = positional.size() == 2 ? CommandArguments::integer(positional[1]) : std::nullopt;
    if (!level) {
        err << USAGE;
        return 2;
    }
    const std::optional<WordFolder> folder = WordFolder::read(positional[0], language, err);
    if (!folder) return 1;
    const ContentFile* group = &folder->group;
    const ContentFile* words = &folder->words;
    // From here on the language is set even without the option, as the folder has filled in its
    // own name.
    language = folder->language;

    Diagnostics diagnostics(err);
    // Handled apart because the last-line index below would wrap around for an empty file.
    if (group->lines.empty()) {
        diagnostics.warning(group->path, "the file has no lines; every level is empty");
    } else {
        // Limited to the lines there are: with 5 lines, level 7 checks index 4 and level -2 checks
        // index 0. This index serves the checks only; parseLevel below gets the level as it was
        // typed.
        std::size_t lineIndex = static_cast<std::size_t>(std::max(*level, 0));
        if (*level < 0) {
            diagnostics.warning(group->path,
                                "level " + std::to_string(*level) + " is below 0; it reads level 0, as the game does");
        } else if (lineIndex >= group->lines.size()) {
            lineIndex = group->lines.size() - 1;
            diagnostics.warning(group->path, "has " + std::to_string(group->lines.size()) + " lines; level " +
                                                 std::to_string(*level) + " reads the last one, as the game does");
        }
        checkGroupLine(*group, lineIndex, *language, *words, diagnostics);
    }

    const std::vector<int> indices = parseLevel(group->bytes, *level, *language);
    const auto found = parseIndexedWords(words->bytes, indices);
    for (const auto& [index, word] : found) checkWordLine(*words, index, diagnostics);
    // Comes after the last check, so the count of hidden messages is complete.
    diagnostics.finish();

    out << "level " << *level << " (" << *language << "):";
    for (const int index : indices) out << " " << index;
    out << "\n";
    for (const auto& [index, shown] : found) {
        // Converted as the game converts it, so dropped bytes are dropped here too.
        std::u32string letters;
        // The result can be ignored, because checkWordLine has already warned about a failed
        // conversion.
        engine::utf8ToUtf32(shown, letters);
        std::string text;
        engine::utf32ToUtf8(letters, text);
        out << index << "\t" << text << "\n";
    }
    return 0;
}

}  // namespace content
