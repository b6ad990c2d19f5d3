/*
 * Generates the challenge sounds again into a temporary folder with the project's script and
 * compares them byte by byte with the shipped files, so the generation must give the same bytes on
 * each run.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "FileBytes.h"
#include "TempDir.h"

namespace fs = std::filesystem;
using testsupport::fileBytes;

TEST(ChallengeSounds, TheShippedSoundsAreWhatTheirListMakes) {
    const fs::path root = BRIVO_SOURCE_ROOT;
    testsupport::TempDir out;
    // The paths stand in single quotes to survive spaces in the shell; a path containing a single
    // quote would break the command.
    const std::string command = "MAKE_PACK_MEDIA='" + std::string(MAKE_PACK_MEDIA) + "' '" +
                                (root / "scripts/make-challenge-sounds").string() + "' '" + out.path().string() +
                                "' >/dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    for (const char* name : {"hit1", "congrats", "theme"}) {
        const fs::path shipped = root / "assets/dailyChallenges/lexiLink/audios" / (std::string(name) + ".mp3");
        const fs::path made = out.path() / "assets/dailyChallenges/lexiLink/audios" / (std::string(name) + ".mp3");
        ASSERT_TRUE(fs::is_regular_file(shipped)) << shipped;
        const std::string bytes = fileBytes(shipped);
        // Guards the comparison: two empty files would otherwise count as equal.
        ASSERT_GT(bytes.size(), 1000u) << name;
        EXPECT_EQ(bytes, fileBytes(made)) << name << ": run scripts/make-challenge-sounds";
    }
}
