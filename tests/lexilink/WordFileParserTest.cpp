/*
 * Checks the path from two text files to the words of a level. parseLevel turns one line of the
 * plain group file into sorted line numbers, and parseWords or parseIndexedWords picks those lines
 * from the scrambled words file. decodeWordLine does the last step for a single line, giving UTF-8
 * capitals. The words files are scrambled here on the fly, so the cases stay readable as plain
 * text.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ScrambledFile.h"
#include "lexilink/EncryptDecrypt.h"
#include "lexilink/WordFileParser.h"

using namespace lexiLink::Words;
using testsupport::scrambledFile;

namespace {
std::string wordsFile(const std::vector<std::string>& plainLines, const std::string& lineEnd = "\n") {
    return scrambledFile<lexiLink::EncryptDecrypt>(plainLines, lineEnd);
}
}  // namespace

TEST(WordFileParser, LevelReadsItsGroupLineOrTheLastOne) {
    struct Case {
        const char* name;
        std::string groupFile;
        int level;
        std::string language;
        std::vector<int> indices;
    };
    // Levels count lines from 0, so level 1 of "1;2\n3;0\n" reads 3 and 0 and returns them sorted.
    // A piece is read up to its first non-numeric character: " 12;x;-3;4abc" gives 12, 0, -3 and
    // 4. An empty line that exists gives no words and does not fall back to a neighbour.
    const std::vector<Case> cases = {
        {"level 1 sorted", "1;2\n3;0\n", 1, "en", {0, 3}},
        {"level 0 is the first line", "1;2\n3;0\n", 0, "en", {1, 2}},
        {"beyond the file the last line", "1;2\n3;0\n", 5, "en", {0, 3}},
        {"last line without an end", "1;2\n3;0", 5, "en", {0, 3}},
        {"CR LF reads like LF", "1;2\r\n3;0\r\n", 1, "en", {0, 3}},
        {"repeats kept", "7;7;2\n", 0, "en", {2, 7, 7}},
        {"pieces read like atoi", " 12;x;-3;4abc\n", 0, "en", {-3, 0, 4, 12}},
        {"inner empty piece reads 0, trailing one nothing", "5;;6;\n", 0, "en", {0, 5, 6}},
        {"pt drops its excluded words", "2882;10\n", 0, "pt", {10}},
        {"it keeps them", "2882;10\n", 0, "it", {10, 2882}},
        {"es drops its excluded words", "7067;1039;3\n", 0, "es", {3}},
        {"fr drops its excluded words", "171;254;1\n", 0, "fr", {1}},
        {"empty file has no words", "", 3, "pt", {}},
        {"empty line has no words", "1\n\n", 1, "en", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(parseLevel(c.groupFile, c.level, c.language), c.indices);
    }
}

TEST(WordFileParser, WordLinesUnscrambleIntoShownCapitals) {
    struct Case {
        const char* name;
        std::string plain;
        std::string shown;
    };
    // Input is one byte per letter, the expected text is UTF-8. 0xC5 is Å in Latin-1 and 0x81 is Å
    // in Mac OS Roman, so one line may mix both encodings.
    const std::vector<Case> cases = {
        {"ascii uppercased", "casa", "CASA"},
        {"Latin-1 accent", "caf\xE9", "CAFÉ"},
        {"Mac OS Roman capital and Latin-1 capital agree", "\x81\xC5", "ÅÅ"},
        {"multiplication sign", "\xD7", "×"},
        {"eszett from 0xFF", "\xFF", "ß"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(parseWords(wordsFile({c.plain}), {0}), std::vector<std::string>{c.shown});
    }
}

TEST(WordFileParser, BytesBeyondTheThirtyThirdAreTakenAsStored) {
    const std::string plain = std::string(33, 'a') + "bc";
    std::string stored = std::string(33, 'a');
    // substr drops the line end, which would otherwise stand between the scrambled bytes and "bc".
    stored = wordsFile({stored}).substr(0, 33) + "bc";  // stored after the scrambled part, unshifted
    EXPECT_EQ(decodeWordLine(stored), std::string(33, 'A') + "BC");
    // The whole 35 bytes through the scrambler must decode to the same text, so both directions
    // have to agree on where the scrambled part ends.
    EXPECT_EQ(decodeWordLine(wordsFile({plain}).substr(0, plain.size())), std::string(33, 'A') + "BC");
}

TEST(WordFileParser, AWordLongerThanTheBoardCanShowIsLeftOut) {
    const std::string longest(LONGEST_WORD, 'a');
    // Accented letters count once, though each is two bytes once shown.
    const std::string accented(LONGEST_WORD, '\xE9');
    std::string shownAccented;
    for (int i = 0; i < LONGEST_WORD; ++i) shownAccented += "É";
    const std::string file =
        wordsFile({"sol", longest + "a", longest, accented, accented + "\xE9", std::string(1000, 'x')});
    const std::vector<std::pair<int, std::string>> expected = {
        {0, "SOL"}, {2, std::string(LONGEST_WORD, 'A')}, {3, shownAccented}};
    EXPECT_EQ(parseIndexedWords(file, {0, 1, 2, 3, 4, 5}), expected);
}

TEST(WordFileParser, WordsComeInLineOrderOfTheIndices) {
    const std::string file = wordsFile({"sol", "ola", "los", "mar", "rio"}, "\r\n");
    struct Case {
        const char* name;
        std::vector<int> indices;
        std::vector<std::string> words;
    };
    const std::vector<Case> cases = {
        {"selected lines", {0, 2, 4}, {"SOL", "LOS", "RIO"}},
        {"no indices read nothing", {}, {}},
        {"index beyond the file yields nothing", {3, 9}, {"MAR"}},
        {"repeated index yields its word once and later ones still match", {1, 1, 3}, {"OLA", "MAR"}},
        {"repeat at the start", {0, 0, 0, 4}, {"SOL", "RIO"}},
        {"negative index yields nothing and later ones still match", {-4, 2}, {"LOS"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(parseWords(file, c.indices), c.words);
    }
}

TEST(WordFileParser, MissingOrEmptyFilesGiveNoWords) {
    EXPECT_TRUE(parseWords("", {0, 1}).empty());
    EXPECT_TRUE(parseLevel("", 0, "en").empty());
}

TEST(WordFileParser, AnUnmappedHighByteStaysRaw) {
    // A lone 0x90 is not valid UTF-8, so this compares raw bytes and not a shown letter.
    EXPECT_EQ(decodeWordLine(wordsFile({"a\x90"}).substr(0, 2)), "A\x90");
}

TEST(WordFileParser, IndexedWordsCarryTheirLineNumbers) {
    const std::string file = wordsFile({"sol", "ola", "los", "mar"});
    const std::vector<std::pair<int, std::string>> expected = {{1, "OLA"}, {3, "MAR"}};
    // Numbers count from 0; the repeated 1 gives one entry and 8, beyond the four lines, gives
    // none.
    EXPECT_EQ(parseIndexedWords(file, {1, 1, 3, 8}), expected);
}
