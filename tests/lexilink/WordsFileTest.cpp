/*
 * Reads levels and words through the File singleton from asset folders made for each test. The
 * current language chooses the folder and the excluded numbers, so it has to be set before a read;
 * readLevel then gives the line numbers that readWords turns into UTF-32 words.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameFolders.h"
#include "ScrambledFile.h"
#include "lexilink/EncryptDecrypt.h"
#include "lexilink/WordsFile.h"
#include "shell/Language.h"

using lexiLink::Words::File;

namespace {
class WordsFileTest : public ::testing::Test {
protected:
    // The list names the two language and country pairs that the tests select with setLanguage.
    void SetUp() override {
        folders.writeAsset("lang/lang.xml",
                           "<config><languages>"
                           "<language ptBR=\"lang/ptBR.plist\" languageLabel=\"Português\" countryLabel=\"Brasil\"/>"
                           "<language itIT=\"lang/itIT.plist\" languageLabel=\"Italiano\" countryLabel=\"Italia\"/>"
                           "</languages></config>");
    }

    // The group file is stored as plain text and only the words file is scrambled. The language
    // code is the folder name, so files for several languages can exist side by side.
    void writeWords(const std::string& language, const std::string& group, const std::vector<std::string>& words) {
        const std::string folder = "dailyChallenges/lexiLink/words/" + language;
        folders.writeAsset(folder + "/group.txt", group);
        folders.writeAsset(folder + "/words.txt", testsupport::scrambledFile<lexiLink::EncryptDecrypt>(words));
    }

    testsupport::GameFolders folders;
};
}  // namespace

TEST_F(WordsFileTest, ReadsTheLevelAndItsWordsInTheCurrentLanguage) {
    writeWords("pt", "0;2\n2882;3;1;3\r\n", {"casa", "sol", "caf\xE9", "mar"});
    writeWords("it", "2882;0\n", {"casa"});
    struct Case {
        const char* language;
        const char* country;
        int level;
        std::vector<std::int32_t> indices;
        std::vector<std::u32string> words;
    };
    // For pt, level 1 drops 2882 and sorts the rest to {1, 3, 3}; the repeated 3 yields MAR once.
    // For it, level 4 falls back to the only line and keeps 2882, which is beyond the one-line
    // words file and yields no word.
    const std::vector<Case> cases = {
        {"pt", "BR", 1, {1, 3, 3}, {U"SOL", U"MAR"}},
        {"pt", "BR", 0, {0, 2}, {U"CASA", U"CAF\u00C9"}},
        {"it", "IT", 4, {0, 2882}, {U"CASA"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        Language::getInstance()->setLanguage(c.language, c.country);
        File* file = File::getInstance();
        const std::vector<std::int32_t> indices = file->readLevel({7, c.level});
        EXPECT_EQ(indices, c.indices);
        EXPECT_EQ(file->readWords(indices), c.words);
    }
}

TEST_F(WordsFileTest, MissingFilesGiveAnEmptyLevel) {
    Language::getInstance()->setLanguage("it", "IT");
    EXPECT_TRUE(File::getInstance()->readLevel({0, 3}).empty());
    // No word files were written for this test, so both reads must come back empty instead of
    // failing.
    EXPECT_TRUE(File::getInstance()->readWords({0, 1}).empty());
}

TEST_F(WordsFileTest, BytesThatAreNoShownLetterDropOutOfTheWord) {
    writeWords("pt", "0\n", {"x\x90y"});
    Language::getInstance()->setLanguage("pt", "BR");
    // The parser leaves 0x90 as a raw byte that is not valid UTF-8, and the step to UTF-32 drops
    // it while keeping the letters on both sides.
    EXPECT_EQ(File::getInstance()->readWords({0}), std::vector<std::u32string>{U"XY"});
}

TEST_F(WordsFileTest, ReadLineSplitsLikeTheOtherContentFiles) {
    const std::string bytes = "a\r\nb";
    // Each call moves the cursor past the line it returns, so the three calls walk the buffer. The
    // CR goes with the LF, the last line needs no line end, and only a call at the end of the
    // buffer returns false.
    const char* cursor = bytes.data();
    std::string line;
    ASSERT_TRUE(File::getInstance()->readLine(cursor, bytes.data() + bytes.size(), line));
    EXPECT_EQ(line, "a");
    ASSERT_TRUE(File::getInstance()->readLine(cursor, bytes.data() + bytes.size(), line));
    EXPECT_EQ(line, "b");
    EXPECT_FALSE(File::getInstance()->readLine(cursor, bytes.data() + bytes.size(), line));
}
