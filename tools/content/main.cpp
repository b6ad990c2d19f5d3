// brivo-content: prepares and checks the game's content files (values files, word files, crosswords, manifests).
#include <iostream>
#include <string>
#include <vector>

#include "content/BoardCommand.h"
#include "content/CheckPackCommand.h"
#include "content/LevelCommand.h"
#include "content/ManifestCommand.h"
#include "content/QuestionCommand.h"
#include "content/ScrambleCommand.h"
#include "content/StoreCommand.h"
#include "content/WordsCommands.h"

namespace {
const char* const USAGE =
    "usage: brivo-content COMMAND ARGUMENTS...\n"
    "\n"
    "Prepares and checks the game's content files.\n"
    "\n"
    "commands:\n"
    "  scramble KIND INPUT [OUTPUT]           scramble a plain 'values' or 'words' file line by line\n"
    "  unscramble KIND INPUT [OUTPUT]         turn a scrambled file back into plain text\n"
    "  board WORD...                          lay words out as the game does and draw the crossword\n"
    "  level [--language CODE] LANG-DIR N     print the words of level N of a challenge word folder\n"
    "  check-words [--language CODE] LANG-DIR check every level of a challenge word folder\n"
    "  make-levels WORD-LIST SOURCE-DIR GROUP add challenge levels made from a plain word list\n"
    "  question PACK-DIR LANG COUNTRY INDEX   print one question of a pack's values file\n"
    "  manifest PACK-DIR VERSION URL          build the manifests of a downloadable pack folder\n"
    "  check-pack PACK-DIR [--assets DIR]     check a quiz pack's files as the game reads them\n"
    "  store list|get|set WRITABLE-DIR [KEY [VALUE]]  read or write a saved game's user defaults\n"
    "\n"
    "'brivo-content COMMAND --help' explains a command.\n";

// One row for each command: the word that selects it, the help text, and a function whose return
// value becomes the exit code.
struct Command {
    const char* name;
    const char* usage;
    // A plain function pointer is enough because the lambdas in the table capture nothing. Each
    // one supplies the streams its command takes, which gives commands with different parameters
    // one common signature.
    int (*run)(const std::vector<std::string>&);
};

// A new command needs a row here and a line in USAGE above, which is written by hand and not built
// from this table. The rows copy usage pointers defined in other source files, so those should
// stay plain string literals: a pointer computed at start-up might not be set yet when the table
// is filled.
const Command COMMANDS[] = {
    {"scramble", content::ScrambleCommand::SCRAMBLE_USAGE,
     [](const std::vector<std::string>& arguments) {
         // This row and the next share one class; the flag alone sets the direction.
         return content::ScrambleCommand::run(true, arguments, std::cerr);
     }},
    {"unscramble", content::ScrambleCommand::UNSCRAMBLE_USAGE,
     [](const std::vector<std::string>& arguments) {
         return content::ScrambleCommand::run(false, arguments, std::cerr);
     }},
    {"board", content::BoardCommand::USAGE,
     [](const std::vector<std::string>& arguments) {
         return content::BoardCommand::run(arguments, std::cout, std::cerr);
     }},
    {"level", content::LevelCommand::USAGE,
     [](const std::vector<std::string>& arguments) {
         return content::LevelCommand::run(arguments, std::cout, std::cerr);
     }},
    {"check-words", content::CheckWordsCommand::USAGE,
     [](const std::vector<std::string>& arguments) {
         return content::CheckWordsCommand::run(arguments, std::cout, std::cerr);
     }},
    {"make-levels", content::MakeLevelsCommand::USAGE,
     [](const std::vector<std::string>& arguments) {
         return content::MakeLevelsCommand::run(arguments, std::cout, std::cerr);
     }},
    {"question", content::QuestionCommand::USAGE,
     [](const std::vector<std::string>& arguments) {
         return content::QuestionCommand::run(arguments, std::cout, std::cerr);
     }},
    {"check-pack", content::CheckPackCommand::USAGE,
     [](const std::vector<std::string>& arguments) { return content::CheckPackCommand::run(arguments, std::cerr); }},
    {"manifest", content::ManifestCommand::USAGE,
     [](const std::vector<std::string>& arguments) {
         return content::ManifestCommand::run(arguments, std::cout, std::cerr);
     }},
    {"store", content::StoreCommand::USAGE,
     [](const std::vector<std::string>& arguments) {
         return content::StoreCommand::run(arguments, std::cout, std::cerr);
     }},
};
}  // namespace

int main(int argc, char** argv) {
    // Leaves out argv[0], so words[0] is the command and the rest are its arguments.
    const std::vector<std::string> words(argv + 1, argv + argc);
    // The test for no words comes first, since words[0] does not exist then.
    if (words.empty() || words[0] == "--help" || words[0] == "-h") {
        (words.empty() ? std::cerr : std::cout) << USAGE;
        // Help that was asked for goes to standard output with code 0. A call without a command is
        // a usage error: the same text goes to standard error with code 2.
        return words.empty() ? 2 : 0;
    }
    for (const Command& command : COMMANDS) {
        if (words[0] != command.name) continue;
        const std::vector<std::string> arguments(words.begin() + 1, words.end());
        // Help is looked for at any position before the command runs, so 'store set --help'
        // changes nothing. The commands themselves never see --help or -h, which also means
        // neither can be passed to them as a value.
        for (const std::string& argument : arguments) {
            if (argument == "--help" || argument == "-h") {
                std::cout << command.usage;
                return 0;
            }
        }
        return command.run(arguments);
    }
    // Reached only when no row matched, because a match returns from inside the loop.
    std::cerr << "brivo-content: unknown command '" << words[0] << "'\n\n" << USAGE;
    return 2;
}
