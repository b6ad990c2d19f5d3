/*
 * Runs the words check on the shipped folders for English, Spanish and Portuguese, expecting exit
 * code 0 and no error output, and then counts at least fifty lines in each group.txt.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>

#include "content/ContentFile.h"
#include "content/WordsCommands.h"

namespace fs = std::filesystem;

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
        // Must be fatal, as the next line reads through the optional.
        ASSERT_TRUE(group);
        EXPECT_GE(group->lines.size(), 50u);
    }
}
