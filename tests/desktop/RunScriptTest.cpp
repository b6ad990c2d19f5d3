/*
 * Checks how script text becomes a list of steps, or an error that starts with the number of the
 * offending line. The accepting tests parse a whole script and compare each step's kind, values
 * and line with the text. The last test runs a table of bad scripts, each with the start of the
 * message it must give.
 */
#include <gtest/gtest.h>

#include "desktop/RunScript.h"

using desktop::RunScript;

TEST(RunScript, ReadsEveryKindOfStepWithItsLine) {
    std::string error;
    std::optional<RunScript> script = RunScript::parse(
        "# opening\nwait 1.5\n\ntap 240 160\ndrag 10 20 30 40 0.25\nkey back\nscreenshot shots/home.png\ndump "
        "trees/home.txt\nkey backspace\nkey q\nkey Z\nkey 7\nkey \xC3\xA7\nbackground 28800\n",
        error);
    ASSERT_TRUE(script) << error;
    const auto& steps = script->getSteps();
    // An assertion that stops the test, since the indexes below would read past the end of a
    // shorter list.
    ASSERT_EQ(steps.size(), 12u);
    EXPECT_EQ(steps[0].kind, RunScript::Kind::WAIT);
    EXPECT_FLOAT_EQ(steps[0].seconds, 1.5f);
    EXPECT_EQ(steps[0].line, 2);
    EXPECT_EQ(steps[1].kind, RunScript::Kind::TAP);
    EXPECT_EQ(steps[1].from, engine::Vec2(240, 160));
    EXPECT_EQ(steps[1].line, 4);
    EXPECT_EQ(steps[2].kind, RunScript::Kind::DRAG);
    EXPECT_EQ(steps[2].from, engine::Vec2(10, 20));
    EXPECT_EQ(steps[2].to, engine::Vec2(30, 40));
    EXPECT_FLOAT_EQ(steps[2].seconds, 0.25f);
    EXPECT_EQ(steps[3].kind, RunScript::Kind::KEY);
    using Key = engine::EventKeyboard::KeyCode;
    // Letters are taken in either case, as q and Z show, and the two UTF-8 bytes C3 A7 make one
    // key, the ç.
    const Key keys[] = {Key::KEY_BACK, Key::KEY_BACKSPACE, Key::KEY_Q, Key::KEY_Z, Key::KEY_7, Key::KEY_C_CEDILLA};
    // Where the key steps sit: key back is step 3, and the other five follow the dump, which is
    // step 5.
    const size_t keySteps[] = {3, 6, 7, 8, 9, 10};
    for (size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(steps[keySteps[i]].kind, RunScript::Kind::KEY) << i;
        EXPECT_EQ(steps[keySteps[i]].key, keys[i]) << i;
    }
    EXPECT_EQ(steps[4].kind, RunScript::Kind::SCREENSHOT);
    EXPECT_EQ(steps[4].name, "shots/home.png");
    EXPECT_EQ(steps[5].kind, RunScript::Kind::DUMP);
    EXPECT_EQ(steps[5].name, "trees/home.txt");
    // The literal is split after "dump ", but without a newline there, so the step is still one
    // line, the eighth.
    EXPECT_EQ(steps[5].line, 8);
    EXPECT_EQ(steps[11].kind, RunScript::Kind::BACKGROUND);
    EXPECT_FLOAT_EQ(steps[11].seconds, 28800);
}

TEST(RunScript, TapTextKeepsTheRestOfTheLineWithSingleSpaces) {
    std::string error;
    // Spaces around the text are dropped and runs inside it shrink to one, so "  DE  NOVO "
    // becomes "DE NOVO". A lone 7 stays text and is not read as a number.
    std::optional<RunScript> script = RunScript::parse("wait 1\ntap-text   DE  NOVO \ntap-text 7\n", error);
    ASSERT_TRUE(script) << error;
    const auto& steps = script->getSteps();
    ASSERT_EQ(steps.size(), 3u);
    EXPECT_EQ(steps[1].kind, RunScript::Kind::TAP_TEXT);
    EXPECT_EQ(steps[1].name, "DE NOVO");
    EXPECT_EQ(steps[1].line, 2);
    EXPECT_EQ(steps[2].name, "7");
}

