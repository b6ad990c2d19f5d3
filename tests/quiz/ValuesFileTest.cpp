/*
 * Checks how ValuesFile turns scrambled text into a question record: a zero-based index picks the
 * line, and carets split it into fields. File content is built in memory from plain lines,
 * scrambled with the same EncryptDecrypt class, and handed to readQuestion, which answers with an
 * empty optional when there is no question. The path tests pass in their own existence check, so
 * they need no values file on disk either.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "../lexilink/ScrambledFile.h"
#include "quiz/EncryptDecrypt.h"
#include "quiz/ValuesFile.h"

namespace {
std::string valuesFile(const std::vector<std::string>& plainLines, const std::string& lineEnd = "\n") {
    return testsupport::scrambledFile<EncryptDecrypt>(plainLines, lineEnd);
}

// Line i carries i as both its id and the number in its description, so a result shows at once
// which line was read.
std::vector<std::string> numberedLines(int count) {
    std::vector<std::string> lines;
    for (int i = 0; i < count; ++i) lines.push_back(std::to_string(i) + "^question " + std::to_string(i));
    return lines;
}

// The order here is the order of the fields in a line, so the result can be compared with a plain
// list. The id comes back as text, which turns "  -42abc" into "-42".
std::vector<std::string> fieldsOf(const IconInfo& icon) {
    return {
        std::to_string(icon.id), icon.description,  icon.mediaType,   icon.answerType, icon.answer, icon.wrongOption1,
        icon.wrongOption2,       icon.wrongOption3, icon.fifthOption, icon.hint1,      icon.hint2,  icon.hint3,
        icon.questionText};
}
}  // namespace

TEST(ValuesFile, ReadsTheLineOfTheQuestionIndex) {
    struct Case {
        const char* name;
        std::string file;
        int index;
        int id;
    };
    // An index counts lines over the whole file, not within a level: with 50 questions to a level,
    // level 3 after 7 answers is 2 x 50 + 7 = 107.
    const std::vector<Case> cases = {
        {"first line", valuesFile(numberedLines(3)), 0, 0},
        {"last line", valuesFile(numberedLines(120)), 119, 119},
        {"level 3 after 7 answers", valuesFile(numberedLines(150)), 107, 107},
        {"CR LF endings", valuesFile(numberedLines(5), "\r\n"), 4, 4},
        {"form feed endings", valuesFile(numberedLines(5), "\f"), 3, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto icon = ValuesFile::readQuestion(c.file, c.index);
        ASSERT_TRUE(icon.has_value());
        EXPECT_EQ(icon->id, c.id);
        EXPECT_EQ(icon->description, "question " + std::to_string(c.id));
    }
}

TEST(ValuesFile, NoLineOrAnEmptyLineIsNoQuestion) {
    struct Case {
        const char* name;
        std::string file;
        int index;
    };
    // The empty line sits between two filled ones: if it were skipped instead of counted, index 1
    // would find "2^c" and give a question. The last case is written raw, not through valuesFile,
    // because it is the scrambled bytes that matter.
    const std::vector<Case> cases = {
        {"missing file reads as empty", "", 0},
        {"index just past the last line", valuesFile(numberedLines(120)), 120},
        {"index far past the end", valuesFile(numberedLines(3)), 5000},
        {"negative index", valuesFile(numberedLines(3)), -1},
        {"empty line", valuesFile({"0^a", "", "2^c"}), 1},
        {"line that unscrambles to a zero byte first", std::string(1, '\x09') + "abc\n", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(ValuesFile::readQuestion(c.file, c.index).has_value());
    }
    EXPECT_STREQ(ValuesFile::NO_QUESTION_ERROR, "levelInfo can't empty");
}

TEST(ValuesFile, SplitsALineIntoTheThirteenFields) {
    struct Case {
        const char* name;
        std::string line;
        std::vector<std::string> fields;
    };
    // BRAZIL is followed by five carets, which makes four empty fields before "green". The line
    // with fifteen parts loses "m" and "n", while the short ones are filled up with empty strings.
    const std::vector<Case> cases = {
        {"trailing separator opens no field",
         "12^A flag^Q_PNG^Q_WRITE^BRAZIL^^^^^green^south^samba^",
         {"12", "A flag", "Q_PNG", "Q_WRITE", "BRAZIL", "", "", "", "", "green", "south", "samba", ""}},
        {"all fields",
         "3^d^Q_TEXT^Q_SELECT_5^a^w1^w2^w3^NONE_OF_THE_ABOVE^h1^h2^h3^What?",
         {"3", "d", "Q_TEXT", "Q_SELECT_5", "a", "w1", "w2", "w3", "NONE_OF_THE_ABOVE", "h1", "h2", "h3", "What?"}},
        {"missing fields are empty", "7^only", {"7", "only", "", "", "", "", "", "", "", "", "", "", ""}},
        {"extra fields are ignored",
         "1^a^b^c^d^e^f^g^h^i^j^k^l^m^n",
         {"1", "a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l"}},
        {"id read like atoi", "  -42abc^x", {"-42", "x", "", "", "", "", "", "", "", "", "", "", ""}},
        {"id that is no number", "abc^x", {"0", "x", "", "", "", "", "", "", "", "", "", "", ""}},
        {"UTF-8 text kept", "5^Qu\xC3\xA9^Q_JPG", {"5", "Qu\xC3\xA9", "Q_JPG", "", "", "", "", "", "", "", "", "", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(fieldsOf(ValuesFile::parseIconInfo(c.line)), c.fields);
        // The same line goes through scrambling and line picking too, placed second so that a
        // reader stuck on the first line would return "before".
        const auto icon = ValuesFile::readQuestion(valuesFile({"0^before", c.line}), 1);
        ASSERT_TRUE(icon.has_value());
        EXPECT_EQ(fieldsOf(*icon), c.fields);
    }
}

TEST(ValuesFile, LongLinesKeepTheirUnscrambledTail) {
    // The line is 1102 bytes long, and comparing the whole description catches a cut or a wrongly
    // unscrambled byte anywhere in it.
    const std::string line = "9^" + std::string(1100, 'x');
    const auto icon = ValuesFile::readQuestion(valuesFile({line}), 0);
    ASSERT_TRUE(icon.has_value());
    EXPECT_EQ(icon->description, std::string(1100, 'x'));
}

TEST(ValuesFile, PathFallsBackToTheCountryThePackShips) {
    struct Case {
        const char* name;
        std::string language;
        std::string country;
        std::set<std::string> existing;
        std::string path;
    };
    // Where the set is empty, the path is still returned although nothing exists there: the
    // fallback is a choice by language, not a search. "enx" shows that the whole code must match,
    // not its first two letters.
    const std::vector<Case> cases = {
        {"exact file",
         "en",
         "GB",
         {"packs/main/values/enGB.txt", "packs/main/values/enUS.txt"},
         "packs/main/values/enGB.txt"},
        {"en falls back to US", "en", "GB", {"packs/main/values/enUS.txt"}, "packs/main/values/enUS.txt"},
        {"es falls back to ES", "es", "MX", {}, "packs/main/values/esES.txt"},
        {"pt falls back to BR", "pt", "PT", {}, "packs/main/values/ptBR.txt"},
        {"other languages keep their country", "fr", "FR", {}, "packs/main/values/frFR.txt"},
        {"longer codes are not changed", "enx", "GB", {}, "packs/main/values/enxGB.txt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> asked;
        const auto exists = [&](const std::string& path) {
            asked.push_back(path);
            return c.existing.count(path) > 0;
        };
        EXPECT_EQ(ValuesFile::path(ValuesFile::packFolder("main"), c.language, c.country, exists), c.path);
        // One question at most may be put to the file system, so the fallback path is returned
        // without being probed.
        EXPECT_LE(asked.size(), 1u);
    }
}
