/*
 * Resolves a table of relative paths against a real folder tree in a temporary directory, in the
 * mode that creates folders. One suite holds paths that must come back as the root plus the
 * relative text, with the parent folder in place afterwards. The other holds paths that must be
 * refused with an error text while the folder beside the root stays empty. Both build a new Root
 * inside the test body, so folders made for one case cannot help the next one pass.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>

#include "TempDir.h"
#include "engine/assets/ConfinedPath.h"

using engine::ConfinedPath;
namespace fs = std::filesystem;

namespace {

// A root with a folder, a file and a symlink to a folder outside the root.
struct Root {
    Root() {
        fs::create_directories(dir.path() / "root/folder");
        fs::create_directories(dir.path() / "outside");
        dir.write("root/file.txt", "x");
        fs::create_directory_symlink(dir.path() / "outside", dir.path() / "root/link");
        // This link dangles: target.txt does not exist. A check that follows links would report
        // nothing there, so the link itself has to be noticed for "filelink.txt" to be refused.
        fs::create_symlink(dir.path() / "outside/target.txt", dir.path() / "root/filelink.txt");
    }
    // The slash at the end matters, because the accepting test joins this text and the relative
    // path directly.
    std::string path() const { return (dir.path() / "root").string() + "/"; }

    testsupport::TempDir dir;
};

}  // namespace

struct PathCase {
    const char* name;
    const char* relative;
    // Names the case in test listings.
    friend void PrintTo(const PathCase& c, std::ostream* out) { *out << c.name; }
};

class ConfinedPathAccepts : public ::testing::TestWithParam<PathCase> {};

TEST_P(ConfinedPathAccepts, PathInsideTheRootAndCreatesItsFolders) {
    Root root;
    std::string error;
    auto path = ConfinedPath::resolve(root.path(), GetParam().relative, ConfinedPath::Mode::CREATE_FOLDERS, error);
    ASSERT_TRUE(path) << error;
    EXPECT_EQ(*path, root.path() + GetParam().relative);
    EXPECT_TRUE(fs::is_directory(fs::path(*path).parent_path()));
}

INSTANTIATE_TEST_SUITE_P(Cases, ConfinedPathAccepts,
                         ::testing::Values(PathCase{"TopLevelFile", "new.txt"}, PathCase{"ExistingFile", "file.txt"},
                                           PathCase{"InExistingFolder", "folder/new.txt"},
                                           PathCase{"InNewFolders", "a/b/c/new.txt"},
                                           PathCase{"DotsInsideNames", "a..b/..c.txt"},
                                           PathCase{"Spaces", "my assets/x y.png"}),
                         [](const auto& info) { return std::string(info.param.name); });

class ConfinedPathRefuses : public ::testing::TestWithParam<PathCase> {};

TEST_P(ConfinedPathRefuses, PathThatCouldLeaveTheRootAndCreatesNothing) {
    Root root;
    std::string error;
    EXPECT_FALSE(ConfinedPath::resolve(root.path(), GetParam().relative, ConfinedPath::Mode::CREATE_FOLDERS, error));
    EXPECT_FALSE(error.empty());
    EXPECT_TRUE(fs::is_empty(root.dir.path() / "outside")) << "nothing reached the folder outside";
    // "../escape/x" and "folder/../../escape/x" both lead to this place beside the root, so a
    // folder made before the refusal would show up here.
    EXPECT_FALSE(fs::exists(root.dir.path() / "escape"));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ConfinedPathRefuses,
    ::testing::Values(PathCase{"Empty", ""}, PathCase{"Absolute", "/etc/x"}, PathCase{"ParentAtStart", "../escape/x"},
                      PathCase{"ParentInside", "folder/../../escape/x"}, PathCase{"ParentAtEnd", "folder/.."},
                      PathCase{"Dot", "./x"}, PathCase{"DoubleSlash", "a//x"}, PathCase{"TrailingSlash", "folder/"},
                      PathCase{"Backslash", "..\\escape"}, PathCase{"ControlCharacter", "a\nb"},
                      PathCase{"ThroughSymlinkedFolder", "link/x.txt"}, PathCase{"OntoSymlinkedFile", "filelink.txt"},
                      PathCase{"UnderAFile", "file.txt/x"}, PathCase{"OntoAFolder", "folder"}),
    [](const auto& info) { return std::string(info.param.name); });
