/*
 * Starts the game twice with the same host profile and the same saved game. The first run has to
 * bring the account's credits, score, name and level progress into the game; the second has to
 * leave the saved values alone. The credits are changed between the two runs, so that a repeated
 * import would show.
 */
#include <gtest/gtest.h>

#include "Playthrough.h"

using playthrough::joined;
using playthrough::levelProgress;
using playthrough::Playthrough;
using playthrough::visits;

namespace {

constexpr const char* CREDITS = "header/headerMenu/btnCredits/normal/userCredits";
constexpr const char* SCORE = "header/headerMenu/btnRanking/normal/userScore";
constexpr const char* BUILT_IN_PACK = "popular/-/main/info";

}  // namespace

TEST(Playthrough, AnEarlierAccountIsImportedOnceAndTheLevelsShowIt) {
    Playthrough game("earlier-account");
    // The quotes keep the path a single argument even if it contains spaces.
    const std::string profile = "--host-profile '" + Playthrough::source("earlier-account.profile") + "'";
    Playthrough::Run run = game.play("earlier-account.txt", profile);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    // The pack loader is named as the first loader is.
    std::vector<std::string> expected = visits("HomeScene");
    expected.insert(expected.end(), {"LoaderPackScene", "LevelsScene"});
    EXPECT_EQ(joined(run.scenes), joined(expected)) << run.output;

    EXPECT_EQ(game.node("home.txt", CREDITS).text, "120");
    EXPECT_EQ(game.node("home.txt", SCORE).text, "3400");
    // The sum of the two levels checked next: 50 + 12 = 62 out of 2 x 50.
    EXPECT_EQ(game.node("home.txt", BUILT_IN_PACK).text, "62 / 100");
    // The extra parentheses keep the macro from splitting its arguments at the comma inside the
    // braces.
    EXPECT_EQ(levelProgress(game, "levels.txt"), (std::vector<std::string>{"50 / 50", "12 / 50"}));
    // The way back is drawn: its button picture is there.
    EXPECT_GT(game.node("levels.txt", "menu/back/normal").width, 20);
    EXPECT_TRUE(game.showsAPicture("home.png"));
    EXPECT_TRUE(game.showsAPicture("levels.png"));
    EXPECT_EQ(game.stored("name"), "Rita");
    EXPECT_EQ(game.stored("uid"), "u-7");

    // Credits spent since: the host still reports the old account, but it is never imported again.
    game.store("credits", "int", "90");
    // The same profile is passed again, so a second import would put the credits back to 120
    // instead of 90.
    Playthrough::Run again = game.play("earlier-account.txt", profile);
    ASSERT_EQ(again.exitCode, 0) << again.output;
    EXPECT_EQ(game.node("home.txt", CREDITS).text, "90");
    EXPECT_EQ(game.node("home.txt", SCORE).text, "3400");
    EXPECT_EQ(levelProgress(game, "levels.txt"), (std::vector<std::string>{"50 / 50", "12 / 50"}));
    EXPECT_EQ(game.stored("credits"), "90");
    EXPECT_EQ(game.stored("userIsMigrated"), "true");
}
