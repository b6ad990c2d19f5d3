/*
 * Checks the key = value text that HostProfile::parse turns into a profile, and the error text
 * that parse and load give back. Parse gets literal strings and reports a line number; load gets
 * files in a temporary folder and puts the path in front of the message. Both signal failure with
 * an empty optional and leave the reason in the error argument.
 */
#include <gtest/gtest.h>

#include "HostProfile.h"
#include "TempDir.h"

// Only the outer blanks of a value go: the spaces inside Rita Lee and [50, 12,] survive, while the
// carriage return after u-7 does not. Levels stays raw text here, not parsed numbers.
TEST(HostProfile, ReadsEveryKeyBetweenCommentsAndBlankLines) {
    std::string error;
    std::optional<HostProfile> profile = HostProfile::parse(
        "# Rita played the first version\n"
        "credits = 120\n"
        "\n"
        "uid=u-7\r\n"
        "  name =  Rita Lee  \n"
        "score = -40\n"
        "fbUid = 1000234\n"
        "levels = [50, 12,]\n",
        error);
    // Stops the test on failure, since reading through an empty optional below would be undefined.
    ASSERT_TRUE(profile) << error;
    EXPECT_EQ(profile->user.credits, 120);
    EXPECT_EQ(profile->user.uid, "u-7");
    EXPECT_EQ(profile->user.name, "Rita Lee");
    EXPECT_EQ(profile->user.score, -40);
    EXPECT_EQ(profile->user.fbUid, "1000234");
    EXPECT_EQ(profile->levels, "[50, 12,]");
}

TEST(HostProfile, KeysLeftOutKeepAPlayerNewToTheHost) {
    std::string error;
    std::optional<HostProfile> profile = HostProfile::parse("name = Rita\n", error);
    ASSERT_TRUE(profile) << error;
    EXPECT_EQ(profile->user.credits, 0);
    EXPECT_EQ(profile->user.uid, "");
    EXPECT_EQ(profile->user.name, "Rita");
    EXPECT_EQ(profile->user.score, 0);
    EXPECT_EQ(profile->user.fbUid, "");
    EXPECT_EQ(profile->levels, "[]");
}

TEST(HostProfile, RefusesABadLineWithItsNumberAndTheReason) {
    struct Case {
        const char* text;
        const char* error;
    };
    const Case cases[] = {
        {"credits = many\n", "line 1: credits needs a whole number, not many"},
        {"credits = 12abc\n", "line 1: credits needs a whole number, not 12abc"},
        {"# big\nscore = 99999999999\n", "line 2: score needs a whole number, not 99999999999"},
        {"score =\n", "line 1: score needs a whole number, not "},
        {"colour = red\n", "line 1: unknown key colour"},
        {"Rita\n", "line 1: needs key = value, not Rita"},
        {"uid = a\nuid = b\n", "line 2: uid given twice"},
        {"levels = [50,12]\n", "line 1: levels needs each level's count followed by a comma"},
        {"levels = 50,12,\n", "line 1: levels needs each level's count followed by a comma"},
        {"levels = [50,x,]\n", "line 1: levels needs each level's count followed by a comma"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(HostProfile::parse(c.text, error)) << c.text;
        // rfind with position 0 tests for a prefix, so the list of known keys that follows an
        // unknown key's name need not be repeated in the table.
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << c.text << " gave " << error;
    }
}

TEST(HostProfile, LoadNamesTheFileInItsError) {
    testsupport::TempDir dir;
    std::string bad = dir.write("bad.txt", "credits = 5\nlevel = [1,]\n").string();
    std::string good = dir.write("good.txt", "credits = 5\n").string();
    std::string missing = (dir.path() / "missing.txt").string();
    std::string error;
    EXPECT_FALSE(HostProfile::load(bad, error));
    EXPECT_EQ(error, bad + ": line 2: unknown key level (credits, uid, name, score, fbUid, levels)");
    EXPECT_FALSE(HostProfile::load(missing, error));
    EXPECT_EQ(error, missing + ": cannot be read: No such file or directory");
    EXPECT_FALSE(HostProfile::load(dir.path().string(), error));
    EXPECT_EQ(error, dir.path().string() + ": cannot be read: is a folder, not a file");
    std::optional<HostProfile> profile = HostProfile::load(good, error);
    ASSERT_TRUE(profile) << error;
    EXPECT_EQ(profile->user.credits, 5);
}
