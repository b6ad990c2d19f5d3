/*
 * Runs the level checker over small group files and one shared scrambled words file, and compares
 * the problems it reports, in order, as short strings. A line of the group file is a level,
 * holding word indices separated by semicolons; each index picks a line of the words file. Both
 * are counted from 0.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ScrambledFile.h"
#include "lexilink/EncryptDecrypt.h"
#include "lexilink/LevelCheck.h"
#include "lexilink/WordFileParser.h"

using lexiLink::Words::LevelProblem;

TEST(LevelCheck, ReportsWhatTheGameWouldReadWrongAtItsLine) {
    // The position in this list is the index used by the rows below: 2 to 4 hold bytes that are no
    // letters, 5 starts with a Mac capital, 6 is exactly the longest allowed word and 7 is one
    // letter longer.
    const std::string words = testsupport::scrambledFile<lexiLink::EncryptDecrypt>(
        {"SOL", "caf\xE9", "M4R", "A-B", "\xD7", "\x81SA", std::string(lexiLink::Words::LONGEST_WORD, 'A'),
         std::string(lexiLink::Words::LONGEST_WORD + 1, 'A')});
    struct Case {
        const char* name;
        std::string group;
        int level;
        std::string language;
        std::vector<std::string> problems;  // "g3: ..." for group.txt line 3, "w2: ..." for words.txt line 2
    };
    // A bad index or an overlong word is reported on its own and the rest of the level is still
    // checked; the level counts as empty only when no word remains. Index 2882 is excluded for
    // "pt" before the range check, so it is not reported as past the 8 lines.
    const std::vector<Case> cases = {
        {"sound level", "0;1\n", 0, "en", {}},
        {"Mac capitals are letters", "5\n", 0, "en", {}},
        {"no words", "0\n\n", 1, "en", {"g1: level 1 has no words"}},
        {"past the end", "0\n1\n", 4, "en", {"g1: level 4 is past the last level (1); that one is played"}},
        {"index past the words file", "0;9\n", 0, "en", {"g0: word index 9 is past the words file's 8 lines"}},
        {"not a number", "x;1\n", 0, "en", {"g0: 'x' is no word index"}},
        {"digits and signs are no letters",
         "2;3;4\n",
         0,
         "en",
         {"w2: byte 0x34 is no letter", "w3: byte 0x2D is no letter", "w4: byte 0xD7 is no letter"}},
        {"excluded words do not count", "2882\n", 0, "pt", {"g0: level 0 has no words"}},
        {"the longest word the board shows", "6\n", 0, "en", {}},
        {"a longer word is left out",
         "0;7\n",
         0,
         "en",
         {"w7: a word of 21 letters; the board shows at most 20, so the level is played without it"}},
        {"a level of only such a word has none",
         "7\n",
         0,
         "en",
         {"w7: a word of 21 letters; the board shows at most 20, so the level is played without it",
          "g0: level 0 has no words"}},
        {"an empty group file", "", 0, "en", {"g0: the group file holds no level"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> found;
        for (const LevelProblem& problem : lexiLink::Words::checkLevel(c.group, words, c.level, c.language)) {
            // The prefix tells which file the line number belongs to, since the same number can
            // occur in both.
            found.push_back((problem.file == LevelProblem::GROUP_FILE ? "g" : "w") + std::to_string(problem.line) +
                            ": " + problem.message);
        }
        EXPECT_EQ(found, c.problems);
    }
}
