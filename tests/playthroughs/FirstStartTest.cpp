#include <gtest/gtest.h>

#include "Playthrough.h"

using playthrough::joined;
using playthrough::levelProgress;
using playthrough::Playthrough;
using playthrough::visits;

namespace {

constexpr const char* PORTUGUESE = "LANG=pt_BR.UTF-8";
constexpr const char* BUILT_IN_PACK = "popular/-/main/info";
constexpr const char* PLAY_CREDITS = "PlayScene/userCredits";

}  // namespace

// First-run mode belongs to a new Portuguese player.
TEST(Playthrough, AFirstStartPlaysTheWholeBuiltInPackToTheEndAndHome) {
    Playthrough game("first-start");
    Playthrough::Run run = game.play("first-start.txt", "", PORTUGUESE);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    // The music pack's tap leads nowhere; six play scenes (question 2 twice), the last left by the back key.
    std::vector<std::string> expected = visits("HomeScene");
    expected.insert(expected.end(), {"LoaderPackScene", "LevelsScene"});
    expected.insert(expected.end(), 6, "PlayScene");
    expected.push_back("LevelsScene");
    EXPECT_EQ(joined(run.scenes), joined(expected)) << run.output;

    EXPECT_EQ(game.node("home-first-run.txt", BUILT_IN_PACK).text, "0 / 100");
    EXPECT_TRUE(game.node("levels-first-run.txt", "tutorialHand").visible);
    // 30 credits, +1 for PARIS, the wrong MAÇA costs none, -4 for its hint, +1 for it, -8 for the skip,
    // +5 for the video.
    EXPECT_EQ(game.node("play-before-video.txt", PLAY_CREDITS).text, "20");
    EXPECT_EQ(game.node("play-after-video.txt", PLAY_CREDITS).text, "25");
    EXPECT_EQ(game.node("play-after-video.txt", "PlayScene/answeredTotal").text, "4");
    EXPECT_EQ(levelProgress(game, "levels-after.txt"), (std::vector<std::string>{"4 / 50", "0 / 50"}));
    for (const char* shot :
         {"home-first-run.png", "levels-hand.png", "play-tutorial.png", "right.png", "play-picture.png", "wrong.png",
          "help-hint.png", "play-options.png", "skip-popup.png", "video-popup.png"}) {
        EXPECT_TRUE(game.showsAPicture(shot)) << shot;
    }
    EXPECT_EQ(game.stored("credits"), "26");
    // 100 for each right answer, 10 off for the wrong one; a skip scores nothing.
    EXPECT_EQ(game.stored("score"), "290");
    EXPECT_EQ(game.stored("isFirstRun"), "false");
    EXPECT_EQ(game.stored("packs"), R"({"main":{"1":4,"answeredCount":4,"totalCount":100},"totalAnsweredCount":4})");

    // A restart on the same saved game, then the other 96 questions with auto-play: each played once but question
    // 7, picked wrong first; level 1 finished before level 2 opens, the pack's last answer leading to the end and
    // home.
    Playthrough::Run rest = game.play("rest-of-pack.txt", "--auto-play", PORTUGUESE);
    ASSERT_EQ(rest.exitCode, 0) << rest.output;
    expected = visits("HomeScene");
    expected.insert(expected.end(), {"LoaderPackScene", "LevelsScene"});
    expected.insert(expected.end(), 47, "PlayScene");
    expected.push_back("LevelsScene");
    expected.insert(expected.end(), 50, "PlayScene");
    expected.push_back("TheEndScene");
    const std::vector<std::string> home = visits("HomeScene");
    expected.insert(expected.end(), home.begin(), home.end());
    EXPECT_EQ(joined(rest.scenes), joined(expected)) << rest.output;
    EXPECT_EQ(levelProgress(game, "levels-before-rest.txt"), (std::vector<std::string>{"4 / 50", "0 / 50"}));
    EXPECT_EQ(levelProgress(game, "levels-after-level-1.txt"), (std::vector<std::string>{"50 / 50", "0 / 50"}));
    EXPECT_EQ(game.node("play-five-options.txt", "PlayScene/answeredTotal").text, "34");
    EXPECT_EQ(game.node("end.txt", "title").text, "Pacote completo!");
    EXPECT_EQ(game.node("home-finished.txt", BUILT_IN_PACK).text, "100 / 100");
    for (const char* shot : {"play-five-options.png", "play-audio.png", "end.png", "home-finished.png"}) {
        EXPECT_TRUE(game.showsAPicture(shot)) << shot;
    }
    // The whole saved game at the end: 100 points for each of the other 96 answers on top of the first 290 and 10
    // off for the wrong pick, a credit for each right answer, the pack finished.
    EXPECT_EQ(game.storeListing(),
              "countryCode\tstring\tBR\n"
              "credits\tint\t122\n"
              "hasRewardedVideo\tbool\ttrue\n"
              "isFirstRun\tbool\tfalse\n"
              "languageCode\tstring\tpt\n"
              "needToSyncPacks\tbool\ttrue\n"
              "packs\tstring\t"
              R"({"main":{"1":50,"2":50,"answeredCount":100,"totalCount":100},"totalAnsweredCount":100})"
              "\n"
              "score\tint\t9880\n"
              "userIsMigrated\tbool\ttrue\n");
}
