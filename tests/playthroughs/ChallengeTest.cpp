#include <gtest/gtest.h>

#include <regex>

#include "Playthrough.h"

using playthrough::joined;
using playthrough::Playthrough;
using playthrough::visits;

namespace {

constexpr const char* CHALLENGE_BUTTON = "footer/footerMenu/lexiLink";

}  // namespace

TEST(Playthrough, TheDailyChallengeTutorialThenTheNextLevelOnceItsTimeHasCome) {
    Playthrough game("challenge");
    Playthrough::Run run = game.play("challenge-tutorial.txt");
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
    EXPECT_TRUE(std::regex_match(countdown, std::regex("7:[0-5][0-9]:[0-5][0-9]"))) << countdown;
    EXPECT_TRUE(game.node("home-countdown.txt", std::string(CHALLENGE_BUTTON) + "/waitIcon").visible);
    for (const char* shot : {"challenge-loader.png", "tutorial.png", "victory.png", "home-countdown.png"}) {
        EXPECT_TRUE(game.showsAPicture(shot)) << shot;
    }
    EXPECT_EQ(game.stored("currentLevelLevel_enUS"), "1");
    EXPECT_EQ(game.stored("credits"), "35");

    // The saved time moved back: the challenge is open again with its next level.
    game.store("promoWillBeAvailable", "int", "1000");
    Playthrough::Run next = game.play("challenge-next.txt");
    ASSERT_EQ(next.exitCode, 0) << next.output;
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
