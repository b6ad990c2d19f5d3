/*
 * Runs two scripted playthroughs of the daily challenge and checks what each leaves behind: the
 * order of scenes, the node dumps, the pictures and the stored values. Both tests build the
 * expected scene list from a visit home plus the loader and play scenes, then compare it with the
 * run as joined text. One Playthrough keeps its stored values from one play call to the next, so a
 * value has to be stored before the run that depends on it. The helpers in the middle read the
 * board and the letter wheel out of a dump.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "Playthrough.h"

using playthrough::joined;
using playthrough::Playthrough;
using playthrough::visits;

namespace {

// Wrapped in std::string wherever a child's path is appended, because two C strings cannot be
// joined with +.
constexpr const char* CHALLENGE_BUTTON = "footer/footerMenu/lexiLink";

}  // namespace

TEST(Playthrough, TheDailyChallengeTutorialThenTheNextLevelOnceItsTimeHasCome) {
    Playthrough game("challenge");
    Playthrough::Run run = game.play("challenge-tutorial.txt");
    // An ASSERT ends the test here, since the dumps and stored values checked below are only worth
    // reading after a run that finished.
    ASSERT_EQ(run.exitCode, 0) << run.output;
    // Every way out of the challenge goes home through the first loader.
    std::vector<std::string> expected = visits("HomeScene");
    expected.insert(expected.end(), {"LoaderDailyChallengeScene", "PlayScene"});
    const std::vector<std::string> home = visits("HomeScene");
    expected.insert(expected.end(), home.begin(), home.end());
    EXPECT_EQ(joined(run.scenes), joined(expected)) << run.output;

    EXPECT_TRUE(game.node("tutorial.txt", "tutorialText").visible);
    EXPECT_EQ(game.node("tutorial.txt", "answer").text, "STONE") << "the word the hand traces";
    EXPECT_GT(game.node("tutorial.txt", "letters/-").width, 20) << "the hand on the wheel";
    EXPECT_EQ(game.node("victory.txt", "-/content/title").text, "Level complete!");
    // The next challenge is eight hours away: counted down on the button, behind the wait icon.
    const std::string countdown = game.node("home-countdown.txt", std::string(CHALLENGE_BUTTON) + "/label").text;
    // regex_match has to match the whole text, so 7:59:48 passes, while 8:00:00 or a label with
    // extra words fails. The hour is 7 because some time has already passed since the eight hours
    // began.
    EXPECT_TRUE(std::regex_match(countdown, std::regex("7:[0-5][0-9]:[0-5][0-9]"))) << countdown;
    EXPECT_TRUE(game.node("home-countdown.txt", std::string(CHALLENGE_BUTTON) + "/waitIcon").visible);
    for (const char* shot : {"challenge-loader.png", "tutorial.png", "victory.png", "home-countdown.png"}) {
        EXPECT_TRUE(game.showsAPicture(shot)) << shot;
    }
    EXPECT_EQ(game.stored("currentLevelLevel_enUS"), "1");
    EXPECT_EQ(game.stored("credits"), "35");

    // The saved time moved back: the challenge is open again with its next level.
    game.store("promoWillBeAvailable", "int", "1000");
    // This run goes on from the first one's saved game: the stored level moves from 1 to 2 and the
    // credits from 35 to 40.
    Playthrough::Run next = game.play("challenge-next.txt");
    ASSERT_EQ(next.exitCode, 0) << next.output;
    // The assignment drops the first run's list. This run ends on the play scene, so no second
    // visit home is appended.
    expected = visits("HomeScene");
    expected.insert(expected.end(), {"LoaderDailyChallengeScene", "PlayScene"});
    EXPECT_EQ(joined(next.scenes), joined(expected)) << next.output;
    EXPECT_EQ(game.node("home-available.txt", std::string(CHALLENGE_BUTTON) + "/label").text, "Play");
    EXPECT_FALSE(game.node("home-available.txt", std::string(CHALLENGE_BUTTON) + "/waitIcon").visible);
    EXPECT_EQ(game.node("victory-next.txt", "-/content/title").text, "Level complete!");
    EXPECT_TRUE(game.showsAPicture("level.png"));
    EXPECT_TRUE(game.showsAPicture("victory-next.png"));
    EXPECT_EQ(game.stored("currentLevelLevel_enUS"), "2");
    EXPECT_EQ(game.stored("credits"), "40");
}

namespace {

// The letters a dump shows on the board, row by row from the lowest: one per uncovered cell.
std::string boardLetters(const Playthrough& game, const std::string& dumpName) {
    // All 64 cells are asked for, and a cell without text adds nothing. The length of the result
    // is therefore the number of letters showing, as long as each is a single byte.
    std::string letters;
    for (int row = 0; row < 8; ++row) {
        for (int column = 0; column < 8; ++column) {
            const std::string cell = "canvas/-/cel-r" + std::to_string(row) + "-c" + std::to_string(column);
            letters += game.node(dumpName, cell + "/label").text;
        }
    }
    return letters;
}

// The dump lines of the wheel's letters, which carry where each letter stands.
std::vector<std::string> wheelLetters(const Playthrough& game, const std::string& dumpName) {
    // A dump that cannot be opened gives an empty list, which is why the test also checks the size
    // of a list and not only that two lists differ.
    std::ifstream dump(game.output() / dumpName);
    std::vector<std::string> lines;
    bool inWheel = false;
    for (std::string line; std::getline(dump, line);) {
        // rfind with position 0 tests how the line starts. Two spaces and "letters" open the
        // section, the next line indented by exactly two spaces closes it, and deeper lines leave
        // the flag as it is.
        if (line.rfind("  letters ", 0) == 0)
            inWheel = true;
        else if (line.rfind("  ", 0) == 0 && line[2] != ' ')
            inWheel = false;
        // The whole line is kept, so the same letters at other places compare as different.
        if (inWheel && line.find(" text=\"") != std::string::npos) lines.push_back(line);
    }
    return lines;
}

}  // namespace

TEST(Playthrough, TheChallengeVisitedTwiceInOneRunPlaysAsTheFirstTime) {
    Playthrough game("challenge-twice");
    // Stored before the run so that the challenge starts past its tutorial; the second-visit dump
    // is checked for that below.
    game.store("currentLevelLevel_enUS", "int", "1");
    Playthrough::Run run = game.play("challenge-twice.txt");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    std::vector<std::string> expected = visits("HomeScene");
    for (int visit = 0; visit < 2; ++visit) {
        expected.insert(expected.end(), {"LoaderDailyChallengeScene", "PlayScene"});
        const std::vector<std::string> home = visits("HomeScene");
        expected.insert(expected.end(), home.begin(), home.end());
    }
    EXPECT_EQ(joined(run.scenes), joined(expected)) << "the loader opens the play screen again" << run.output;

    const std::string first = boardLetters(game, "first-visit.txt");
    EXPECT_EQ(first.size(), 6u) << first;
    EXPECT_EQ(boardLetters(game, "second-visit.txt"), first) << "the word found on the first visit shows again";
    EXPECT_FALSE(game.node("second-visit.txt", "tutorialText").visible);
    // More letters than on the second visit means that another word was uncovered after the
    // return.
    EXPECT_GT(boardLetters(game, "shuffled.txt").size(), first.size()) << "the wheel takes a word again";
    EXPECT_NE(wheelLetters(game, "shuffled.txt"), wheelLetters(game, "second-visit.txt")) << "shuffled";
    EXPECT_EQ(wheelLetters(game, "second-visit.txt").size(), 6u);
    EXPECT_TRUE(game.node("home-after.txt", std::string(CHALLENGE_BUTTON)).found) << "the back key went home";
    EXPECT_TRUE(game.showsAPicture("second-visit.png"));
    EXPECT_TRUE(game.showsAPicture("shuffled.png"));
    EXPECT_EQ(game.stored("answeredWords_enUS"), "MUSE,SUMMER,");
    EXPECT_EQ(game.stored("credits"), "32");
    // Still the value stored before the run: the two words found do not move the level on.
    EXPECT_EQ(game.stored("currentLevelLevel_enUS"), "1");
}
