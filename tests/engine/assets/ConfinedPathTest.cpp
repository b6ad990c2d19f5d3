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
        fs::create_symlink(dir.path() / "outside/target.txt", dir.path() / "root/filelink.txt");
    }
    std::string path() const { return (dir.path() / "root").string() + "/"; }

    testsupport::TempDir dir;
};

}  // namespace

struct AcceptedCase {
    const char* name;
    const char* relative;
    // Names the case in test listings.
    friend void PrintTo(const AcceptedCase& c, std::ostream* out) { *out << c.name; }
};

class ConfinedPathAccepts : public ::testing::TestWithParam<AcceptedCase> {};

TEST_P(ConfinedPathAccepts, PathInsideTheRootAndCreatesItsFolders) {
    Root root;
    std::string error;
    auto path = ConfinedPath::resolve(root.path(), GetParam().relative, true, error);
    ASSERT_TRUE(path) << error;
    EXPECT_EQ(*path, root.path() + GetParam().relative);
    EXPECT_TRUE(fs::is_directory(fs::path(*path).parent_path()));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ConfinedPathAccepts,
    ::testing::Values(AcceptedCase{"TopLevelFile", "new.txt"}, AcceptedCase{"ExistingFile", "file.txt"},
                      AcceptedCase{"InExistingFolder", "folder/new.txt"}, AcceptedCase{"InNewFolders", "a/b/c/new.txt"},
                      AcceptedCase{"DotsInsideNames", "a..b/..c.txt"}, AcceptedCase{"Spaces", "my assets/x y.png"}),
    [](const auto& info) { return std::string(info.param.name); });

struct RefusedPathCase {
    const char* name;
    const char* relative;
    // Names the case in test listings.
    friend void PrintTo(const RefusedPathCase& c, std::ostream* out) { *out << c.name; }
};

class ConfinedPathRefuses : public ::testing::TestWithParam<RefusedPathCase> {};

TEST_P(ConfinedPathRefuses, PathThatCouldLeaveTheRootAndCreatesNothing) {
    Root root;
    std::string error;
    EXPECT_FALSE(ConfinedPath::resolve(root.path(), GetParam().relative, true, error));
    EXPECT_FALSE(error.empty());
    EXPECT_TRUE(fs::is_empty(root.dir.path() / "outside")) << "nothing reached the folder outside";
    EXPECT_FALSE(fs::exists(root.dir.path() / "escape"));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ConfinedPathRefuses,
    ::testing::Values(RefusedPathCase{"Empty", ""}, RefusedPathCase{"Absolute", "/etc/x"},
                      RefusedPathCase{"ParentAtStart", "../escape/x"},
                      RefusedPathCase{"ParentInside", "folder/../../escape/x"},
                      RefusedPathCase{"ParentAtEnd", "folder/.."}, RefusedPathCase{"Dot", "./x"},
                      RefusedPathCase{"DoubleSlash", "a//x"}, RefusedPathCase{"TrailingSlash", "folder/"},
                      RefusedPathCase{"Backslash", "..\\escape"}, RefusedPathCase{"ControlCharacter", "a\nb"},
                      RefusedPathCase{"ThroughSymlinkedFolder", "link/x.txt"},
                      RefusedPathCase{"OntoSymlinkedFile", "filelink.txt"}, RefusedPathCase{"UnderAFile", "file.txt/x"},
                      RefusedPathCase{"OntoAFolder", "folder"}),
    [](const auto& info) { return std::string(info.param.name); });
