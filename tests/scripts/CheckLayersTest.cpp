// scripts/check-layers on small trees of its own, each with its rooms table.
#include <gtest/gtest.h>

#include <string>

#include "CommandRun.h"
#include "TempDir.h"

namespace {

// A dash means the room may include no other. One room lies inside another's folder,
// game/rules/screens in game/rules, so a file there must count for the inner room and not the
// outer one.
const char* const TABLE =
    "# Rooms\n"
    "\n"
    "| room | may include | why |\n"
    "|---|---|---|\n"
    "| `platform/engine` | — | the bottom |\n"
    "| `game/rules` | `platform/engine` | rules on the engine |\n"
    "| `game/ui` | `game/rules` | what screens share |\n"
    "| `game/rules/screens` | `game/ui` | a game's screens |\n"
    "| `game/menus` | `game/ui` | screens beside the game's |\n"
    "\n"
    "Text after the table.\n";

// Every test gets a fresh tree that passes as built, then overwrites or adds files to cause
// exactly the problems it expects.
class CheckLayersTest : public ::testing::Test {
protected:
    CheckLayersTest() {
        tree.write("docs/architecture.md", TABLE);
        tree.write("platform/engine/Node.h", "#pragma once\n");
        tree.write("game/rules/Rule.h", "#pragma once\n\n#include \"engine/Node.h\"\n");
        // Covers both ways to name a header: by its path from above the room, and by its bare name
        // beside the including file.
        tree.write("game/rules/Rule.cpp", "#include \"rules/Rule.h\"\n\n#include \"Rule.h\"\n");
        tree.write("game/ui/Shared.h", "#pragma once\n\n#include <string>\n\n#include \"rules/Rule.h\"\n");
        tree.write("game/rules/screens/Screen.h",
                   "#pragma once\n#include \"ui/Shared.h\"\n#include \"engine/Node.h\"\n");
        tree.write("game/menus/Menu.cpp", "#include \"ui/Shared.h\"\n");
    }

    // The quotes keep paths with spaces whole in the shell. The script reads the table from the
    // tree given as root, not from the project's own.
    testsupport::CommandResult check() const {
        return testsupport::runCommand(std::string("python3 '") + CHECK_LAYERS + "' --root '" + tree.path().string() +
                                       "'");
    }

    testsupport::TempDir tree;
};

}  // namespace

// Screen.h includes the engine though its row lists only game/ui; it is allowed through game/ui,
// then game/rules, then platform/engine. The 7 are the quoted includes: one in Rule.h, two in
// Rule.cpp, one in Shared.h, two in Screen.h and one in Menu.cpp. The <string> include is not
// counted.
TEST_F(CheckLayersTest, IncludesDownTheTableAndThroughWhatARoomBuildsOnPass) {
    const testsupport::CommandResult result = check();
    EXPECT_EQ(result.exitCode, 0) << result.output;
    EXPECT_NE(result.output.find("7 includes of platform/ and game/ follow the 5 rooms"), std::string::npos)
        << result.output;
}

TEST_F(CheckLayersTest, AnIncludeUpOrSidewaysIsNamedByFileAndLine) {
    tree.write("game/rules/Rule.cpp", "#include \"rules/Rule.h\"\n\n#include \"rules/screens/Screen.h\"\n");
    tree.write("game/menus/Menu.cpp", "#include \"ui/Shared.h\"\n#include \"rules/screens/Screen.h\"\n");
    const testsupport::CommandResult result = check();
    EXPECT_EQ(result.exitCode, 1) << result.output;
    EXPECT_NE(result.output.find("game/rules/Rule.cpp:3: #include \"rules/screens/Screen.h\": game/rules may not "
                                 "include game/rules/screens"),
              std::string::npos)
        << result.output;
    EXPECT_NE(result.output.find("game/menus/Menu.cpp:2: #include \"rules/screens/Screen.h\": game/menus may not "
                                 "include game/rules/screens"),
              std::string::npos)
        << result.output;
    EXPECT_NE(result.output.find("2 problem(s)"), std::string::npos) << result.output;
}

// Loose.h includes nothing, so it is reported for its place alone. The missing header is reported
// at the include that names it.
TEST_F(CheckLayersTest, AFileOutsideEveryRoomAndAnIncludeOfNoFileFail) {
    tree.write("game/loose/Loose.h", "#pragma once\n");
    tree.write("game/ui/Shared.cpp", "#include \"ui/Missing.h\"\n");
    const testsupport::CommandResult result = check();
    EXPECT_EQ(result.exitCode, 1) << result.output;
    EXPECT_NE(result.output.find("game/loose/Loose.h: in no room"), std::string::npos) << result.output;
    EXPECT_NE(result.output.find("game/ui/Shared.cpp:1: #include \"ui/Missing.h\" is no file"), std::string::npos)
        << result.output;
}

TEST_F(CheckLayersTest, ATableWhoseRoomsReachThemselvesIsRefused) {
    std::string looping = TABLE;
    // The closing backtick after game/rules keeps the search from matching the game/rules/screens
    // row. The text must stay identical to the row in TABLE, or find() returns npos and replace()
    // throws.
    const std::string row = "| `game/rules` | `platform/engine` |";
    looping.replace(looping.find(row), row.size(), "| `game/rules` | `platform/engine`, `game/menus` |");
    tree.write("docs/architecture.md", looping);
    const testsupport::CommandResult result = check();
    EXPECT_EQ(result.exitCode, 1) << result.output;
    // The added game/menus closes the circle, since menus may include ui and ui may include rules.
    // No source file uses the new permission, so the table alone causes the failure.
    EXPECT_NE(result.output.find("the rooms form a loop: game/rules -> game/menus -> game/ui -> game/rules"),
              std::string::npos)
        << result.output;
}
