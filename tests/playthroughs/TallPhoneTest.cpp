/*
 * Plays one script at 1080x2340 and checks the order of the screens, that each listed screenshot
 * holds a picture, and a few nodes of the dumps.
 */
#include <gtest/gtest.h>

#include "Playthrough.h"

using playthrough::joined;
using playthrough::Playthrough;
using playthrough::visits;

// The layouts written for a landscape screen also serve a tall phone, whose visible area is 174 points wide.
TEST(Playthrough, TheMenusAndAQuestionOnATallPhone) {
    Playthrough game("tall-phone");
    // Has to be in the saved game before play starts the process that uses it. No credits are
    // stored, so the 30 expected below comes from the game itself.
    game.store("isFirstRun", "bool", "false");
    Playthrough::Run run = game.play("tall-phone.txt", "--frame 1080x2340");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    // The first visit and the eight scenes after it make ten names, compared as one string so that
    // a failure shows both sequences.
    std::vector<std::string> expected = visits("HomeScene");
    expected.insert(expected.end(), {"StoreScene", "HomeScene", "LoaderPackScene", "LevelsScene", "PlayScene",
                                     "LevelsScene", "LoaderScene", "HomeScene"});
    EXPECT_EQ(joined(run.scenes), joined(expected)) << run.output;
    for (const char* shot : {"home.png", "store.png", "levels.png", "play.png", "help.png", "loader.png"}) {
        EXPECT_TRUE(game.showsAPicture(shot)) << shot;
    }
    EXPECT_EQ(game.node("home.txt", "header/headerMenu/btnCredits/normal/userCredits").text, "30");
    EXPECT_EQ(game.node("play.txt", "PlayScene/userCredits").text, "30");
    EXPECT_TRUE(game.node("loader.txt", "-").visible) << "the first loader is drawn without a fade too";
    EXPECT_TRUE(game.node("home-again.txt", "footer/footerMenu/lexiLink").visible);
}
