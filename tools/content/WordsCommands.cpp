/*
 * Checks the levels of a word folder, and makes new ones, by way of the game's own parsing code. A
 * level is one line of the group file holding indices, and an index is the position, from 0, of a
 * word's line in the words file. Checking parses each level into shown words and passes them to
 * LevelMaker::judge. Making collects the letters of existing levels, asks LevelMaker::make for the
 * missing ones and appends words and indices together. Existing lines are never moved, because
 * older levels refer to them by position.
 */
#include "content/WordsCommands.h"

#include <fstream>
#include <optional>
#include <set>

#include "content/CommandArguments.h"
#include "content/ContentFile.h"
#include "content/Diagnostics.h"
#include "content/LevelMaker.h"
#include "engine/text/Utf8.h"
#include "lexilink/ExcludedWords.h"
#include "lexilink/LevelCheck.h"
#include "lexilink/WordFileParser.h"

namespace content {

const char* const CheckWordsCommand::USAGE =
    "usage: brivo-content check-words [--language CODE] LANG-DIR\n"
    "\n"
    "Reads every level of the word folder LANG-DIR (group.txt and the scrambled words.txt) as the game\n"
    "does and reports, as FILE:LINE: error: ..., levels with no words, indices the words file lacks, pieces\n"
    "that are no index, stored bytes that show as no letter, words longer than the board can show (more\n"
    "than 20 letters: the game leaves them out), words the board cannot place and words the wheel cannot\n"
    "spell; words that cross no other and wheels of more than 7 letters are warnings.\n"
    "The language code, which decides the excluded words, is the folder's name unless --language gives\n"
    "it. Exits with 1 when there is an error.\n";

const char* const MakeLevelsCommand::USAGE =
    "usage: brivo-content make-levels [--levels N] [--language CODE] WORD-LIST SOURCE-DIR GROUP-FILE\n"
    "\n"
    "Adds levels to a challenge word folder until it holds N (default 50): each level is a word of 5 or 6\n"
    "letters, whose letters make the wheel, and 3 or 4 words of 3 letters or more spelled from them, each crossing\n"
    "on a board of at most 8 by 8, checked with the game's own layout; no two levels share their letters.\n"
    "WORD-LIST is a plain UTF-8 list, one word a line (Debian's /usr/share/dict/american-english, spanish,\n"
    "brazilian); capitalised entries and words the game cannot show are skipped. The new words are\n"
    "appended to SOURCE-DIR/words.txt (plain, UTF-8) and the levels to GROUP-FILE; run\n"
    "scripts/scramble-content afterwards. Prints what it made and what it refused, and why.\n";

namespace {
using lexiLink::Words::LevelProblem;

// Pulls "--name VALUE" out of the arguments; false when a value is missing.
bool takeOption(std::vector<std::string>& arguments, const std::string& name, std::optional<std::string>& value) {
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        // The name must match exactly and only its first occurrence is taken. A repeated option
        // stays in the list, where the caller's count of the remaining arguments then refuses it.
        if (arguments[i] != name) continue;
        if (i + 1 >= arguments.size()) return false;
        value = arguments[i + 1];
        // The name and its value both go, so an option may stand anywhere and the caller can count
        // and index what remains as positional arguments.
        arguments.erase(arguments.begin() + static_cast<std::ptrdiff_t>(i),
                        arguments.begin() + static_cast<std::ptrdiff_t>(i) + 2);
        return true;
    }
    // An absent option is no error: the value stays as it was, and the caller picks the default.
    return true;
}

// Follows a level's indices to its words and converts them to UTF-32, so that one element is one
// code point for the judging of letters.
std::vector<std::u32string> levelWords(const ContentFile& group, const ContentFile& words, int level,
                                       const std::string& language) {
    std::vector<std::u32string> result;
    for (const std::string& shown :
         lexiLink::Words::parseWords(words.bytes, lexiLink::Words::parseLevel(group.bytes, level, language))) {
        std::u32string word;
        engine::utf8ToUtf32(shown, word);
        result.push_back(word);
    }
    return result;
}
}  // namespace