TEST(RunScript, WaitsForASceneOrALabelWithTheLongestWaitFirst) {
    std::string error;
    // With the seconds first, everything after them can be the awaited text, including spaces and
    // digits such as 62.50%.
    std::optional<RunScript> script =
        RunScript::parse("wait-scene 20 LevelsScene\nwait-text 12.5  Downloading:  62.50%\n", error);
    ASSERT_TRUE(script) << error;
    const auto& steps = script->getSteps();
    ASSERT_EQ(steps.size(), 2u);
    EXPECT_EQ(steps[0].kind, RunScript::Kind::WAIT_SCENE);
    EXPECT_EQ(steps[0].name, "LevelsScene");
    // For the two waiting steps, seconds holds the longest wait, not a fixed pause.
    EXPECT_FLOAT_EQ(steps[0].seconds, 20);
    EXPECT_EQ(steps[1].kind, RunScript::Kind::WAIT_TEXT);
    EXPECT_EQ(steps[1].name, "Downloading: 62.50%");
    EXPECT_FLOAT_EQ(steps[1].seconds, 12.5f);
    EXPECT_EQ(steps[1].line, 2);
}

TEST(RunScript, RejectsTheFirstBadLineWithItsNumber) {
    struct Case {
        const char* text;
        const char* error;
    };
    // Numbers must be whole words (2x fails) and no word may be left over. A drag needs pairs of
    // coordinates and then a time: "1 2 3 4" leaves no time after two points, and "1 2 3 4 5 0.5"
    // leaves an unpaired 5. Output paths must stay relative, without .. or empty parts, and end in
    // .png for a screenshot and .txt for a dump.
    for (const Case& c : {
             Case{"jump 1 2", "line 1: unknown step 'jump'"},
             Case{"wait", "line 1: wait needs seconds"},
             Case{"wait -1", "line 1: wait needs seconds"},
             Case{"wait 1\ntap 1", "line 2: tap needs x and y"},
             Case{"tap 1 2x", "line 1: tap needs x and y"},
             Case{"tap 1 2 3", "line 1: tap needs x and y"},
             Case{"drag 1 2 3 4", "line 1: drag needs"},
             Case{"drag 1 2 3 4 5 0.5", "line 1: drag needs"},
             Case{"drag 1 2 3 4 -1", "line 1: drag needs"},
             Case{"key home", "line 1: key needs back, backspace, a letter or a digit"},
             Case{"key", "line 1: key needs"},
             Case{"key a b", "line 1: key needs"},
             Case{"key %", "line 1: key needs"},
             Case{"screenshot ../out.png", "line 1: screenshot needs"},
             Case{"screenshot /tmp/out.png", "line 1: screenshot needs"},
             Case{"screenshot a//b.png", "line 1: screenshot needs"},
             Case{"screenshot out.jpg", "line 1: screenshot needs"},
             Case{"screenshot", "line 1: screenshot needs"},
             Case{"dump ../tree.txt", "line 1: dump needs"},
             Case{"dump tree.png", "line 1: dump needs"},
             Case{"dump /tmp/tree.txt", "line 1: dump needs"},
             Case{"dump", "line 1: dump needs"},
             Case{"background", "line 1: background needs seconds"},
             Case{"background -5", "line 1: background needs seconds"},
             Case{"tap-text", "line 1: tap-text needs"},
             Case{"tap-text   ", "line 1: tap-text needs"},
             Case{"wait-scene HomeScene", "line 1: wait-scene needs the longest wait in seconds and a scene name"},
             Case{"wait-scene 5", "line 1: wait-scene needs"},
             Case{"wait-scene -1 HomeScene", "line 1: wait-scene needs"},
             Case{"wait-scene 5 Home Scene", "line 1: wait-scene needs"},
             Case{"wait-text Downloading", "line 1: wait-text needs the longest wait in seconds and the text"},
             Case{"wait-text 5", "line 1: wait-text needs"},
         }) {
        // Fresh for each case, so a message from the case before cannot satisfy this one.
        std::string error;
        EXPECT_FALSE(RunScript::parse(c.text, error)) << c.text;
        // rfind from position 0 matches only at the very start, so the table may give just the
        // beginning of a message.
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << c.text << " -> " << error;
    }
}
