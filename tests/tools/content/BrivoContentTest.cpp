/*
 * Runs the brivo-content command-line tool as a separate process and checks its exit code, what it
 * prints and the files it leaves. Tests work in temporary folders, where runTool starts the tool
 * and collects both output streams. Where the output is meant for the game, it is read back with
 * the game's own code: the word and value readers, the manifest parser and the user-defaults
 * store. The expected exit code is 2 when the command line does not fit the usage and 1 when it
 * does but the work fails.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "TempDir.h"
#include "content/LineReader.h"
#include "engine/assets/Manifest.h"
#include "engine/files/FileUtils.h"
#include "engine/storage/UserDefault.h"
#include "lexilink/EncryptDecrypt.h"
#include "lexilink/WordFileParser.h"
#include "quiz/ValuesFile.h"

namespace {
// One finished run of the tool. The two streams are kept apart so a test can tell results from
// warnings and errors.
struct ToolRun {
    int exitCode;
    std::string out;
    std::string err;
};

std::string fileText(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// Runs the tool inside `dir` (so relative paths and messages stay short) and collects what it prints.
ToolRun runTool(const testsupport::TempDir& dir, const std::string& arguments) {
    // The arguments go to the shell as they stand, so a case can use quotes, pass an empty
    // argument as '' or read a file with $(cat ...). The output files lie in the test's folder and
    // are overwritten by the next run there.
    const std::string command =
        "cd '" + dir.path().string() + "' && '" BRIVO_CONTENT "' " + arguments + " > tool.out 2> tool.err";
    // The result is a wait status, not the exit code itself: on Linux a tool that exits with 2
    // gives 512, from which WEXITSTATUS takes the 2.
    const int status = std::system(command.c_str());
    return {WEXITSTATUS(status), fileText(dir.path() / "tool.out"), fileText(dir.path() / "tool.err")};
}

bool contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}
}  // namespace

TEST(BrivoContent, BoardPrintsPlacementsSizeScaleCellsAndGrid) {
    testsupport::TempDir dir;
    const ToolRun run = runTool(dir, "board CASA ASA SAL LAS");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // The first coordinate grows to the right and the second upwards, so a vertical word runs
    // towards lower numbers: SAL from (3, 1) puts its L at (3, -1), where LAS starts. Columns 0 to
    // 5 and rows 1 to -2 make 6 × 4. The words have 13 letters and share 3 cells, which leaves 10
    // to uncover.
    EXPECT_EQ(run.out,
              "CASA  horizontal at (0, 0)\n"
              "ASA   vertical at (1, 0)\n"
              "SAL   vertical at (3, 1)\n"
              "LAS   horizontal at (3, -1)\n"
              "board: 6 × 4 (columns × rows), scale 0.84, 10 cells to uncover\n"
              "\n"
              ". . . S . .\n"
              "C A S A . .\n"
              ". S . L A S\n"
              ". A . . . .\n");
}

TEST(BrivoContent, BoardShowsWordsInTheGamesCapitals) {
    testsupport::TempDir dir;
    const ToolRun run = runTool(dir, "board café éte");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // The accented letters must be raised to capitals as well, since the two words cross on the É
    // at (3, 0).
    EXPECT_TRUE(contains(run.out, "CAFÉ  horizontal at (0, 0)\n")) << run.out;
    EXPECT_TRUE(contains(run.out, "ÉTE   vertical at (3, 0)\n")) << run.out;
}

TEST(BrivoContent, BadArgumentsExitWithAReason) {
    struct Case {
        const char* arguments;
        int exitCode;
        const char* message;
    };
    // Each message is only a part of what is expected on the error stream. A level that is not a
    // number counts as a usage mistake (2), while a folder that is not there is a failure of the
    // work (1). Reading /dev/null succeeds with no bytes, so that case can fail only on its output
    // file.
    const std::vector<Case> cases = {
        {"", 2, "usage: brivo-content COMMAND"},
        {"fly", 2, "unknown command 'fly'"},
        {"board", 2, "usage: brivo-content board"},
        {"board 'ŁÓDŹ'", 1, "U+0141"},
        {"board CASA ''", 1, "'': an empty word has no letters to lay out"},
        {"scramble poems in.txt", 2, "unknown KIND 'poems'"},
        {"scramble words", 2, "usage: brivo-content scramble"},
        {"unscramble values missing.txt", 1, "missing.txt: error: cannot read the file"},
        {"scramble values /dev/null no/such/folder/out.txt", 1, "no/such/folder/out.txt: error: cannot write the file"},
        {"level nowhere 1", 1, "nowhere/group.txt: error: cannot read the file"},
        {"level nowhere one", 2, "usage: brivo-content level"},
        {"question pack en US x", 2, "usage: brivo-content question"},
        {"manifest pack 1.0.0", 2, "usage: brivo-content manifest"},
        {"manifest nowhere 1.0.0 http://h/p", 1, "nowhere: not a folder"},
        {"manifest . 1.0.0 file:///etc/p", 1, "must start with http:// or https://"},
        {"manifest . '' http://h/p", 1, "the version must not be empty"},
    };
    testsupport::TempDir dir;
    // The cases can share one folder because none of them is meant to leave anything that a later
    // one reads.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments);
        const ToolRun run = runTool(dir, c.arguments);
        EXPECT_EQ(run.exitCode, c.exitCode);
        EXPECT_TRUE(contains(run.err, c.message)) << run.err;
    }
}

TEST(BrivoContent, EveryCommandExplainsItself) {
    testsupport::TempDir dir;
    for (const std::string command : {"scramble", "unscramble", "board", "level", "question", "manifest", "store"}) {
        SCOPED_TRACE(command);
        // Help that was asked for goes to standard output with exit code 0, unlike the usage text
        // after a mistake, which is expected on the error stream with code 2.
        const ToolRun run = runTool(dir, command + " --help");
        EXPECT_EQ(run.exitCode, 0);
        EXPECT_TRUE(contains(run.out, "usage: brivo-content " + command)) << run.out;
    }
    EXPECT_TRUE(contains(runTool(dir, "--help").out, "question PACK-DIR LANG COUNTRY INDEX"));
}

TEST(BrivoContent, ScrambledFilesReadBackInTheGameAndUnscrambleToTheSource) {
    // Every byte the files can hold, on lines with each kind of line end and a last line without one.
    std::string plain;
    for (int value = 1; value < 256; ++value) {
        // These bytes cannot stand inside a line and come back. The first row holds the values
        // left out for themselves, and the second those that would scramble to one of them or to
        // zero. The tests below show 0x01 becoming 0x0A and 0xF7 becoming 0x00, a step of 9 that
        // wraps at 256; by the same step 0x03 becomes 0x0C.
        if (value == 0x0A || value == 0x0C || value == 0x0D || value == 0x0F) continue;
        if (value == 0x01 || value == 0x03 || value == 0x04 || value == 0x06 || value == 0xF7) continue;
        plain += static_cast<char>(value);
        // Breaks the run after 40, 80, 120 and so on up to 240, taking turns: a form feed after
        // 40, a carriage return with line feed after 80. None of these values is left out above,
        // so each break is really added.
        if (value % 40 == 0) plain += value % 80 == 0 ? "\r\n" : "\f";
    }
    // Adds the plain line feed as the third kind of line end, and a last line without one, which
    // the tool must not complete on its own.
    plain += "\nlast";
    struct Case {
        // The game's reader for one stored line of this kind. It takes the line by value because
        // decrypt is handed a pointer to the line's writable buffer.
        const char* kind;
        std::string (*unscramble)(std::string);
    };
    const std::vector<Case> cases = {
        {"words", [](std::string line) { return lexiLink::EncryptDecrypt::decrypt(line.data()); }},
        {"values", [](std::string line) { return ValuesFile::unscrambleLine(line); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        testsupport::TempDir dir;
        dir.write("plain.txt", plain);
        ASSERT_EQ(runTool(dir, std::string("scramble ") + c.kind + " plain.txt stored.txt").exitCode, 0);
        // With "-" as the output name the text comes on standard output, so the whole file, line
        // ends included, can be compared with the source.
        const ToolRun back = runTool(dir, std::string("unscramble ") + c.kind + " stored.txt -");
        ASSERT_EQ(back.exitCode, 0) << back.err;
        EXPECT_EQ(back.out, plain);

        const std::vector<std::string> plainLines = LineReader::splitLines(plain);
        const std::vector<std::string> storedLines = LineReader::splitLines(fileText(dir.path() / "stored.txt"));
        // Must hold before the loop, which indexes both lists with the same number. It also shows
        // that scrambling neither adds nor loses a line break.
        ASSERT_EQ(storedLines.size(), plainLines.size());
        for (std::size_t i = 0; i < plainLines.size(); ++i) {
            // The round trip above would also pass if both tool commands shared a mistake; reading
            // each stored line with the game's code rules that out.
            EXPECT_EQ(c.unscramble(storedLines[i]), plainLines[i]) << "line " << i;
        }
    }
}

TEST(BrivoContent, ScrambledWordFileReadsInTheGame) {
    testsupport::TempDir dir;
    dir.write("plain.txt", "sol\r\nola\r\nlos\r\n");
    ASSERT_EQ(runTool(dir, "scramble words plain.txt words.txt").exitCode, 0);
    EXPECT_EQ(lexiLink::Words::parseWords(fileText(dir.path() / "words.txt"), {0, 2}),
              (std::vector<std::string>{"SOL", "LOS"}));
}

TEST(BrivoContent, ScrambleRefusesBytesTheGameCannotReadBackAndWritesNothing) {
    testsupport::TempDir dir;
    // The literal is split after \x01 because a hex escape takes as many digits as follow, and
    // "\x01c" would be the single byte 0x1C.
    dir.write("plain.txt", std::string("fine\nab\x01"
                                       "c\n\xF7\n",
                                       11));
    const ToolRun run = runTool(dir, "scramble values plain.txt stored.txt");
    EXPECT_EQ(run.exitCode, 1);
    // Both bad bytes are reported in one run, so the tool goes on past the first. Lines and
    // columns in the messages count from 1.
    EXPECT_TRUE(contains(run.err, "plain.txt:2: error: column 3: byte 0x01 scrambles to 0x0A")) << run.err;
    EXPECT_TRUE(contains(run.err, "plain.txt:3: error: column 1: byte 0xF7 scrambles to 0x00")) << run.err;
    // The first line is fine, but a partly written file would look like a complete one, so nothing
    // may be left behind.
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "stored.txt"));
}

TEST(BrivoContent, UnscrambleReportsBytesWhereTheGameCutsTheLine) {
    testsupport::TempDir dir;
    dir.write("stored.txt", std::string("LJ\\J\nL\x09L\n", 9));
    const ToolRun run = runTool(dir, "unscramble words stored.txt");
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(contains(run.err, "stored.txt:2: error: column 2: byte 0x09 unscrambles to 0x00")) << run.err;
}

TEST(BrivoContent, LevelReadsAWordFolderAsTheGameDoes) {
    testsupport::TempDir dir;
    // The second line is level 1 and gathers the odd inputs: a repeated word, a number past the
    // end of the word list, one excluded for the language, a piece that is no number, and a
    // carriage return at the end.
    dir.write("pt/group.txt", "0;1\n4;1;1;99;2882;x\r\n");
    // The word file holds one byte per letter: 0xE9 is é in Latin-1, and the tool prints it as
    // UTF-8. The file can be scrambled into pt because writing group.txt has already made that
    // folder.
    dir.write("words.plain", "casa\nasa\nsal\nlas\ncaf\xE9\n");
    ASSERT_EQ(runTool(dir, "scramble words words.plain pt/words.txt").exitCode, 0);

    const ToolRun run = runTool(dir, "level pt 1");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // The numbers come out sorted: 'x' counts as 0, 1 stays in twice, and 2882 is dropped for
    // 'pt'. The words below are listed once each, and 99 has no line of its own because the file
    // ends at word 4.
    EXPECT_EQ(run.out, "level 1 (pt): 0 1 1 4 99\n0\tCASA\n1\tASA\n4\tCAFÉ\n");
    for (const char* message : {"pt/group.txt:2: warning: word 1 is listed more than once",
                                "pt/group.txt:2: warning: word 99: pt/words.txt has 5 lines; no word",
                                "pt/group.txt:2: warning: word 2882 is excluded for 'pt'",
                                "pt/group.txt:2: warning: piece 'x' is not a number; the game reads it as word 0"}) {
        EXPECT_TRUE(contains(run.err, message)) << message << "\n" << run.err;
    }
    const ToolRun italian = runTool(dir, "level --language it pt 9");
    // Only the first line is compared. Level 9 is past the end, so the last level is read, and
    // with 'it' as the language the number 2882 stays in the list.
    EXPECT_EQ(italian.out.substr(0, italian.out.find('\n')), "level 9 (it): 0 1 1 4 99 2882");
    EXPECT_TRUE(contains(italian.err, "level 9 reads the last one")) << italian.err;
    const ToolRun negative = runTool(dir, "level pt -1");
    EXPECT_EQ(negative.out.substr(0, negative.out.find('\n')), "level -1 (pt): 0 1");
    EXPECT_TRUE(contains(negative.err, "pt/group.txt: warning: level -1 is below 0; it reads level 0")) << negative.err;
}

TEST(BrivoContent, QuestionPrintsTheFieldsOrThePlaySceneError) {
    testsupport::TempDir dir;
    // Fields are parted by '^'. After BRAZIL come four empty fields, then the three hints and an
    // empty last field. The blank second line is question 1, and the short third line is question
    // 2 with a picture type that is not shown.
    dir.write("values.plain", "12^A flag^Q_PNG^Q_WRITE^BRAZIL^^^^^green^south^samba^\n\n13^x^Q_FOO^Q_SELECT_5IMG\n");
    std::filesystem::create_directories(dir.path() / "main/values");
    ASSERT_EQ(runTool(dir, "scramble values values.plain main/values/enUS.txt").exitCode, 0);

    struct Case {
        const char* arguments;
        int exitCode;
        std::vector<std::string> out;
        std::vector<std::string> err;
    };
    // The second case falls back from enGB.txt to enUS.txt with a note, while fr FR finds no file
    // and fails. Question 3 is one past the end, since the line end after the third line does not
    // start a fourth. Question 2 still prints its fields although the run fails.
    const std::vector<Case> cases = {
        {"main en US 0",
         0,
         {"id\t12\n", "answer\tBRAZIL\n", "wrongOption1\t\n", "hint3\tsamba\n", "questionText\t\n"},
         {}},
        {"main en GB 0",
         0,
         {"id\t12\n"},
         {"main/values/enGB.txt: note: no such file; the game reads main/values/enUS.txt"}},
        {"main en US 1",
         1,
         {},
         {"main/values/enUS.txt:2: error: question 1 unscrambles to an empty line",
          "play scene: levelInfo can't empty"}},
        {"main en US 3", 1, {}, {"3 lines (questions 0 to 2); no line for question 3", "levelInfo can't empty"}},
        {"main fr FR 0", 1, {}, {"main/values/frFR.txt: error: no such file", "levelInfo can't empty"}},
        {"main en US 2",
         1,
         {"answerType\tQ_SELECT_5IMG\n"},
         {"the play scene stops with \"not supported type\"", "mediaType 'Q_FOO' shows no picture"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments);
        const ToolRun run = runTool(dir, std::string("question ") + c.arguments);
        EXPECT_EQ(run.exitCode, c.exitCode) << run.err;
        // An empty list checks nothing, so a case names only the parts that matter to it.
        for (const std::string& part : c.out) EXPECT_TRUE(contains(run.out, part)) << part << "\n" << run.out;
        for (const std::string& part : c.err) EXPECT_TRUE(contains(run.err, part)) << part << "\n" << run.err;
    }
}

TEST(BrivoContent, ManifestListsEveryFileWithItsHashAndSizeAndPrintsTheShippedOne) {
    testsupport::TempDir dir;
    dir.write("theme02/config.xml", "abc");
    dir.write("theme02/values/enUS.txt", "");
    // The folder and the URL are both given with a final slash. It must not end up in the names of
    // the two files, which are written beside the folder rather than in it.
    const ToolRun run = runTool(dir, "manifest theme02/ 1.2.0 http://127.0.0.1:8000/packs/theme02/");
    ASSERT_EQ(run.exitCode, 0) << run.err;

    std::string error;
    auto manifest = engine::Manifest::parse(fileText(dir.path() / "theme02.manifest"), error);
    ASSERT_TRUE(manifest) << error;
    EXPECT_EQ(manifest->getVersion(), "1.2.0");
    EXPECT_EQ(manifest->getPackageUrl(), "http://127.0.0.1:8000/packs/theme02/");
    EXPECT_EQ(manifest->getRemoteManifestUrl(), "http://127.0.0.1:8000/packs/theme02.manifest");
    EXPECT_EQ(manifest->getRemoteVersionUrl(), "http://127.0.0.1:8000/packs/theme02.version");
    // The hashes are the SHA-256 of "abc" and of no bytes at all, with sizes 3 and 0, so an empty
    // file must be listed like any other. Paths are relative to the pack folder.
    engine::Manifest::Assets expected = {
        {"config.xml", {"ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad", 3, false}},
        {"values/enUS.txt", {"e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855", 0, false}},
    };
    EXPECT_EQ(manifest->getAssets(), expected);

    auto version = engine::Manifest::parse(fileText(dir.path() / "theme02.version"), error);
    ASSERT_TRUE(version) << error;
    EXPECT_EQ(version->getVersion(), "1.2.0");

    // The printed manifest is the one to ship: version 0.0.0 and no files, but the same remote
    // address as the full one.
    auto shipped = engine::Manifest::parse(run.out, error);
    ASSERT_TRUE(shipped) << error;
    EXPECT_EQ(shipped->getVersion(), "0.0.0");
    EXPECT_EQ(shipped->getRemoteManifestUrl(), manifest->getRemoteManifestUrl());
    EXPECT_TRUE(shipped->getAssets().empty());
}

TEST(BrivoContent, ManifestTakesAUrlWithEscapesAndMatchesThePackNameUnescaped) {
    testsupport::TempDir dir;
    dir.write("pack 2/config.xml", "abc");
    // The last part of the URL, pack%202, must match the folder "pack 2" once unescaped. The URL
    // itself is kept as written, %2F included, and gets the final slash it lacks.
    const ToolRun run = runTool(dir, "manifest 'pack 2' 1.0.0 http://h/packs%2Fa/pack%202");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    std::string error;
    auto manifest = engine::Manifest::parse(fileText(dir.path() / "pack 2.manifest"), error);
    ASSERT_TRUE(manifest) << error;
    EXPECT_EQ(manifest->getPackageUrl(), "http://h/packs%2Fa/pack%202/");
}

TEST(BrivoContent, ManifestRefusesPacksDevicesWouldRefuseAndWritesNothing) {
    struct Case {
        const char* what;
        std::string file;
        std::string version;
        std::string url;
        const char* message;
    };
    // The valid URL, used by the cases whose mistake lies in the version or in a file, so that
    // nothing else can cause the refusal.
    const std::string url = "http://h/packs/theme02";
    const std::string plain = "the version must be UTF-8 text";
    const Case cases[] = {
        {"a symlink", "link.txt", "1.0.0", url, "link.txt: not a plain file the game can download"},
        {"the stored manifest's name", "local.manifest", "1.0.0", url, "local.manifest: a name the asset manager"},
        {"the unfinished run's record", ".downloading.manifest", "1.0.0", url, ".downloading.manifest: a name"},
        {"the download folder", ".downloading/part", "1.0.0", url, ".downloading/part: a name"},
        {"another pack's URL", "", "1.0.0", "http://h/packs/theme08",
         "must end in the pack folder's name (.../theme02)"},
        {"a URL only ending like it", "", "1.0.0", "http://h/packs/xtheme02", "must end in the pack folder's name"},
        {"a byte that is no UTF-8", "", "1.0\xff", url, plain.c_str()},
        {"a newline", "", "1.0\n2", url, plain.c_str()},
        {"quotes", "", "1.\"0\"", url, plain.c_str()},
        {"a quote in the URL", "", "1.0.0", "http://h/\"x/theme02",
         "the URL holds '\"' at character 10 (write it as %22)"},
        {"a space in the URL", "", "1.0.0", "http://h/my packs/theme02", "a space at character 12 (write it as %20)"},
        {"a letter outside ASCII", "", "1.0.0", "http://h/pa\xc3\xa7ks/theme02",
         "'\xc3\xa7' at character 12 (write it as %C3%A7)"},
        {"a byte that is no UTF-8", "", "1.0.0", "http://h/\xff/theme02",
         "a byte that is no UTF-8 text at character 10"},
        {"a cut escape", "", "1.0.0", "http://h/50%/theme02", "a '%' not followed by two hex digits at character 12"},
        {"a control character", "", "1.0.0", "http://h/\t/theme02", "a control character at character 10"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testsupport::TempDir dir;
        dir.write("theme02/config.xml", "abc");
        // Version and URL go through files because they hold quotes, line breaks and bytes that
        // are no UTF-8. Inside double quotes the shell passes the result of $(cat ...) on without
        // splitting it or reading its quotes; it strips line feeds only from the end, so the one
        // inside "1.0\n2" arrives.
        dir.write("version.txt", c.version);
        dir.write("url.txt", c.url);
        if (c.file == "link.txt") {
            // The link can be made whether or not its target exists, so the case does not depend
            // on the machine.
            std::filesystem::create_symlink("/etc/hostname", dir.path() / "theme02/link.txt");
        } else if (!c.file.empty()) {
            dir.write("theme02/" + c.file, "x");
        }
        const ToolRun run = runTool(dir, "manifest theme02 \"$(cat version.txt)\" \"$(cat url.txt)\"");
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_TRUE(contains(run.err, c.message)) << run.err;
        // Each case has a fresh folder, so a manifest found here could only come from the refused
        // run.
        EXPECT_FALSE(std::filesystem::exists(dir.path() / "theme02.manifest"));
        EXPECT_FALSE(std::filesystem::exists(dir.path() / "theme02.version"));
    }
}

namespace {
// The saved game in `folder` as the game opens it.
engine::UserDefault* gameStore(const std::filesystem::path& folder) {
    // An open instance would keep the file and values of an earlier folder, so it goes first. The
    // path must be set before getInstance, which opens the store.
    engine::UserDefault::destroyInstance();
    engine::FileUtils::getInstance()->setWritablePath(folder.string());
    return engine::UserDefault::getInstance();
}
}  // namespace

TEST(BrivoContentStore, SetValuesReadBackTypedInTheToolAndInTheGame) {
    testsupport::TempDir dir;
    std::filesystem::create_directories(dir.path() / "save");
    // The last command gives no type: credits is already stored as an int and stays one. Its value
    // also shows that a leading minus is read as a number and not as an option.
    for (const char* arguments : {"store set --type int save credits 120", "store set --type bool save muted true",
                                  "store set --type string save name 'Ana Lú'", "store set save credits -7"}) {
        const ToolRun run = runTool(dir, arguments);
        EXPECT_EQ(run.exitCode, 0) << arguments << ": " << run.err;
    }
    EXPECT_EQ(runTool(dir, "store get save credits").out, "-7\n");
    EXPECT_EQ(runTool(dir, "store get save muted").out, "true\n");
    EXPECT_EQ(runTool(dir, "store list save").out, "credits\tint\t-7\nmuted\tbool\ttrue\nname\tstring\tAna Lú\n");

    engine::UserDefault* store = gameStore(dir.path() / "save");
    EXPECT_EQ(store->getIntegerForKey("credits"), -7);
    EXPECT_TRUE(store->getBoolForKey("muted"));
    EXPECT_EQ(store->getStringForKey("name"), "Ana Lú");
    store->setBoolForKey("muted", false);
    // Lets go of the store before the tool, a separate process, reads the file the game has just
    // written to.
    engine::UserDefault::destroyInstance();
    EXPECT_EQ(runTool(dir, "store get save muted").out, "false\n") << "the game's own writes read back";
    // The writable path still points into this test's folder, which is removed when the test ends.
    engine::FileUtils::destroyInstance();
}

TEST(BrivoContentStore, MistakesSayWhatIsWrongAndChangeNothing) {
    testsupport::TempDir dir;
    std::filesystem::create_directories(dir.path() / "save");
    std::filesystem::create_directories(dir.path() / "empty");
    ASSERT_EQ(runTool(dir, "store set --type int save credits 30").exitCode, 0);
    // The bytes of the store with its one key, compared after all cases to show that no refused
    // command touched the file.
    const std::string before = fileText(dir.path() / "save/UserDefault.store");
    struct Case {
        const char* arguments;
        int exitCode;
        const char* message;
    };
    // Wrong options and missing arguments give 2; a missing key, a wrong type or a bad value gives
    // 1. A key that is not stored yet needs its type, and a stored one keeps its own. Whole
    // numbers must fit in 32 bits, so 99999999999 is refused rather than cut down.
    const Case cases[] = {
        {"store", 2, "usage: brivo-content store"},
        {"store drop save credits", 2, "usage: brivo-content store"},
        {"store get save", 2, "usage: brivo-content store"},
        {"store get --type int save credits", 2, "usage: brivo-content store"},
        {"store set --type float save x 1", 2, "--type needs bool, int or string"},
        {"store list nowhere", 1, "nowhere: error: not a folder"},
        {"store get empty credits", 1, "empty/UserDefault.store: error: no saved game here"},
        {"store get save score", 1, "no key 'score'"},
        {"store set save score 10", 1, "score is not in the store yet: give its type with --type"},
        {"store set save credits lots", 1, "credits is an int: 'lots' is not a whole number"},
        {"store set save credits 99999999999", 1, "is not a whole number from -2147483648 to 2147483647"},
        {"store set --type string save credits 5", 1, "credits is stored as int, not string"},
        {"store set --type bool save muted yes", 1, "muted is a bool: give true or false, not 'yes'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments);
        const ToolRun run = runTool(dir, c.arguments);
        EXPECT_EQ(run.exitCode, c.exitCode);
        EXPECT_TRUE(contains(run.err, c.message)) << run.err;
    }
    EXPECT_EQ(fileText(dir.path() / "save/UserDefault.store"), before);
    // Asking for a value in a folder without a saved game must not create one.
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "empty/UserDefault.store"));
}

TEST(BrivoContentStore, ADamagedStoreIsReadWithAWarningAndNeverWritten) {
    testsupport::TempDir dir;
    std::filesystem::create_directories(dir.path() / "save");
    for (const char* arguments : {"store set --type int save credits 30", "store set --type int save score 400"}) {
        ASSERT_EQ(runTool(dir, arguments).exitCode, 0);
    }
    const std::filesystem::path file = dir.path() / "save/UserDefault.store";
    std::string bytes = fileText(file);
    // Key and value lie next to each other in the record, so this finds the first one. "credits"
    // has 7 letters, which puts the 3 of 30 at value + 7; changing it to 9 keeps the length of the
    // record.
    const std::size_t value = bytes.find("credits30");
    ASSERT_NE(value, std::string::npos);
    bytes[value + 7] = '9';  // the first record's checksum no longer holds
    std::ofstream(file, std::ios::binary) << bytes;

    // The key being set is in the second, undamaged record. The write is refused all the same,
    // because the damage concerns the whole file.
    const ToolRun set = runTool(dir, "store set save score 1");
    EXPECT_EQ(set.exitCode, 1);
    EXPECT_TRUE(contains(set.err, "has a damaged record at byte 22")) << set.err;
    EXPECT_TRUE(contains(set.err, "refusing to write")) << set.err;
    EXPECT_EQ(fileText(file), bytes);

    const ToolRun list = runTool(dir, "store list save");
    EXPECT_EQ(list.exitCode, 0);
    // The damaged record is left out of the list, but the one after it is still found, and the run
    // counts as a success with a warning.
    EXPECT_EQ(list.out, "score\tint\t400\n");
    EXPECT_TRUE(contains(list.err, "warning: the store has a damaged record")) << list.err;
    EXPECT_EQ(fileText(file), bytes) << "reading never repairs";

    // The temporary stream closes at the end of the statement, so the tool sees the full content.
    // Opening it this way also empties the old file, leaving no store header at all.
    std::ofstream(file, std::ios::binary) << "not a store";
    EXPECT_TRUE(contains(runTool(dir, "store set save score 1").err, "is not a user-defaults store"));
    EXPECT_EQ(fileText(file), "not a store");
}