int CheckWordsCommand::run(const std::vector<std::string>& givenArguments, std::ostream& out, std::ostream& err) {
    std::vector<std::string> arguments = givenArguments;
    std::optional<std::string> language;
    if (!takeOption(arguments, "--language", language) || arguments.size() != 1) {
        err << USAGE;
        return 2;
    }
    const std::optional<WordFolder> folder = WordFolder::read(arguments[0], language, err);
    if (!folder) return 1;
    const ContentFile* group = &folder->group;
    const ContentFile* words = &folder->words;
    // From here on the language is the one the folder settled on, so it holds a value even without
    // the option.
    language = folder->language;
    Diagnostics diagnostics(err);
    if (group->lines.empty()) diagnostics.error(group->path + ":1", "the group file holds no level");
    LevelMaker::Options judged;
    for (std::size_t level = 0; level < group->lines.size(); ++level) {
        const std::string place = Diagnostics::lineOf(group->path, level);
        // A problem may lie in the group file or in the words file, so the path is chosen for each
        // problem and the line number belongs to that file.
        for (const LevelProblem& problem :
             lexiLink::Words::checkLevel(group->bytes, words->bytes, static_cast<int>(level), *language)) {
            const std::string& file = problem.file == LevelProblem::GROUP_FILE ? group->path : words->path;
            diagnostics.error(Diagnostics::lineOf(file, static_cast<std::size_t>(problem.line)), problem.message);
        }
        const std::vector<std::u32string> shown = levelWords(*group, *words, static_cast<int>(level), *language);
        // Without words there is no board or wheel to judge; a level like this is left to
        // checkLevel to report.
        if (shown.empty()) continue;
        // Each level is judged with no limit on its board: a large board only shrinks.
        judged.largestBoard = 1 << 20;
        const std::string problem = LevelMaker::judge(shown, judged);
        // The kind of problem is told apart by its exact text. If either text changes in
        // LevelMaker it must change here too, or that problem drops from an error to a warning.
        if (problem == "a word without a place on the board" || problem == "a word the wheel cannot spell") {
            diagnostics.error(place, "level " + std::to_string(level) + " has " + problem);
        } else if (!problem.empty()) {
            diagnostics.warning(place, "level " + std::to_string(level) + " has " + problem);
        }
    }
    diagnostics.finish();
    out << group->lines.size() << " levels, " << diagnostics.errorCount() << " errors\n";
    return diagnostics.errorCount() == 0 ? 0 : 1;
}

