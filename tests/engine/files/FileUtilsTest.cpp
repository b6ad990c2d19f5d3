/*
 * Exercises name lookup, whole-file reading, property list loading and atomic writing against real
 * files in a temporary folder. The fixture builds a small folder tree and points the process-wide
 * FileUtils instance at it; each test then picks search paths and asks by relative name, absolute
 * path or packaged path. Since that instance is shared state, it is destroyed after each fixture
 * test so that roots and search paths do not carry over. Failures show as an empty or absent
 * result, and several tests capture the log to check the message that goes with it. The default
 * writable path is tested outside the fixture, because the fixture would overwrite it.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "LogCapture.h"
#include "MemoryAssetSource.h"
#include "TempDir.h"
#include "engine/files/FileUtils.h"

using engine::FileUtils;

namespace {

// A shipped asset root, a second search folder and a writable folder holding a downloaded pack.
struct FileUtilsFolders : ::testing::Test {
    void SetUp() override {
        // No search path is set here, so a test that adds none looks up relative names in the
        // shipped assets alone.
        FileUtils* files = FileUtils::getInstance();
        files->setWritablePath((temp.path() / "writable").string());
        files->setAssetRootPath((temp.path() / "assets").string());
        // packs/p1/config.xml exists in three folders with different text, so the path or content
        // that comes back tells which folder won. outside.txt lies beside the roots and really
        // exists, so a refused name cannot be mistaken for a missing file.
        temp.write("assets/lang/lang.xml", "shipped list");
        temp.write("assets/packs/p1/config.xml", "shipped config");
        temp.write("assets/packs/p1/only-shipped.txt", "shipped only");
        temp.write("extra/packs/p1/config.xml", "extra config");
        temp.write("extra/extra-only.txt", "extra only");
        temp.write("writable/packs/p1/config.xml", "downloaded config");
        temp.write("outside.txt", "secret");
    }
    // Runs before the temp member is destroyed, so the instance is gone before its folders are.
    void TearDown() override { FileUtils::destroyInstance(); }

    // Joins without resolving anything: the file need not exist, and at("") is not an empty
    // string.
    std::string at(const std::string& relative) const { return (temp.path() / relative).string(); }

    testsupport::TempDir temp;
};

}  // namespace

TEST_F(FileUtilsFolders, WritablePathAlwaysEndsWithASlash) {
    // SetUp passed the path without a slash and one is added; the path set next already ends in
    // one, which must not be doubled.
    EXPECT_EQ(FileUtils::getInstance()->getWritablePath(), at("writable") + "/");
    FileUtils::getInstance()->setWritablePath(at("w2") + "/");
    EXPECT_EQ(FileUtils::getInstance()->getWritablePath(), at("w2") + "/");
}

TEST_F(FileUtilsFolders, SearchPathsKeepTheirOrderWithoutDuplicates) {
    FileUtils* files = FileUtils::getInstance();
    // The folder "extra" is given twice, once bare and once with a slash. Both spellings count as
    // the same entry, which keeps its first position. The flag true then puts "front" at the head,
    // while "back" goes to the tail.
    files->setSearchPaths({at("extra"), at("writable") + "/", at("extra") + "/"});
    files->addSearchPath(at("front"), true);
    files->addSearchPath(at("back"));
    std::vector<std::string> expected{at("front") + "/", at("extra") + "/", at("writable") + "/", at("back") + "/"};
    EXPECT_EQ(files->getSearchPaths(), expected);
}

TEST_F(FileUtilsFolders, LookupFollowsDownloadedThenSearchPathsThenShippedAssets) {
    struct Case {
        std::vector<std::string> searchPaths;
        std::string name;
        std::string found;  // relative to the temp folder; "" for not found
    };
    // Rows without search paths show that the asset root is consulted although it is never listed.
    // A folder such as packs/p1 and the empty name both count as not found. A name with ".." that
    // stays inside the root is accepted, and its result comes back in resolved form.
    const std::vector<Case> cases = {
        {{}, "lang/lang.xml", "assets/lang/lang.xml"},
        {{}, "packs/p1/config.xml", "assets/packs/p1/config.xml"},
        {{"extra"}, "packs/p1/config.xml", "extra/packs/p1/config.xml"},
        {{"writable"}, "packs/p1/config.xml", "writable/packs/p1/config.xml"},
        // Downloaded files win even when their folder was added after another search path.
        {{"extra", "writable"}, "packs/p1/config.xml", "writable/packs/p1/config.xml"},
        {{"writable"}, "packs/p1/only-shipped.txt", "assets/packs/p1/only-shipped.txt"},
        {{"writable", "extra"}, "extra-only.txt", "extra/extra-only.txt"},
        {{"writable"}, "packs/p1/missing.txt", ""},
        {{}, "packs/p1", ""},
        {{}, "", ""},
        {{}, "lang/../lang/lang.xml", "assets/lang/lang.xml"},
        {{}, "./lang/lang.xml", "assets/lang/lang.xml"},
    };
    FileUtils* files = FileUtils::getInstance();
    for (const auto& c : cases) {
        std::vector<std::string> paths;
        for (const auto& path : c.searchPaths) paths.push_back(at(path));
        // Replaces the whole list, so one instance can serve all rows without paths left from the
        // row before.
        files->setSearchPaths(paths);
        std::string found = files->fullPathForFilename(c.name);
        // Not found has to stay an empty string here, as at("") would name the temp folder itself.
        std::string expected = c.found.empty() ? "" : at(c.found);
        EXPECT_EQ(found, expected) << c.name;
        EXPECT_EQ(files->isFileExist(c.name), !c.found.empty()) << c.name;
    }
}

TEST_F(FileUtilsFolders, NamesThatLeaveEveryRootAreRefusedAndLogged) {
    struct Case {
        std::string name;
    };
    FileUtils::getInstance()->setSearchPaths({at("extra")});
    // The first three climb out of both the asset root and "extra" to the same existing file. The
    // fifth begins with the asset root as text but leaves it through "..", so comparing prefixes
    // before resolving the path would wrongly accept it.
    const Case cases[] = {
        {"../outside.txt"},  {"lang/../../outside.txt"},         {"packs/p1/../../../outside.txt"},
        {at("outside.txt")}, {at("assets") + "/../outside.txt"}, {"/etc/passwd"},
    };
    for (const auto& c : cases) {
        // A new capture for each name keeps the message about an earlier name from satisfying the
        // checks.
        testsupport::LogCapture log;
        EXPECT_EQ(FileUtils::getInstance()->fullPathForFilename(c.name), "") << c.name;
        EXPECT_FALSE(FileUtils::getInstance()->readFile(c.name)) << c.name;
        EXPECT_TRUE(log.contains("refused")) << c.name;
        EXPECT_TRUE(log.contains(c.name)) << c.name;
    }
}

TEST_F(FileUtilsFolders, AbsolutePathsInsideARootOrTheWritablePathAreFound) {
    // The writable folder is deliberately left out of the search paths: an absolute path into it
    // is still found, though a relative name would not be looked up there.
    FileUtils::getInstance()->setSearchPaths({at("extra")});
    for (const char* relative : {"assets/lang/lang.xml", "extra/extra-only.txt", "writable/packs/p1/config.xml"}) {
        EXPECT_EQ(FileUtils::getInstance()->fullPathForFilename(at(relative)), at(relative)) << relative;
    }
}

TEST_F(FileUtilsFolders, RootsGivenRelativeToTheWorkingFolderGiveFullPathsThatReadBack) {
    // The working folder belongs to the whole process, so it is saved here and put back below. The
    // checks in the loop use EXPECT, which carries on after a failure; an early return would skip
    // the restore.
    const std::filesystem::path working = std::filesystem::current_path();
    std::filesystem::current_path(temp.path());
    FileUtils* files = FileUtils::getInstance();
    files->setAssetRootPath("assets");
    files->setSearchPaths({"extra"});
    struct Case {
        const char* name;
        const char* found;
        const char* content;
    };
    for (const Case& c : {Case{"lang/lang.xml", "assets/lang/lang.xml", "shipped list"},
                          Case{"extra-only.txt", "extra/extra-only.txt", "extra only"}}) {
        const std::string full = files->fullPathForFilename(c.name);
        EXPECT_EQ(full, at(c.found)) << c.name;
        EXPECT_EQ(files->readFile(full).value_or("(unreadable)"), c.content) << c.name;
    }
    // The roots keep to the folder that was current when they were set.
    std::filesystem::current_path(working);
    // Now run from a different working folder. Had the roots been kept as the bare text "assets"
    // and "extra", these lookups would search below the wrong folder.
    EXPECT_EQ(files->fullPathForFilename("lang/lang.xml"), at("assets/lang/lang.xml"));
    EXPECT_EQ(files->fullPathForFilename("extra-only.txt"), at("extra/extra-only.txt"));
}

TEST_F(FileUtilsFolders, ReadsWholeFilesAsBytes) {
    // The length is given because the literal holds a zero byte: without it the string would end
    // after "a" instead of holding all 5 bytes.
    std::string bytes("a\0b\xFF\n", 5);
    temp.write("assets/bin.dat", bytes);
    FileUtils* files = FileUtils::getInstance();
    EXPECT_EQ(files->getStringFromFile("bin.dat"), bytes);
    EXPECT_EQ(files->readFile("bin.dat").value_or("?"), bytes);
    temp.write("assets/empty.txt", "");
    // The "?" fallback separates an empty file, which gives "", from a failed read.
    // getStringFromFile cannot make that distinction: it gives "" for an absent file too.
    EXPECT_EQ(files->readFile("empty.txt").value_or("?"), "");
    EXPECT_EQ(files->getStringFromFile("absent.txt"), "");
    EXPECT_FALSE(files->readFile("absent.txt"));

    // Larger than any read chunk, every byte value, an odd length.
    std::string large;
    // 7 shares no factor with 256, so any 256 consecutive steps produce each byte value once.
    for (int i = 0; i < 300001; ++i) large.push_back(static_cast<char>(i * 7 % 256));
    temp.write("assets/large.bin", large);
    EXPECT_EQ(files->readFile("large.bin").value_or("?"), large);
}

TEST_F(FileUtilsFolders, FilesThatReportNoSizeAreReadToTheirEnd) {
    // The kernel's status files are regular files of size 0 that still hold text.
    std::filesystem::create_symlink("/proc/self/status", at("assets/status.txt"));
    // A reader that sized its buffer from the reported file size would return an empty text here.
    std::optional<std::string> text = FileUtils::getInstance()->readFile("status.txt");
    ASSERT_TRUE(text);
    // Searching backwards from position 0 can only match at the very start, so this is a "starts
    // with" check.
    EXPECT_EQ(text->rfind("Name:", 0), 0u) << *text;
    EXPECT_NE(text->find("\nPid:"), std::string::npos);
}

TEST_F(FileUtilsFolders, UnreadableFileGivesNothing) {
    // The kernel's view of our own memory is a regular file that opens but fails its first read, for every
    // user; a file without permissions stops only users other than root.
    std::filesystem::create_symlink("/proc/self/mem", at("assets/fails-on-read.bin"));
    std::vector<std::string> names{"fails-on-read.bin"};
    if (geteuid() != 0) {
        std::string path = temp.write("assets/locked.txt", "x").string();
        chmod(path.c_str(), 0);
        names.push_back("locked.txt");
    }
    FileUtils* files = FileUtils::getInstance();
    for (const std::string& name : names) {
        // Existence is established first, so the failures below come from reading and not from the
        // lookup.
        ASSERT_TRUE(files->isFileExist(name)) << name;
        EXPECT_FALSE(files->readFile(name)) << name;
        EXPECT_EQ(files->getStringFromFile(name), "") << name;
        // Capturing starts after the two plain reads, so the message must come from
        // getValueMapFromFile.
        testsupport::LogCapture log;
        EXPECT_TRUE(files->getValueMapFromFile(name).empty()) << name;
        EXPECT_TRUE(log.contains("cannot read")) << name;
    }
}

TEST_F(FileUtilsFolders, PropertyListDictionaryIsReadThroughTheLookup) {
    temp.write("writable/t.plist", "<plist><dict><key>hello</key><string>downloaded</string></dict></plist>");
    temp.write("assets/t.plist", "<plist><dict><key>hello</key><string>shipped</string></dict></plist>");
    FileUtils* files = FileUtils::getInstance();
    EXPECT_EQ(files->getValueMapFromFile("t.plist").at("hello").asString(), "shipped");
    // Only from here on is the writable folder searched, so the same name now gives the downloaded
    // list.
    files->setSearchPaths({files->getWritablePath()});
    EXPECT_EQ(files->getValueMapFromFile("t.plist").at("hello").asString(), "downloaded");
}

TEST_F(FileUtilsFolders, MissingOrMalformedPropertyListGivesAnEmptyMapAndOneLogLine) {
    // The key has no value after it, which makes the dictionary malformed although the XML itself
    // is well formed.
    temp.write("assets/bad.plist", "<plist><dict><key>a</key></dict></plist>");
    for (const std::string name : {"bad.plist", "absent.plist"}) {
        testsupport::LogCapture log;
        EXPECT_TRUE(FileUtils::getInstance()->getValueMapFromFile(name).empty()) << name;
        // Exactly one line: an absent file must not be reported once for the read and again for
        // the parse. ASSERT also guards the index into lines below.
        ASSERT_EQ(log.lines.size(), 1u) << name;
        EXPECT_NE(log.lines[0].find(name), std::string::npos) << log.lines[0];
    }
}

TEST_F(FileUtilsFolders, AtomicWriteReplacesTheWholeFileAndLeavesNoTempFiles) {
    FileUtils* files = FileUtils::getInstance();
    // Neither p2 nor p2/new exists yet, so the first write has to create them.
    std::string target = at("writable/packs/p2/new/file.bin");
    ASSERT_TRUE(files->writeFileAtomically(target, "first"));
    ASSERT_TRUE(files->writeFileAtomically(target, "second, longer"));
    std::ifstream in(target, std::ios::binary);
    std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(content, "second, longer");
    // A single entry means that neither write left its temporary file beside the target.
    int entries = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(at("writable/packs/p2/new"))) {
        ++entries;
    }
    EXPECT_EQ(entries, 1);
}

TEST_F(FileUtilsFolders, AtomicWriteIntoAnImpossibleFolderFailsAndLogs) {
    // A plain file stands where the parent folder would have to be, so the write fails for every
    // user, root included.
    temp.write("writable/plain-file", "x");
    testsupport::LogCapture log;
    EXPECT_FALSE(FileUtils::getInstance()->writeFileAtomically(at("writable/plain-file/inside.txt"), "data"));
    EXPECT_TRUE(log.contains("plain-file/inside.txt"));
}

TEST_F(FileUtilsFolders, PackagedAssetsComeLastAndReadBackByTheirFullPath) {
    auto package = std::make_shared<testsupport::MemoryAssetSource>(std::map<std::string, std::string>{
        {"packs/p1/config.xml", "packaged config"}, {"packaged-only.txt", "packaged only"}, {"img.png", "png"}});
    FileUtils::setAssetSource(package);
    FileUtils* files = FileUtils::getInstance();
    files->setSearchPaths({at("writable")});
    // A downloaded or shipped file still wins; only what no folder holds comes from the package.
    EXPECT_EQ(files->getStringFromFile("packs/p1/config.xml"), "downloaded config");
    EXPECT_EQ(files->getStringFromFile("lang/lang.xml"), "shipped list");
    // A packaged asset has no place on disk, so its full path is the prefix plus its name. That
    // path goes through the lookup unchanged, and the static readFullPath reads it directly.
    std::string packaged = files->fullPathForFilename("packaged-only.txt");
    EXPECT_EQ(packaged, std::string(FileUtils::PACKAGED_PREFIX) + "packaged-only.txt");
    EXPECT_EQ(files->fullPathForFilename(packaged), packaged);
    EXPECT_EQ(files->getStringFromFile(packaged), "packaged only");
    EXPECT_EQ(FileUtils::readFullPath(packaged), "packaged only");
    EXPECT_EQ(files->fullPathForFilename(std::string(FileUtils::PACKAGED_PREFIX) + "missing.txt"), "");
    EXPECT_FALSE(files->isFileExist("missing.txt"));
    EXPECT_EQ(files->fullPathForFilename("../img.png"), "");

    // Destroying the instance also lets go of the asset source: neither the next instance nor the
    // static read can reach the package afterwards.
    FileUtils::destroyInstance();
    EXPECT_FALSE(FileUtils::getInstance()->isFileExist("packaged-only.txt"));
    EXPECT_EQ(FileUtils::readFullPath(packaged), std::nullopt);
}

TEST(FileUtilsDefaults, WritablePathFollowsTheUserDataFolder) {
    struct Case {
        const char* dataHome;
        const char* home;
        std::string expected;
    };
    // An empty XDG_DATA_HOME counts as unset and falls back to HOME; with neither variable the
    // current folder is used. A trailing slash in the variable is not doubled.
    const Case cases[] = {
        {"/data/xdg", "/home/player", "/data/xdg/brivo/"},
        {"/data/xdg/", "/home/player", "/data/xdg/brivo/"},
        {nullptr, "/home/player", "/home/player/.local/share/brivo/"},
        {"", "/home/player", "/home/player/.local/share/brivo/"},
        {nullptr, nullptr, "./"},
    };
    for (const auto& c : cases) {
        c.dataHome ? setenv("XDG_DATA_HOME", c.dataHome, 1) : unsetenv("XDG_DATA_HOME");
        c.home ? setenv("HOME", c.home, 1) : unsetenv("HOME");
        // Dropped after the environment is changed, so the next getInstance builds a fresh
        // instance that sees this row's values.
        FileUtils::destroyInstance();
        EXPECT_EQ(FileUtils::getInstance()->getWritablePath(), c.expected);
    }
    FileUtils::destroyInstance();
}
