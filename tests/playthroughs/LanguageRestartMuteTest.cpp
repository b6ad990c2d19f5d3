/*
 * Walks through the languages, a restart of the progress, mute and the store in one long run, then
 * starts the game again to see what was kept. Three runs share one saved game: a plain visit to
 * the home screen, the walk itself, and a last start that has only the saved game to go by.
 * Credits and score are written into the store between the first two. Dumps taken at points along
 * the script let one run show the state before the wipe and after it.
 */
#include <gtest/gtest.h>

#include "Playthrough.h"

using playthrough::joined;
using playthrough::Playthrough;
using playthrough::visits;

namespace {

constexpr const char* CREDITS = "header/headerMenu/btnCredits/normal/userCredits";
constexpr const char* SCORE = "header/headerMenu/btnRanking/normal/userScore";

}  // namespace

TEST(Playthrough, LanguagesRestartPopupAndMuteKeptAcrossARestart) {
    Playthrough game("language-restart-mute");
    // A player with some progress, so the restart has something to wipe.
    Playthrough::Run first = game.play("home-again.txt");
    ASSERT_EQ(first.exitCode, 0) << first.output;
    // Both amounts differ from a new player's 30 and 0, so the checks after the restart can tell a
    // wipe from values that never changed.
    game.store("credits", "int", "120");
    game.store("score", "int", "500");

    Playthrough::Run run = game.play("language-restart-mute.txt");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    // Launch, each of the three languages and the restart come home through the first loader; the store goes
    // back home directly.
    std::vector<std::string> expected = visits("HomeScene", 5);
    expected.insert(expected.end(), {"StoreScene", "HomeScene"});
    EXPECT_EQ(joined(run.scenes), joined(expected)) << run.output;

    EXPECT_EQ(game.node("home-en.txt", CREDITS).text, "120");
    EXPECT_EQ(game.node("home-en.txt", SCORE).text, "500");
    // Spanish and Portuguese share the title, so only the play label tells them apart. English
    // comes twice, to show that the way back works too.
    const struct {
        const char* dump;
        const char* popular;
        const char* play;
    } languages[] = {
        {"home-en.txt", "Popular", "Play"},
        {"home-es.txt", "Populares", "Jugar"},
        {"home-pt.txt", "Populares", "Jogar"},
        {"home-en-again.txt", "Popular", "Play"},
    };
    for (const auto& language : languages) {
        EXPECT_EQ(game.node(language.dump, "popularTitle").text, language.popular) << language.dump;
        EXPECT_EQ(game.node(language.dump, "footer/footerMenu/lexiLink/label").text, language.play) << language.dump;
    }
    for (const char* shot : {"first-loader.png", "home-en.png", "language-popup.png", "store.png", "home-es.png",
                             "home-pt.png", "restart-popup.png"}) {
        EXPECT_TRUE(game.showsAPicture(shot)) << shot;
    }

    // Starting over: a new player's credits and score, the language kept.
    EXPECT_EQ(game.node("restarted.txt", CREDITS).text, "30");
    EXPECT_EQ(game.node("restarted.txt", SCORE).text, "0");
    EXPECT_EQ(game.node("restarted.txt", "popularTitle").text, "Popular");
    // Two nodes stand for one switch, and just one of them is visible at a time.
    EXPECT_FALSE(game.node("muted.txt", "header/headerMenu/mute").visible);
    EXPECT_TRUE(game.node("muted.txt", "header/headerMenu/unmute").visible);
    // The store is entered after the restart, as the scene list shows, so it has the wiped
    // credits.
    EXPECT_EQ(game.node("store.txt", "userCredits").text, "30");

    Playthrough::Run again = game.play("home-again.txt");
    ASSERT_EQ(again.exitCode, 0) << again.output;
    EXPECT_EQ(joined(again.scenes), joined(visits("HomeScene"))) << again.output;
    EXPECT_TRUE(game.node("home.txt", "header/headerMenu/unmute").visible) << "mute is kept";
    EXPECT_FALSE(game.node("home.txt", "header/headerMenu/mute").visible);
    EXPECT_EQ(game.node("home.txt", CREDITS).text, "30");
    EXPECT_EQ(game.stored("muted"), "true");
    EXPECT_EQ(game.stored("credits"), "30");
    EXPECT_EQ(game.stored("score"), "0");
    // English is also the device language play() sets by default, so the home screen alone could
    // not show that the choice was stored.
    EXPECT_EQ(game.stored("languageCode"), "en");
    EXPECT_TRUE(game.showsAPicture("home.png"));
}
