/*
 * Feeds small question lines, pack configurations, media lists and word levels, written here as
 * literals, to PackCheck and ContentCheck, and compares the returned messages with expected text.
 * Question lines and word lists first go through scrambled(), because the checks read the stored
 * form; group lists, configurations and media lists go in plain. valuesProblems() and
 * levelProblems() fix the file names, which is why the expected messages begin with v.txt or w/.
 * Tests of faulty input run tables of cases, mostly a good input with one thing changed, while the
 * good inputs must give an empty list.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ContentCheck.h"
#include "content/PackCheck.h"
#include "lexilink/EncryptDecrypt.h"
#include "quiz/EncryptDecrypt.h"

using contentcheck::ContentCheck;

namespace {
// Thirteen fields parted by '^': id, description, presentation code, answer code, five options,
// three hints and the question text. PARIS fills the first option and the four after it are empty,
// hence the run of five '^'. Other tests put this line first, so it has to stay free of problems
// and keep id 1.
const char* const GOOD_LINE = "1^Capitals^Q_TEXT^Q_WRITE^PARIS^^^^^Five letters.^Starts with P.^In France.^Which city?";

// A line stored as the game stores it.
template <typename Scrambler>
std::string scrambled(const std::vector<std::string>& plainLines) {
    std::string bytes;
    for (const std::string& line : plainLines) {
        // encrypt() gets a bare pointer and no length, so it works on a writable copy of the line
        // that ends in a zero byte.
        std::vector<char> buffer(line.begin(), line.end());
        buffer.push_back('\0');
        Scrambler::encrypt(buffer.data());
        // The length comes from the plain line, not from a search for the terminator, so a
        // scrambled byte of zero would not cut the line short. The line break is added after
        // scrambling and stays plain; an empty line becomes just a line break.
        bytes += std::string(buffer.data(), line.size()) + "\n";
    }
    return bytes;
}

// Gives the messages for a values file named v.txt. levelsCount is the number of questions the
// pack claims; unless it equals the number of lines passed, a count message joins the others. The
// parsed questions are dropped.
std::vector<std::string> valuesProblems(const std::vector<std::string>& plainLines, int levelsCount) {
    std::vector<IconInfo> questions;
    return content::PackCheck::valuesFile("v.txt", scrambled<EncryptDecrypt>(plainLines), levelsCount, questions);
}

// Scrambles the words with the challenge's own scrambler, not the quiz's, and passes group as it
// is. The folder "w" makes messages start with w/group.txt or w/words.txt. A word's position in
// the vector is the index that group uses, counted from 0.
std::vector<std::string> levelProblems(const std::string& language, const std::string& group,
                                       const std::vector<std::string>& words) {
    return ContentCheck::wordFolder("w", language, group, scrambled<lexiLink::EncryptDecrypt>(words));
}

// Empty exactly when there are no problems, so comparing it with "" prints the unexpected messages
// when a test fails.
std::string listed(const std::vector<std::string>& problems) {
    std::string text;
    for (const std::string& problem : problems) text += problem + "\n";
    return text;
}

// Looks for part anywhere inside a message, so a case can leave out the file and line in front of
// the text.
bool mentions(const std::vector<std::string>& problems, const std::string& part) {
    for (const std::string& problem : problems) {
        if (problem.find(part) != std::string::npos) return true;
    }
    return false;
}

// Tests derive broken configurations from this text by replacing pieces of it, so its quotes and
// spacing matter as much as its values. A levelsCount of 50 is exactly one level, the smallest
// count accepted: 49 is reported.
const char* const GOOD_CONFIG =
    "<config><s name='levelsCount' value='50'/><s name='bgColor_levels_1' value='0334cb'/>"
    "<s name='bgColor_levels_2' value='0334cb'/><s name='bgColor_play_1' value='0334cb'/>"
    "<s name='bgColor_play_2' value='0334cb'/><android><s name='mopubBanner' value='a'/>"
    "<s name='mopubInterstitial' value='b'/><s name='mopubBannerTablet' value='c'/>"
    "<s name='mopubInterstitialTablet' value='d'/></android></config>";
}  // namespace

TEST(ContentCheck, AGoodQuestionAndAGoodConfigurationHaveNoProblems) {
    EXPECT_EQ(listed(valuesProblems({GOOD_LINE}, 1)), "");
    // Starts at 0 so that the 50 expected below can only have come from packConfig().
    int levelsCount = 0;
    EXPECT_EQ(listed(content::PackCheck::packConfig("c.xml", GOOD_CONFIG, levelsCount)), "");
    EXPECT_EQ(levelsCount, 50);
}

TEST(ContentCheck, BadQuestionsAreReportedWithTheirLine) {
    struct Case {
        const char* line;
        const char* problem;
    };
    // Each line breaks one rule and must give one message, even where several characters are
    // wrong: Paris has four small letters, but the message names the first, 'a'. Spaces are not
    // typed, so the long answer counts 14 + 14 = 28 letters.
    const Case cases[] = {
        {"2^D^Q_GIF^Q_WRITE^PARIS^^^^^a^b^c^", "unknown presentation code 'Q_GIF'"},
        {"2^D^Q_PNG^Q_SELECT_5IMG^A^B^C^D^E^a^b^c^", "answer code 'Q_SELECT_5IMG' is not played"},
        {"2^D^Q_PNG^^A^B^C^D^E^a^b^c^", "answer code '' is not played"},
        {"2^D^Q_PNG^Q_WRITE^CORAÇÃO^^^^^a^b^c^", "holds 'Ç', which has no key"},
        {"2^D^Q_PNG^Q_WRITE^Paris^^^^^a^b^c^", "holds 'a'"},
        {"2^D^Q_PNG^Q_WRITE^ - . ^^^^^a^b^c^", "has nothing to type"},
        {"2^D^Q_PNG^Q_WRITE^ABCDEFGHIJKLMN OPQRSTUVWXYZAB^^^^^a^b^c^", "has 28 letters to type"},
        {"2^D^Q_PNG^Q_WRITE^PARIS^ROME^^^^a^b^c^", "option 'ROME' is never shown for a typed answer"},
        {"2^D^Q_PNG^Q_SELECT_4^A^B^^D^^a^b^c^", "Q_SELECT_4 needs 4 options; one is empty"},
        {"2^D^Q_PNG^Q_SELECT_4^A^B^C^D^E^a^b^c^", "fifth option 'E' is never shown"},
        {"2^D^Q_PNG^Q_SELECT_5^A^B^C^D^^a^b^c^", "Q_SELECT_5 needs 5 options; one is empty"},
        {"2^D^Q_PNG^Q_SELECT_5^A^B^A^D^E^a^b^c^", "option 'A' is shown twice"},
        {"2^D^Q_TEXT^Q_WRITE^PARIS^^^^^a^b^c^", "Q_TEXT question without question text"},
        {"2^D^Q_PNG^Q_WRITE^PARIS^^^^^a^^c^", "empty hint"},
        {"2^^Q_PNG^Q_WRITE^PARIS^^^^^a^b^c^", "empty description"},
        {"x^D^Q_PNG^Q_WRITE^PARIS^^^^^a^b^c^", "id must be a number above 0"},
        {"2^D^Q_PNG^Q_WRITE^PARIS^^^^^a^b^c^^extra", "more than 13 fields"},
        {"", "the play scene finds no question here"},
    };
    for (const Case& c : cases) {
        const std::vector<std::string> problems = valuesProblems({GOOD_LINE, c.line}, 2);
        // Asserted rather than expected, because problems[0] is read next and does not exist in an
        // empty list.
        ASSERT_EQ(problems.size(), 1u) << c.line << "\n" << listed(problems);
        // rfind with position 0 can match only at the start, so this tests the prefix.
        EXPECT_EQ(problems[0].rfind("v.txt:2: ", 0), 0u) << problems[0];
        EXPECT_TRUE(mentions(problems, c.problem)) << c.line << "\n" << listed(problems);
    }
}

TEST(ContentCheck, TypedAnswersWithSeparatorsDigitsAndCedillaAreTypable) {
    for (const char* answer : {"D'ARTAGNAN", "E-MAIL", "U.S.A.", "CORA*AO", "H2O", "1969", "THE SUN", "R&B"}) {
        // The typed answer is the second question, because a first one must also suit the
        // first-run hand, which D'ARTAGNAN, CORA*AO, 1969 and THE SUN do not.
        const std::string line = std::string("2^D^Q_PNG^Q_WRITE^") + answer + "^^^^^a^b^c^";
        EXPECT_EQ(listed(valuesProblems({GOOD_LINE, line}, 2)), "") << answer;
    }
}

TEST(ContentCheck, AFirstTypedQuestionMustSuitTheFirstRunHand) {
    struct Case {
        const char* answer;
        bool suits;
    };
    const Case cases[] = {
        {"PARIS", true},       {"NEW YORK", true}, {"THE SUN", false}, {"O SOL", false},     {"SOL O", true},
        {"D'ARTAGNAN", false}, {"CORA*AO", false}, {"1969", false},    {"NEW  YORK", false},
    };
    for (const Case& c : cases) {
        const std::string first = std::string("1^D^Q_PNG^Q_WRITE^") + c.answer + "^^^^^a^b^c^";
        const std::vector<std::string> problems = valuesProblems({first, "2^D^Q_PNG^Q_WRITE^THE SUN^^^^^a^b^c^"}, 2);
        EXPECT_EQ(mentions(problems, "v.txt:1: the first question is played with the first-run hand"), !c.suits)
            << c.answer << "\n"
            << listed(problems);
        EXPECT_FALSE(mentions(problems, "v.txt:2:")) << listed(problems);
    }
}

TEST(ContentCheck, QuestionCountAndIdsMustAgreeWithThePack) {
    // A wrong count belongs to the whole file, so this message has no line number, while a
    // repeated id names both its own line and the earlier one.
    EXPECT_TRUE(mentions(valuesProblems({GOOD_LINE}, 50), "v.txt: 1 questions, but config.xml says 50"));
    EXPECT_TRUE(mentions(valuesProblems({GOOD_LINE, GOOD_LINE}, 2), "v.txt:2: id 1 is already used on line 1"));
}

TEST(ContentCheck, BadConfigurationsAreReported) {
    struct Case {
        // Owns its text, because most cases are built from the temporary strings that replaced()
        // returns; a pointer into one would dangle once the table is built.
        std::string xml;
        const char* problem;
    };
    const std::string good = GOOD_CONFIG;
    auto replaced = [&](const std::string& from, const std::string& to) {
        std::string xml = good;
        // from must occur in GOOD_CONFIG: otherwise find() gives npos and replace() throws
        // std::out_of_range. The first match is the one changed, so the colour case includes the
        // setting's name, as four settings share the value 0334cb.
        xml.replace(xml.find(from), from.size(), to);
        return xml;
    };
    const Case cases[] = {
        {"<config", "not readable XML"},
        {replaced("value='50'", "value='49'"), "levelsCount 49 is below one level of 50 questions"},
        {replaced("value='50'", "value='fifty'"), "levelsCount must be a number"},
        {replaced("bgColor_play_2' value='0334cb'", "bgColor_play_2' value='blue'"),
         "bgColor_play_2 must be six hexadecimal digits"},
        {replaced("<s name='mopubBanner' value='a'/>", ""), "android setting mopubBanner is missing"},
    };
    for (const Case& c : cases) {
        int levelsCount = 0;
        EXPECT_TRUE(mentions(content::PackCheck::packConfig("c.xml", c.xml, levelsCount), c.problem)) << c.problem;
    }
}

TEST(ContentCheck, LanguagesOfAPackMustShareIdsAndCodesLineByLine) {
    std::vector<IconInfo> english;
    std::vector<IconInfo> spanish;
    // Called for the questions it fills in; its messages are not looked at here. The two lines
    // differ in id and presentation code, so the comparison has both to report.
    content::PackCheck::valuesFile("en.txt", scrambled<EncryptDecrypt>({GOOD_LINE}), 1, english);
    content::PackCheck::valuesFile("es.txt", scrambled<EncryptDecrypt>({"2^D^Q_PNG^Q_WRITE^X^^^^^a^b^c^"}), 1, spanish);
    EXPECT_EQ(listed(content::PackCheck::sameQuestions("en.txt", english, english)), "");
    EXPECT_TRUE(mentions(content::PackCheck::sameQuestions("es.txt", spanish, english),
                         "es.txt:1: id 2 Q_PNG Q_WRITE differs from the other languages' id 1 Q_TEXT Q_WRITE"));
}

TEST(ContentCheck, MediaListMustNameEveryPictureAndSoundWithItsFile) {
    std::vector<IconInfo> questions;
    // The third question is Q_TEXT and shows no media, so a complete list has entries for the
    // first two alone.
    content::PackCheck::valuesFile(
        "v.txt",
        scrambled<EncryptDecrypt>({"1^D^Q_JPG^Q_WRITE^A^^^^^a^b^c^", "2^D^Q_AUDIO^Q_WRITE^A^^^^^a^b^c^", GOOD_LINE}), 3,
        questions);
    struct Case {
        const char* list;
        const char* problem;
    };
    // A null problem marks the list that must pass, including its '#' line. Columns are parted by
    // tabs: the last list uses spaces in its first line and is refused there. A sound's file
    // column reads "audio 2", not a path.
    const Case cases[] = {
        {"# id\tcode\tfile\twhat\n1\tQ_JPG\tjpg/1.jpg\ta house\n2\tQ_AUDIO\taudio 2\tbeeps\n", nullptr},
        {"1\tQ_JPG\tjpg/1.jpg\ta house\n", "m.txt: question 2 (Q_AUDIO) is missing"},
        {"1\tQ_JPG\tpng/1.png\ta house\n2\tQ_AUDIO\taudio 2\tbeeps\n", "m.txt:1: question 1 needs Q_JPG jpg/1.jpg"},
        {"1\tQ_JPG\tjpg/1.jpg\ta house\n2\tQ_AUDIO\taudio 2\tbeeps\n3\tQ_PNG\tpng/3.png\tx\n",
         "m.txt:3: no question with id 3 shows a picture or sound"},
        {"1 Q_JPG jpg/1.jpg a house\n2\tQ_AUDIO\taudio 2\tbeeps\n", "m.txt:1: expected id, code, file"},
    };
    for (const Case& c : cases) {
        const std::vector<std::string> problems = content::PackCheck::mediaList("m.txt", c.list, questions);
        // Checked first, because mentions() would build a std::string from the null pointer, which
        // is undefined.
        if (c.problem == nullptr) {
            EXPECT_EQ(listed(problems), "");
        } else {
            EXPECT_TRUE(mentions(problems, c.problem)) << c.problem << "\n" << listed(problems);
        }
    }
}

TEST(ContentCheck, LevelsThatCrossAndFitTheWheelHaveNoProblems) {
    EXPECT_EQ(listed(levelProblems("pt", "0;1;2;3\n", {"CASA", "ASA", "SAL", "LAS"})), "");
    // The words are Latin-1, where byte D1 is Ñ. "NO\xD1" and "A" are separate literals because A
    // is a hexadecimal digit and would be read as part of the escape. This group also has no line
    // break at its end, unlike the one above.
    EXPECT_EQ(listed(levelProblems("es", "0;1;2;3",
                                   {"A\xD1O",
                                    "NO\xD1"
                                    "A",
                                    "\xD1OR", "ORO"})),
              "");
}

TEST(ContentCheck, BadLevelsAreReportedWithTheirLevel) {
    struct Case {
        const char* language;
        std::string group;
        std::vector<std::string> words;
        const char* problem;
    };
    const std::vector<std::string> casa = {"CASA", "ASA", "SAL", "LAS"};
    // Levels and word indexes count from 0 but file lines from 1, so the second line of group.txt
    // is level 1, and four words have indexes 0 to 3. The wheel case has words of 6 + 3 + 3 + 3 =
    // 15 letters; F, H and J are each shared by two words and counted once, which leaves 12.
    const Case cases[] = {
        {"en", "0;1;2;3\n0;1;2", casa, "w/group.txt:2: level 1: 3 words; a level has 4 to 6"},
        {"en", "0;1;2;3;4", casa, "level 0: word index 4 is past the last line of words.txt"},
        {"pt", "0;1;2;3;2882", casa, "level 0: word index 2882 is never played in 'pt'"},
        {"en", "0;1;2;3;3", casa, "level 0: word index 3 is listed twice"},
        {"en", "0;1;x;2;3", casa, "level 0: 'x' is no word index"},
        {"en", "0;1;2;3", {"CASA", "ASA", "SAL", "XYZ"}, "level 0: XYZ crosses none of the other words"},
        {"en", "0;1;2;3", {"ABCDEF", "FGH", "HIJ", "JKL"}, "level 0: the letter wheel needs 12 letters"},
        {"en", "0;1;2;3", {"CASAS", "ASA", "SAL", "CASABLA"}, "w/words.txt:4: 7 letters; words have 3 to 6"},
        {"en", "0;1;2;3", {"CASA", "AS1", "SAL", "LAS"}, "w/words.txt:2: holds a byte that is no letter"},
        {"en", "", casa, "w/group.txt: no levels"},
    };
    for (const Case& c : cases) {
        const std::vector<std::string> problems = levelProblems(c.language, c.group, c.words);
        // Other messages may come along, since one mistake can break several rules; the expected
        // one just has to be among them.
        EXPECT_TRUE(mentions(problems, c.problem)) << c.problem << "\n" << listed(problems);
    }
}
