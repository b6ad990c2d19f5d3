/*
 * Checks how command-line arguments become runner options, or a refusal that names the option and
 * what it needs. One test passes a full command line and reads every value back, one parses no
 * arguments to pin the defaults, and one runs a table of bad arguments against the start of the
 * expected message.
 */
#include <gtest/gtest.h>

#include "desktop/RunnerOptions.h"

using desktop::RunnerOptions;

TEST(RunnerOptions, ReadsEveryOption) {
    std::string error;
    // Switches without a value, such as --skip-videos and --auto-play, stand between options that
    // take one. A parser that gave a switch the next word as its value would lose the option after
    // it.
    std::optional<RunnerOptions> options =
        RunnerOptions::parse({"--offscreen",    "--frame",  "1080x2340",     "--seconds",       "2.5",
                              "--screenshot",   "out.png",  "--scene",       "scenes/home.xml", "--assets",
                              "assets",         "--script", "run.txt",       "--output",        "shots",
                              "--host-profile", "rita.txt", "--skip-videos", "--writable",      "saves",
                              "--auto-play",    "--seed",   "4294967295",    "--clock",         "1798113600",
                              "--frame-wait",   "8"},
                             error);
    ASSERT_TRUE(options) << error;
    EXPECT_TRUE(options->offscreen);
    EXPECT_EQ(options->frameWidth, 1080);
    EXPECT_EQ(options->frameHeight, 2340);
    EXPECT_FLOAT_EQ(*options->seconds, 2.5f);
    EXPECT_EQ(options->screenshotPath, "out.png");
    EXPECT_EQ(options->scenePath, "scenes/home.xml");
    EXPECT_EQ(options->assetsDir, "assets");
    EXPECT_EQ(options->scriptPath, "run.txt");
    EXPECT_EQ(options->outputDir, "shots");
    EXPECT_EQ(options->hostProfilePath, "rita.txt");
    EXPECT_TRUE(options->skipVideos);
    EXPECT_TRUE(options->autoPlay);
    // The largest 32-bit unsigned value is still a valid seed; the refusal table below tries the
    // number one above it.
    EXPECT_EQ(options->seed, 4294967295u);
    EXPECT_EQ(options->clockStart, 1798113600);
    EXPECT_EQ(options->frameWaitMilliseconds, 8);
    EXPECT_EQ(options->writableDir, "saves");
    EXPECT_FALSE(options->help);
}

TEST(RunnerOptions, DefaultsToAWindowOfTheDesignShapeThatRunsUntilClosed) {
    std::string error;
    std::optional<RunnerOptions> options = RunnerOptions::parse({}, error);
    ASSERT_TRUE(options) << error;
    EXPECT_FALSE(options->offscreen);
    EXPECT_EQ(options->frameWidth, 960);
    EXPECT_EQ(options->frameHeight, 640);
    // Left unset rather than zero, so a run with no time limit differs from one asked to last 0
    // seconds.
    EXPECT_FALSE(options->seconds);
    EXPECT_EQ(options->outputDir, ".");
    EXPECT_EQ(options->hostProfilePath, "");
    EXPECT_EQ(options->scenePath, "");
    EXPECT_EQ(options->writableDir, "");
    EXPECT_FALSE(options->skipVideos);
    EXPECT_FALSE(options->autoPlay);
    // Seed and clock are unset too, which keeps "not given" apart from a given 0.
    EXPECT_FALSE(options->seed);
    EXPECT_FALSE(options->clockStart);
    EXPECT_EQ(options->frameWaitMilliseconds, 0);
}

TEST(RunnerOptions, RefusesBadArgumentsWithTheReason) {
    struct Case {
        std::vector<std::string> arguments;
        const char* error;
    };
    // Sizes must match in full and lie in range: zero, 20000 and a height far too long for an int
    // are refused, and so are a leading space or plus sign, which the C number functions would
    // accept. An empty value counts as a missing one. Seconds for the clock must be plain digits,
    // so 1e9 fails although it names a whole number, and a frame wait of 1001 is over the limit.
    for (const Case& c : {Case{{"--fullscreen"}, "unknown option --fullscreen"},
                          Case{{"--frame"}, "--frame needs a value"},
                          Case{{"--frame", "1080"}, "--frame needs WIDTHxHEIGHT"},
                          Case{{"--frame", "0x100"}, "--frame needs WIDTHxHEIGHT"},
                          Case{{"--frame", "20000x100"}, "--frame needs WIDTHxHEIGHT"},
                          Case{{"--frame", "10x10px"}, "--frame needs WIDTHxHEIGHT"},
                          Case{{"--frame", " 100x100"}, "--frame needs WIDTHxHEIGHT"},
                          Case{{"--frame", "100x 100"}, "--frame needs WIDTHxHEIGHT"},
                          Case{{"--frame", "+100x100"}, "--frame needs WIDTHxHEIGHT"},
                          Case{{"--frame", "100x100000000000000000000"}, "--frame needs WIDTHxHEIGHT"},
                          Case{{"--seconds", "-1"}, "--seconds needs"},
                          Case{{"--seconds", "soon"}, "--seconds needs"},
                          Case{{"--scene", ""}, "--scene needs a value"},
                          Case{{"--host-profile"}, "--host-profile needs a value"},
                          Case{{"--writable"}, "--writable needs a value"},
                          Case{{"--seed", "-1"}, "--seed needs a whole number"},
                          Case{{"--seed", "4294967296"}, "--seed needs a whole number"},
                          Case{{"--seed", "7s"}, "--seed needs"},
                          Case{{"--clock", "-5"}, "--clock needs whole seconds"},
                          Case{{"--clock", "1e9"}, "--clock needs"},
                          Case{{"--clock", "1000000000000"}, "--clock needs"},
                          Case{{"--frame-wait", "1001"}, "--frame-wait needs whole milliseconds"},
                          Case{{"--frame-wait", "-1"}, "--frame-wait needs"}}) {
        std::string error;
        // Naming the last argument on failure is possible because no case has an empty list.
        EXPECT_FALSE(RunnerOptions::parse(c.arguments, error)) << c.arguments.back();
        // Compares only the start of the message, so short entries such as "--seed needs" are
        // enough.
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << error;
    }
}
