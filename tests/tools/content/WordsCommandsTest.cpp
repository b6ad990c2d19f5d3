/*
 * Runs the word checker and the level maker on small folders written for each test, and compares
 * exit codes, messages and the files left behind. A line of group.txt is one level: indexes,
 * counted from 0 and joined by semicolons, into the lines of words.txt. The level maker is tested
 * both directly on a word list and through its command, which appends to an existing folder.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "ScrambledFile.h"
#include "TempDir.h"
#include "content/ContentFile.h"
#include "content/LevelMaker.h"
#include "content/WordsCommands.h"
#include "lexilink/EncryptDecrypt.h"

using content::CheckWordsCommand;
using content::LevelMaker;
using content::MakeLevelsCommand;

namespace {
struct ToolRun {
    int exitCode;
    std::string out;
    std::string err;
};

// Command is a type with a static run that takes the arguments and two streams. They are captured
// apart because the checker writes its findings to err and its totals to out.
template <class Command>
ToolRun run(const std::vector<std::string>& arguments) {
    std::ostringstream out;
    std::ostringstream err;
    const int code = Command::run(arguments, out, err);
    return {code, out.str(), err.str()};
}

// A word folder named "en" holding the group file and the words (Latin-1) scrambled as the game stores them.
std::string wordFolder(const testsupport::TempDir& dir, const std::string& group,
                       const std::vector<std::string>& words) {
    dir.write("en/group.txt", group);
    dir.write("en/words.txt", testsupport::scrambledFile<lexiLink::EncryptDecrypt>(words));
    return (dir.path() / "en").string();
}
}  // namespace

TEST(CheckWords, ReportsEachBrokenLevelAtItsLineAndFails) {
    testsupport::TempDir dir;
    // Levels count from 0 and lines from 1. Level 0 is sound, level 1 is empty, level 2 has an
    // index out of range, level 3 uses M4R, level 4 pairs ASA with XYZ, and level 5 holds the long
    // word: 5 letters plus 16, so 21.
    const std::string folder = wordFolder(dir, "0;1;2\n\n0;9\n3\n1;4\n0;1;5\n",
                                          {"CASA", "ASA", "SAL", "M4R", "XYZ", "CASAS" + std::string(16, 'A')});
    const ToolRun result = run<CheckWordsCommand>({folder});
    EXPECT_EQ(result.exitCode, 1);
    const std::vector<std::string> expected = {
        "/en/group.txt:2: error: level 1 has no words",
        "/en/group.txt:3: error: word index 9 is past the words file's 6 lines",
        "/en/words.txt:4: error: byte 0x34 is no letter",
        "/en/words.txt:6: error: a word of 21 letters; the board shows at most 20, so the level is played without it",
    };
    for (const std::string& message : expected) {
        EXPECT_NE(result.err.find(message), std::string::npos) << message << "\n" << result.err;
    }
    // ASA and XYZ share no letter: XYZ lies apart from the crossword.
    EXPECT_NE(result.err.find("/en/group.txt:5: warning: level 4 has a word crossing no other"), std::string::npos)
        << result.err;
    EXPECT_EQ(result.err.find("group.txt:1:"), std::string::npos) << "level 0 is sound:\n" << result.err;
    EXPECT_EQ(result.err.find("group.txt:6: warning"), std::string::npos) << "level 5 plays without it:\n"
                                                                          << result.err;
    // The warning is not counted among the errors, while the empty level is counted among the
    // levels.
    EXPECT_EQ(result.out, "6 levels, 4 errors\n");
}

TEST(CheckWords, ASoundFolderPassesAndAMissingOneIsAnError) {
    testsupport::TempDir dir;
    EXPECT_EQ(run<CheckWordsCommand>({wordFolder(dir, "0;1;2\n", {"CASA", "ASA", "SAL"})}).exitCode, 0);
    // A missing folder is a failed check and gives 1; a call without arguments gives 2.
    EXPECT_EQ(run<CheckWordsCommand>({(dir.path() / "missing").string()}).exitCode, 1);
    EXPECT_EQ(run<CheckWordsCommand>({}).exitCode, 2);
}

TEST(LevelMaker, LevelsCrossOnASmallBoardSpellOnTheWheelAndNeverRepeatTheirLetters) {
    const std::string list =
        "stone\nnotes\nonset\ntones\nnote\ntone\nnose\nson\none\nten\nnet\nsent\neon\n"
        "planet\nplane\nplant\nplan\nlane\nlean\npant\nant\ntan\npen\nlap\nnap\n"
        "Paris\nzzz\ndon't\ntoes\ntoe\n";
    const LevelMaker::Options options;
    const LevelMaker::Result result = LevelMaker::make(list, {}, 10, options);
    // Without this, an empty result would skip the loop below and its checks would pass unseen.
    ASSERT_FALSE(result.levels.empty());
    std::set<std::u32string> wheels;
    for (const std::vector<std::u32string>& level : result.levels) {
        // judge answers with an empty string when it has no objection. It gets the same options
        // that make was given.
        EXPECT_EQ(LevelMaker::judge(level, options), "");
        EXPECT_GE(level.size(), 4u);
        EXPECT_LE(level.size(), 5u);
        // insert reports false in second when the key is already in the set, so two levels with
        // the same wheel fail here.
        EXPECT_TRUE(wheels.insert(LevelMaker::wheelKey(level)).second) << "two levels alike";
        for (const std::u32string& word : level) EXPECT_NE(word, U"PARIS") << "names are skipped";
        EXPECT_EQ(std::count(level.begin(), level.end(), U"TOES"), 0) << "TOE is listed, TOES is its plural";
    }
    // The wheels come from STONE, ONSET, PLANET, PLANE and PLANT (NOTES and TONES are NOTE's and TONE's -s
    // forms); STONE and ONSET share their letters, so one of them is refused.
    EXPECT_EQ(result.refused.at("the same letters as another level"), 1);
    // Each of the five candidates ends either as a level or in one refusal count, so the two add
    // up to 5 however the others are judged.
    int considered = static_cast<int>(result.levels.size());
    for (const auto& [reason, count] : result.refused) considered += count;
    EXPECT_EQ(considered, 5);
}

TEST(MakeLevels, AppendsLevelsAfterTheExistingOnesAndReportsWhatItRefused) {
    testsupport::TempDir dir;
    // Written as plain text, unlike in wordFolder. Its four words take the indexes 0 to 3.
    dir.write("en/words.txt", "CASA\nASA\nSAL\nLAS\n");
    dir.write("en/group.txt", "0;1;2;3\n");
    dir.write("list.txt", "stone\nnote\ntone\nnose\nson\nplanet\nplane\nplant\nlane\nant\nzebra\nbra\n");
    const std::string folder = (dir.path() / "en").string();
    // The number after --levels is the total wanted, not the number to add: one level exists, so
    // two are made to reach 3.
    const ToolRun made =
        run<MakeLevelsCommand>({"--levels", "3", (dir.path() / "list.txt").string(), folder, folder + "/group.txt"});
    EXPECT_EQ(made.exitCode, 0) << made.err;
    EXPECT_NE(made.out.find("made 2 levels (3 in all)"), std::string::npos) << made.out;
    const std::optional<content::ContentFile> group = content::ContentFile::read(folder + "/group.txt");
    ASSERT_TRUE(group);
    // ASSERT rather than EXPECT, because the lines are indexed next.
    ASSERT_EQ(group->lines.size(), 3u);
    EXPECT_EQ(group->lines[0], "0;1;2;3");
    // New words go after the four existing ones, so the first new level starts with index 4.
    EXPECT_EQ(group->lines[1].substr(0, 2), "4;");

    // The same call again finds the total already reached.
    const ToolRun again =
        run<MakeLevelsCommand>({"--levels", "3", (dir.path() / "list.txt").string(), folder, folder + "/group.txt"});
    EXPECT_NE(again.out.find("already holds 3 levels"), std::string::npos) << again.out;
    // Nine in all would need six more than the folder now holds; the short list cannot supply
    // them, so the command fails and says what it refused.
    const ToolRun tooFew =
        run<MakeLevelsCommand>({"--levels", "9", (dir.path() / "list.txt").string(), folder, folder + "/group.txt"});
    EXPECT_EQ(tooFew.exitCode, 1);
    EXPECT_NE(tooFew.out.find("refused"), std::string::npos) << tooFew.out;
}
