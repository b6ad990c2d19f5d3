#include <gtest/gtest.h>

#include <fstream>
#include <regex>

#include "Playthrough.h"

using playthrough::joined;
using playthrough::Playthrough;
using playthrough::visits;

namespace {

constexpr const char* CHALLENGE_LABEL = "footer/footerMenu/lexiLink/label";

// Whether the dumped scene itself is drawn: its own line, the first of the dump.
bool sceneVisible(const Playthrough& game, const std::string& dumpName) {
    std::ifstream dump(game.output() / dumpName);
    std::string first;
    std::getline(dump, first);
    return first.find(" visible=true ") != std::string::npos;
}

}  // namespace

// Kept screens visited again in one process, a purchase, and the countdown running out while the game is away.
TEST(Playthrough, OneProcessVisitsTheChallengeTwiceBuysCreditsAndComesBackToTheLoaderWithoutAFade) {
    Playthrough game("round-trip");
    Playthrough::Run run = game.play("round-trip.txt");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    std::vector<std::string> expected = visits("HomeScene");
    for (int visit = 0; visit < 2; ++visit) {
        expected.insert(expected.end(), {"LoaderDailyChallengeScene", "PlayScene", "LoaderScene", "HomeScene"});
    }
    expected.insert(expected.end(), {"StoreScene", "HomeScene", "LoaderPackScene", "LevelsScene"});
    const std::vector<std::string> twiceHome = visits("HomeScene", 2);
    expected.insert(expected.end(), twiceHome.begin(), twiceHome.end());
    EXPECT_EQ(joined(run.scenes), joined(expected)) << run.output;

    // The tutorial, then eight hours and a second away: the countdown ran out in the background.
    EXPECT_EQ(game.node("victory.txt", "-/content/title").text, "Level complete!");
    const std::string countdown = game.node("home-countdown.txt", CHALLENGE_LABEL).text;
    EXPECT_TRUE(std::regex_match(countdown, std::regex("7:59:[0-5][0-9]"))) << countdown;
    EXPECT_EQ(game.node("home-back.txt", CHALLENGE_LABEL).text, "Play");
    EXPECT_FALSE(game.node("home-back.txt", "footer/footerMenu/lexiLink/waitIcon").visible);

    // The second visit is the next level, clean: no tutorial line and no popup of the first visit.
    EXPECT_FALSE(game.node("challenge-again.txt", "tutorialText").visible);
    EXPECT_FALSE(game.node("challenge-again.txt", "-/content/title").found);
    std::string letters;
    for (int slot = 0; slot < 6; ++slot) {
        letters += game.node("challenge-again.txt", "letters/holder-" + std::to_string(slot) + "/letter/label").text;
    }
    EXPECT_EQ(letters, "SUMMER");

    // 35 after the tutorial and MUSE's credit, then 100 bought: the store shows them.
    EXPECT_EQ(game.node("store-bought.txt", "userCredits").text, "136");
    EXPECT_EQ(game.stored("credits"), "136");
    EXPECT_TRUE(game.showsAPicture("store-bought.png"));

    // Back from the levels and after a language change, 0.3 s into each visit: the loader is drawn, logo and all.
    for (const char* visit : {"loader-after-levels", "loader-after-language"}) {
        SCOPED_TRACE(visit);
        EXPECT_TRUE(sceneVisible(game, std::string(visit) + ".txt"));
        std::vector<playthrough::DumpedNode> pictures = game.nodes(std::string(visit) + ".txt", "-");
        ASSERT_GE(pictures.size(), 3u) << "backdrop, logo, illustration";
        for (const auto& picture : pictures) EXPECT_TRUE(picture.visible);
        EXPECT_TRUE(game.showsAPicture(std::string(visit) + ".png"));
    }
    EXPECT_EQ(game.node("home-end.txt", CHALLENGE_LABEL).text, "Play");
}
