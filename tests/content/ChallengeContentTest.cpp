#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>

#include "FileBytes.h"
#include "TempDir.h"
#include "content/ContentFile.h"
#include "content/WordsCommands.h"

namespace fs = std::filesystem;
using testsupport::fileBytes;

TEST(ChallengeSounds, TheShippedSoundsAreWhatTheirListMakes) {
    const fs::path root = BRIVO_SOURCE_ROOT;
    testsupport::TempDir out;
    const std::string command = "MAKE_PACK_MEDIA='" + std::string(MAKE_PACK_MEDIA) + "' '" +
                                (root / "scripts/make-challenge-sounds").string() + "' '" + out.path().string() +
                                "' >/dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    for (const char* name : {"hit1", "congrats", "theme"}) {
        const fs::path shipped = root / "assets/dailyChallenges/lexiLink/audios" / (std::string(name) + ".mp3");
        const fs::path made = out.path() / "assets/dailyChallenges/lexiLink/audios" / (std::string(name) + ".mp3");
        ASSERT_TRUE(fs::is_regular_file(shipped)) << shipped;
        const std::string bytes = fileBytes(shipped);
        ASSERT_GT(bytes.size(), 1000u) << name;
        EXPECT_EQ(bytes, fileBytes(made)) << name << ": run scripts/make-challenge-sounds";
    }
}

TEST(ChallengeWords, EveryShippedLanguageHoldsFiftyLevelsThatCheckClean) {
    const fs::path root = BRIVO_SOURCE_ROOT;
    for (const char* language : {"en", "es", "pt"}) {
        SCOPED_TRACE(language);
        const fs::path folder = root / "assets/dailyChallenges/lexiLink/words" / language;
        std::ostringstream out;
        std::ostringstream err;
        EXPECT_EQ(content::CheckWordsCommand::run({folder.string()}, out, err), 0) << err.str();
        EXPECT_EQ(err.str(), "") << "no warnings either";
        const std::optional<content::ContentFile> group = content::ContentFile::read((folder / "group.txt").string());
        ASSERT_TRUE(group);
        EXPECT_GE(group->lines.size(), 50u);
    }
}
