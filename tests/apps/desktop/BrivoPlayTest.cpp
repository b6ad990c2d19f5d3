/*
 * Runs the brivo-play program as a separate process and judges it from outside, by its exit code,
 * its printed lines, and the pictures and node dumps it writes. Each test works in its own
 * temporary folder, which is also the program's working folder, so relative paths in arguments and
 * scripts resolve there. Scripted runs advance by fixed steps, which is why positions, countdowns
 * and whole pictures can be compared exactly. The saved game stays in that folder between runs of
 * one test, so a second run continues from the first.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "CommandRun.h"
#include "TempDir.h"
#include "TestOutput.h"
#include "common/RgbaImage.h"

namespace {

using PlayResult = testsupport::CommandResult;

// Runs brivo-play with the arguments (a shell text) in `folder`, stdout and stderr together; the saved game goes
// to "saves" there, never to the user's own folder.
PlayResult brivoPlay(const std::filesystem::path& folder, const std::string& arguments,
                     const std::string& environment = "") {
    // The arguments go to the shell as they are, so a caller must quote paths that may contain
    // spaces. The environment text is placed before the program and may therefore be an env
    // command that removes variables.
    return testsupport::runCommand("cd '" + folder.string() + "' && " + environment +
                                   " '" BRIVO_PLAY "' --writable saves " + arguments);
}

// A picture that cannot be read fails the test here and is replaced by a 1 x 1 image, so the
// caller still gets an object. Tests that go on to read pixels of a picture of uncertain size
// check the size first.
tools::RgbaImage picture(const std::filesystem::path& path) {
    std::string error;
    std::optional<tools::RgbaImage> image = tools::RgbaImage::load(path.string(), error);
    EXPECT_TRUE(image) << error;
    return image ? *image : tools::RgbaImage(1, 1);
}

// Matches pure red exactly, so a blended edge does not count. Rows count from the top: in a 320
// pixel high picture y = 300 lies 20 pixels above the bottom edge.
bool isRed(const tools::RgbaImage& image, int x, int y) {
    const uint8_t* p = image.pixelAt(x, y);
    return p[0] == 255 && p[1] == 0 && p[2] == 0;
}

const std::string FIXTURE = std::string(BRIVO_FIXTURES) + "/still.xml";

}  // namespace

TEST(BrivoPlay, OffscreenRunWritesTheSceneAfterItsTime) {
    testsupport::TempDir dir;
    // 480 x 320 pixels show the 480 x 320 design one to one.
    PlayResult run = brivoPlay(
        dir.path(), "--offscreen --frame 480x320 --scene '" + FIXTURE + "' --seconds 0.5 --screenshot shot.png");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("screenshot written to shot.png"), std::string::npos) << run.output;
    tools::RgbaImage shot = picture(dir.path() / "shot.png");
    // The size is asserted before any pixel is read, because the positions below lie outside a
    // smaller picture.
    ASSERT_EQ(shot.width(), 480);
    ASSERT_EQ(shot.height(), 320);
    const uint8_t* background = shot.pixelAt(400, 100);
    EXPECT_EQ(background[0], 0x20);
    EXPECT_EQ(background[1], 0x40);
    EXPECT_EQ(background[2], 0x80);
    // Half way through its one-second move of 200 points the block stands near x = 100.
    EXPECT_TRUE(isRed(shot, 120, 300));
    EXPECT_FALSE(isRed(shot, 20, 300));
}

TEST(BrivoPlay, APreviewShowsOverBlackNotTheFirstLoadersColour) {
    testsupport::TempDir dir;
    dir.write("block.xml", "<scene><colorlayer name=\"block\" color=\"ff0000\" size=\"40,40\"/></scene>");
    PlayResult run =
        brivoPlay(dir.path(), "--offscreen --frame 480x320 --scene block.xml --seconds 0.2 --screenshot shot.png");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    tools::RgbaImage shot = picture(dir.path() / "shot.png");
    const uint8_t* empty = shot.pixelAt(400, 100);
    // The channels are unsigned, so their sum is zero only when the pixel is fully black.
    EXPECT_EQ(empty[0] + empty[1] + empty[2], 0);
    // The 40 x 40 block has no position and sits in the lower left corner, covering columns 0 to
    // 39 and rows 280 to 319.
    EXPECT_TRUE(isRed(shot, 20, 300));
}

TEST(BrivoPlay, ScriptedRunTakesItsScreenshotsAtFixedSteps) {
    testsupport::TempDir dir;
    // The first picture is taken before any waiting, with the block at its start. One second later
    // its move of 200 points is over, so the pixel at x = 20 has become free and the one at x =
    // 220 is covered. The second name also needs a subfolder, which the program has to create.
    dir.write("run.txt", "screenshot start.png\nwait 1\nscreenshot later/end.png\n");
    PlayResult run =
        brivoPlay(dir.path(), "--offscreen --frame 480x320 --scene '" + FIXTURE + "' --script run.txt --output shots");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    tools::RgbaImage start = picture(dir.path() / "shots" / "start.png");
    tools::RgbaImage end = picture(dir.path() / "shots" / "later" / "end.png");
    EXPECT_TRUE(isRed(start, 20, 300));
    EXPECT_FALSE(isRed(end, 20, 300));
    EXPECT_TRUE(isRed(end, 220, 300));
    // The same script gives the same pictures.
    PlayResult again =
        brivoPlay(dir.path(), "--offscreen --frame 480x320 --scene '" + FIXTURE + "' --script run.txt --output again");
    ASSERT_EQ(again.exitCode, 0) << again.output;
    // Whole pictures are compared, so any dependence on real time would show up here.
    EXPECT_EQ(picture(dir.path() / "again" / "later" / "end.png").pixels(), end.pixels());
}

TEST(BrivoPlay, ScriptedTapOnAMenuItemRunsItsCallback) {
    testsupport::TempDir dir;
    // Press the button, then a disabled one, then empty space; only the first has an effect.
    dir.write("run.txt", "wait 0.2\ntap 240 160\nscreenshot menu.png\ntap 240 80\ntap 20 20\n");
    const std::string scene = std::string(BRIVO_FIXTURES) + "/menu/menu.xml";
    const std::filesystem::path screenshots = testsupport::testOutput(BRIVO_SCREENSHOTS);
    PlayResult run =
        brivoPlay(dir.path(), "--offscreen --frame 960x640 --scene '" + scene + "' --assets '" + BRIVO_SAMPLE_ASSETS +
                                  "' --script run.txt --output '" + screenshots.string() + "'");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    // The line break belongs to the searched text, so a longer callback name that starts the same
    // way does not match.
    const std::string pressed = "brivo-play: callback cb_play\n";
    size_t first = run.output.find(pressed);
    ASSERT_NE(first, std::string::npos) << run.output;
    // The search resumes behind the first hit, so finding nothing proves the callback ran exactly
    // once.
    EXPECT_EQ(run.output.find(pressed, first + pressed.size()), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("callback cb_off"), std::string::npos) << run.output;
    tools::RgbaImage shot = picture(screenshots / "menu.png");
    // The button is drawn at the centre (56 x 22 points at this frame's image scale): its orange face
    // left of the text.
    const uint8_t* face = shot.pixelAt(435, 335);
    // The frame has two pixels per point, so the centre is at 480,320 and this pixel lies 22.5
    // points left of it and 7.5 below. That is still inside the button, whose half size is 28 x
    // 11. Strong red with little blue is enough to tell orange, with no exact colour needed.
    EXPECT_GT(face[0], 200);
    EXPECT_LT(face[2], 60);
}

TEST(BrivoPlay, WithoutADisplayItDrawsOffscreenAndSaysWhereThePictureIs) {
    testsupport::TempDir dir;
    // No screenshot is asked for and --offscreen is missing: with both display variables removed
    // the program has to choose the offscreen run and the file name itself.
    PlayResult run = brivoPlay(dir.path(), "--frame 480x320 --scene '" + FIXTURE + "' --seconds 0.1",
                               "env -u DISPLAY -u WAYLAND_DISPLAY");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("no display"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("screenshot written to brivo-play.png"), std::string::npos) << run.output;
    EXPECT_TRUE(std::filesystem::exists(dir.path() / "brivo-play.png"));
}

TEST(BrivoPlay, WithoutASceneItPlaysTheGameFromItsLaunchAndNamesEachScene) {
    testsupport::TempDir dir;
    // This line is printed on the first start of a saved game, so it tells the two runs below
    // apart.
    const std::string firstStart = "level progress of the built-in pack asked for";
    PlayResult run = brivoPlay(dir.path(), "--offscreen --seconds 4 --screenshot home.png");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    size_t loader = run.output.find("scene LoaderScene\n");
    size_t home = run.output.find("scene HomeScene\n");
    ASSERT_NE(loader, std::string::npos) << run.output;
    ASSERT_NE(home, std::string::npos) << run.output;
    EXPECT_LT(loader, home);
    // The loader must be named once, when it starts to run, and not again on later frames.
    EXPECT_EQ(run.output.find("scene LoaderScene\n", loader + 1), std::string::npos) << run.output;
    EXPECT_NE(run.output.find(firstStart), std::string::npos) << run.output;
    EXPECT_TRUE(std::filesystem::exists(dir.path() / "home.png"));

    // The same saved game again, as `scripts/play --writable DIR` runs it without a display: no longer a first
    // start, and the default length of an offscreen run reaches home for its picture.
    PlayResult again = brivoPlay(dir.path(), "", "env -u DISPLAY -u WAYLAND_DISPLAY");
    ASSERT_EQ(again.exitCode, 0) << again.output;
    EXPECT_NE(again.output.find("scene HomeScene\n"), std::string::npos) << again.output;
    EXPECT_NE(again.output.find("screenshot written to brivo-play.png"), std::string::npos) << again.output;
    EXPECT_EQ(again.output.find(firstStart), std::string::npos) << again.output;
}

namespace {

// Seconds left on the first label of a dump that reads like a countdown (H:MM:SS); -1 when none does.
long countdownIn(const std::filesystem::path& dump) {
    // If the file cannot be opened, the loop reads no line and the result is -1, as when no
    // countdown is found.
    std::ifstream file(dump);
    const std::regex countdown(R"re( text="(\d+):(\d\d):(\d\d)")re");
    std::smatch found;
    for (std::string line; std::getline(file, line);) {
        if (std::regex_search(line, found, countdown)) {
            // The match points into the current line, so it is used before the next line is read.
            // A text of 0:59:50 gives 0 + 59 * 60 + 50 = 3590.
            return std::stol(found[1]) * 3600 + std::stol(found[2]) * 60 + std::stol(found[3]);
        }
    }
    return -1;
}

}  // namespace

TEST(BrivoPlay, AScriptedRunsCalendarStartsAtItsClockAndMovesWithTheFrames) {
    testsupport::TempDir dir;
    const long clock = 1798113600;
    // The folder has the name brivoPlay passes as --writable, so the settings stored here are the
    // ones the run reads.
    std::filesystem::create_directories(dir.path() / "saves");
    // The next daily challenge an hour after the clock's start: home counts down to it.
    for (const std::string& setting : {std::string("--type bool saves promoIsAvailable false"),
                                       "--type int saves promoWillBeAvailable " + std::to_string(clock + 3600)}) {
        testsupport::CommandResult set =
            testsupport::runCommand("cd '" + dir.path().string() + "' && '" BRIVO_CONTENT "' store set " + setting);
        ASSERT_EQ(set.exitCode, 0) << set.output;
    }
    dir.write("run.txt",
              "wait-scene 10 HomeScene\ndump start.txt\nwait 10\ndump later.txt\nbackground 600\ndump back.txt\n");
    // The same clock value feeds the stored time and the run, so the countdown depends on their
    // difference of 3600 seconds and not on today's date.
    PlayResult run =
        brivoPlay(dir.path(), "--offscreen --clock " + std::to_string(clock) + " --script run.txt --output out");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    size_t home = run.output.find("scene HomeScene\n");
    ASSERT_NE(home, std::string::npos) << run.output;
    EXPECT_LT(home, run.output.find("dump written to out/start.txt")) << "the dump waited for home";

    const long start = countdownIn(dir.path() / "out/start.txt");
    // Home opens a few seconds into the run, whatever the machine's pace.
    EXPECT_GT(start, 3600 - 10) << run.output;
    EXPECT_LT(start, 3600) << run.output;
    EXPECT_EQ(countdownIn(dir.path() / "out/later.txt"), start - 10) << "ten seconds of frames";
    // Time spent in the background counts as well: 10 seconds of frames and 600 away make 610.
    // Starting from 3596, the three dumps would read 3596, 3586 and 2986.
    EXPECT_EQ(countdownIn(dir.path() / "out/back.txt"), start - 610) << "and ten minutes away";
}

TEST(BrivoPlay, ADumpWritesTheRunningScenesNodeTree) {
    testsupport::TempDir dir;
    dir.write("run.txt", "wait 0.2\ndump trees/menu.txt\n");
    const std::string scene = std::string(BRIVO_FIXTURES) + "/menu/menu.xml";
    PlayResult run = brivoPlay(dir.path(), "--offscreen --frame 960x640 --scene '" + scene + "' --assets '" +
                                               BRIVO_SAMPLE_ASSETS + "' --script run.txt --output out");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("scene ScenePreview\n"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("dump written to out/trees/menu.txt"), std::string::npos) << run.output;
    std::ifstream file(dir.path() / "out" / "trees" / "menu.txt");
    std::vector<std::string> lines;
    for (std::string line; std::getline(file, line);) lines.push_back(line);
    // Checked before lines[0] is read, since a missing dump leaves the list empty.
    ASSERT_GE(lines.size(), 4u);
    EXPECT_EQ(lines[0], "- ScenePreview visible=true pos=(240.0,160.0) size=(480.0,320.0)");
    // A label shows its text instead of its letters; a button inside its menu is one level deeper.
    auto title = std::find_if(lines.begin(), lines.end(), [](const std::string& line) {
        // Searching backwards from position 0 can match only at the start, so this tests a prefix.
        // Two leading spaces mark a child of the scene, four a child of its menu.
        return line.rfind("  title ", 0) == 0 &&
               line.find("Label visible=true pos=(240.0,260.0) size=(") != std::string::npos;
    });
    // The iterator is dereferenced below, so the test has to stop here when no title was found.
    ASSERT_NE(title, lines.end());
    EXPECT_NE(title->find(" text=\"Menu\""), std::string::npos) << *title;
    // The menu follows the title at once, which shows that the letters of the label were not
    // listed as nodes in between.
    EXPECT_EQ((title + 1)->rfind("  menu Menu visible=true", 0), 0u) << *(title + 1);
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& line) {
        return line.rfind("    off TextMenuItem visible=true pos=(240.0,80.0) size=(", 0) == 0;
    }));
}

TEST(BrivoPlay, AnAssetFolderGivenRelativeToTheWorkingFolderKeepsItsBitmapFonts) {
    testsupport::TempDir dir;
    // The font is copied both plain and as -midres, each description with its picture, so the run
    // finds it in either tier.
    for (const char* file : {"sans.fnt", "sans.png", "sans-midres.fnt", "sans-midres.png"}) {
        std::filesystem::create_directories(dir.path() / "content/fonts");
        std::filesystem::copy_file(std::string(BRIVO_SAMPLE_ASSETS) + "/fonts/" + file,
                                   dir.path() / "content/fonts" / file);
    }
    dir.write("content/text.xml",
              "<scene><colorlayer name=\"black\" color=\"000000\"/>"
              "<label name=\"word\" font=\"fonts/sans.fnt\" text=\"WWWW\" pos=\"50%,50%\" scale=\"3\"/></scene>");
    PlayResult run = brivoPlay(dir.path(), "--offscreen --scene text.xml --assets content --screenshot shot.png");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.output.find("cannot load bitmap font"), std::string::npos) << run.output;
    tools::RgbaImage shot = picture(dir.path() / "shot.png");
    int lit = 0;
    for (int y = 0; y < shot.height(); ++y) {
        // Each comparison adds 0 or 1, so this counts the pixels whose red is above 200. The scene
        // lays black under the text, so bright pixels can come only from the letters.
        for (int x = 0; x < shot.width(); ++x) lit += shot.pixelAt(x, y)[0] > 200;
    }
    EXPECT_GT(lit, 1000) << "the text is not drawn";
}

TEST(BrivoPlay, MistakesExitWithTheirReason) {
    testsupport::TempDir dir;
    // The first step of this script is valid, so the expected message also proves that lines are
    // counted from 1 and that the mistake is reported at its own line.
    dir.write("bad.txt", "wait 1\nfly 3\n");
    dir.write("profile.txt", "credits = 120\ncolour = red\n");
    dir.write("tree.txt", "dump ../tree.txt\n");
    // The first wait succeeds because a previewed scene runs under the name ScenePreview; the
    // second can never succeed and has to give up after its own limit.
    dir.write("scene.txt", "wait-scene 1 ScenePreview\nwait-scene 0.5 HomeScene\n");
    // The two spaces are intended: the message shows the searched text with a single one.
    dir.write("text.txt", "wait-text 0.2 Nowhere at  all\n");
    struct Case {
        std::string arguments;
        int exitCode;
        const char* says;
    };
    // Mistakes in the options, the host profile or the saved-game folder exit with 2, while a
    // scene or script that fails exits with 1. A folder and /dev/null are tried as well as a
    // missing file, because each needs its own reason. profile.txt serves twice, once as a profile
    // with an unknown key and once as a plain file where a folder is needed.
    const Case cases[] = {
        {"--help", 0, "usage: brivo-play"},
        {"--frame big", 2, "--frame needs WIDTHxHEIGHT"},
        {"--offscreen --scene '" + FIXTURE + "' --script bad.txt", 1, "bad.txt: line 2: unknown step 'fly'"},
        {"--offscreen --scene '" + FIXTURE + "' --script missing.txt", 1, "cannot read script missing.txt"},
        {"--offscreen --scene '" + FIXTURE + "' --script .", 1, "cannot read script .: is a folder"},
        {"--offscreen --scene '" + FIXTURE + "' --script /dev/null", 1, "/dev/null: is not a regular file"},
        {"--offscreen --host-profile .", 2, ".: cannot be read: is a folder"},
        {"--offscreen --host-profile /dev/null", 2, "/dev/null: cannot be read: is not a regular file"},
        {"--offscreen --scene nowhere.xml", 1, "could not start"},
        {"--offscreen --host-profile missing.txt", 2, "missing.txt: cannot be read"},
        {"--offscreen --host-profile profile.txt", 2, "profile.txt: line 2: unknown key colour"},
        {"--offscreen --writable profile.txt", 2, "cannot use the saved-game folder profile.txt"},
        {"--offscreen --scene '" + FIXTURE + "' --script tree.txt", 1, "tree.txt: line 1: dump needs"},
        {"--offscreen --scene '" + FIXTURE + "' --script scene.txt", 1,
         "scene.txt: line 2: scene HomeScene was not running after 0.5 s"},
        {"--offscreen --scene '" + FIXTURE + "' --script text.txt", 1,
         "text.txt: line 1: no shown label read \"Nowhere at all\" after 0.2 s"},
    };
    for (const Case& c : cases) {
        PlayResult run = brivoPlay(dir.path(), c.arguments);
        EXPECT_EQ(run.exitCode, c.exitCode) << c.arguments << "\n" << run.output;
        // Looks for the message anywhere in the output, since other lines may be printed around
        // it.
        EXPECT_NE(run.output.find(c.says), std::string::npos) << c.arguments << "\n" << run.output;
    }
}