int MakeLevelsCommand::run(const std::vector<std::string>& givenArguments, std::ostream& out, std::ostream& err) {
    std::vector<std::string> arguments = givenArguments;
    std::optional<std::string> levelsText;
    std::optional<std::string> language;
    if (!takeOption(arguments, "--levels", levelsText) || !takeOption(arguments, "--language", language) ||
        arguments.size() != 3) {
        err << USAGE;
        return 2;
    }
    // Text that is no integer leaves this empty and ends in the usage message, as does a number
    // below 1; only a missing option means 50.
    const std::optional<int> wanted = levelsText ? CommandArguments::integer(*levelsText) : std::optional<int>(50);
    if (!wanted || *wanted < 1) {
        err << USAGE;
        return 2;
    }
    const std::string sourcePath = arguments[1] + "/words.txt";
    if (!language) language = WordFolder::languageOfFolder(arguments[1]);
    const std::optional<ContentFile> list = ContentFile::read(arguments[0]);
    if (!list) {
        err << arguments[0] << ": error: cannot read the file\n";
        return 1;
    }
    // Both files may be absent: each then counts as empty, and opening it for appending below
    // creates it.
    ContentFile source = ContentFile::read(sourcePath).value_or(ContentFile{sourcePath, "", {}});
    ContentFile group = ContentFile::read(arguments[2]).value_or(ContentFile{arguments[2], "", {}});

    // The plain source reads like a scrambled file once each line is shifted, so the game's reader serves both.
    std::vector<std::u32string> sourceWords;
    // Every line gets an entry, blank ones too, because a word's place in this list must equal its
    // line index.
    for (const std::string& line : source.lines) {
        std::u32string word;
        engine::utf8ToUtf32(line, word);
        sourceWords.push_back(word);
    }
    std::set<std::u32string> taken;
    for (std::size_t level = 0; level < group.lines.size(); ++level) {
        std::vector<std::u32string> words;
        for (const int index : lexiLink::Words::parseLevel(group.bytes, static_cast<int>(level), *language)) {
            // An index outside the source is passed over, so the level's letters are gathered from
            // the words that do exist.
            if (index >= 0 && static_cast<std::size_t>(index) < sourceWords.size()) {
                words.push_back(sourceWords[static_cast<std::size_t>(index)]);
            }
        }
        // The new levels are made with these keys at hand, so that they do not repeat the letters
        // of a level already in the group file.
        taken.insert(LevelMaker::wheelKey(words));
    }
    // The count is made signed before subtracting, so a group with more levels than wanted gives a
    // negative number instead of wrapping. With 50 wanted and 12 present, 38 are missing.
    const int missing = *wanted - static_cast<int>(group.lines.size());
    if (missing <= 0) {
        out << group.path << " already holds " << group.lines.size() << " levels\n";
        return 0;
    }

    const LevelMaker::Result made = LevelMaker::make(list->bytes, taken, missing, LevelMaker::Options());
    // Both files are opened before either is written, so a failure to open one does not leave
    // words without their levels.
    std::ofstream sourceOut(sourcePath, std::ios::binary | std::ios::app);
    std::ofstream groupOut(group.path, std::ios::binary | std::ios::app);
    if (!sourceOut || !groupOut) {
        err << (sourceOut ? group.path : sourcePath) << ": error: cannot write the file\n";
        return 1;
    }
    // Without this line break the first new word would be joined to the last old one, and each new
    // index would point one line too far.
    if (!source.bytes.empty() && source.bytes.back() != '\n') sourceOut << "\n";
    if (!group.bytes.empty() && group.bytes.back() != '\n') groupOut << "\n";
    // Holds the index of the next line to be written and must advance once for every line sent to
    // the words file. With 120 lines present the first new word gets index 120.
    int line = static_cast<int>(source.lines.size());
    std::string previous = source.lines.empty() ? "" : source.lines.back();
    for (const std::vector<std::u32string>& words : made.levels) {
        std::string indices;
        for (const std::u32string& word : words) {
            // A line the game never plays in this language holds a copy of the previous word, used by no level.
            while (lexiLink::Words::isExcludedWord(*language, line)) {
                sourceOut << previous << "\n";
                ++line;
            }
            std::string text;
            engine::utf32ToUtf8(word, text);
            sourceOut << text << "\n";
            previous = text;
            indices += (indices.empty() ? "" : ";") + std::to_string(line++);
        }
        groupOut << indices << "\n";
    }
    out << "made " << made.levels.size() << " levels (" << group.lines.size() + made.levels.size() << " in all); "
        << made.wordsSkipped << " words of the list skipped\n";
    for (const auto& [reason, count] : made.refused) out << "refused " << count << ": " << reason << "\n";
    // The levels that were made are already in the files at this point. Exit code 1 tells the
    // caller that the target was missed, and a later run with another list counts them and makes
    // only the rest.
    if (static_cast<int>(made.levels.size()) < missing) {
        err << arguments[0] << ": error: the list gave only " << made.levels.size() << " of " << missing << " levels\n";
        return 1;
    }
    return 0;
}

}  // namespace content
