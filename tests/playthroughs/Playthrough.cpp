/*
 * Runs the built game as a separate process on a saved-game folder of its own and turns what it
 * leaves behind into values a test can check. The constructor prepares the folders;
 * usePacksServedOn and store change what the game starts from, so they come before the play they
 * should affect. play builds one shell command and picks the scene names out of its output, while
 * nodes, node and showsAPicture read files the run wrote to the output folder. The saved game is
 * read and written through brivo-content, again as a child process.
 */
#include "Playthrough.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <set>
#include <sstream>

#include "CommandRun.h"
#include "TestOutput.h"
#include "common/RgbaImage.h"
#include "engine/files/FileIo.h"

namespace playthrough {

namespace {

constexpr const char* SEED = "20261224";
// 2026-12-24 12:00 UTC: the calendar of every run starts there and moves with its frames.
constexpr const char* CLOCK = "1798113600";

// Quoted so that a path with spaces stays one argument of the shell command.
std::string shellWord(const std::filesystem::path& path) {
    return "'" + path.string() + "'";
}

// The text of a dump line's `text="..."`, its escapes undone.
std::string labelText(const std::string& line) {
    size_t start = line.find(" text=\"");
    if (start == std::string::npos) return std::string();
    std::string text;
    // The 7 skips ` text="` itself, so reading starts at the first character of the label. It
    // stops at the first quote without a backslash; an escaped quote is consumed inside the loop
    // and kept.
    for (size_t i = start + 7; i < line.size() && line[i] != '"'; ++i) {
        if (line[i] == '\\' && i + 1 < line.size()) {
            ++i;
            // Two hex digits follow the x: `\x41` becomes the byte 0x41, "A". Adding 2 leaves i on
            // the last digit and the loop's own step moves past it.
            if (line[i] == 'x' && i + 2 < line.size()) {
                text += static_cast<char>(std::stoi(line.substr(i + 1, 2), nullptr, 16));
                i += 2;
            } else {
                text += line[i] == 'n' ? '\n' : line[i] == 'r' ? '\r' : line[i] == 't' ? '\t' : line[i];
            }
        } else {
            text += line[i];
        }
    }
    return text;
}

}  // namespace

// The output folder is emptied so that no picture or dump of an earlier run can satisfy a check.
// Two games alive with the same name would therefore wipe each other's files. The saved game sits
// in the temporary folder and starts empty.
Playthrough::Playthrough(const std::string& name)
    : _saves(_dir.path() / "saves"),
      _output(testsupport::testOutput(PLAYTHROUGH_OUTPUT) / name),
      _assets(BRIVO_ASSETS) {
    std::filesystem::remove_all(_output);
    std::filesystem::create_directories(_output);
    std::filesystem::create_directories(_saves);
}

std::string Playthrough::source(const std::string& name) {
    return (std::filesystem::path(PLAYTHROUGH_SOURCES) / name).string();
}

Playthrough::Run Playthrough::play(const std::string& script, const std::string& extraArguments,
                                   const std::string& environment) const {
    // The order matters: LC_ALL and LC_MESSAGES would outrank LANG, so they are unset, and
    // `environment` follows the default LANG because the later assignment wins. The command first
    // changes into the temporary folder, so relative paths resolve there.
    testsupport::CommandResult result =
        testsupport::runCommand("cd " + shellWord(_dir.path()) + " && env -u LC_ALL -u LC_MESSAGES LANG=en_US.UTF-8 " +
                                environment + " '" BRIVO_PLAY "' --offscreen --seed " + SEED + " --clock " + CLOCK +
                                " --writable " + shellWord(_saves) + " --assets " + shellWord(_assets) + " --script " +
                                shellWord(source(script)) + " --output " + shellWord(_output) + " " + extraArguments);
    Run run{result.exitCode, result.output, {}};
    std::istringstream lines(result.output);
    for (std::string line; std::getline(lines, line);) {
        // Matches only at the start of a line; the 6 is the length of "scene ", so "scene
        // HomeScene" gives "HomeScene".
        if (line.rfind("scene ", 0) == 0) run.scenes.push_back(line.substr(6));
    }
    return run;
}

// Redirects later runs to a private copy, leaving the sample assets untouched. Call it once per
// game: the copy doesn't overwrite, so a second call would fail on the files already there.
void Playthrough::usePacksServedOn(uint16_t port) {
    _assets = _dir.path() / "assets";
    std::filesystem::copy(BRIVO_ASSETS, _assets, std::filesystem::copy_options::recursive);
    for (const auto& entry : std::filesystem::directory_iterator(_assets / "manifests")) {
        std::string reason;
        std::optional<std::string> manifest = engine::readRegularFile(entry.path().string(), reason);
        ASSERT_TRUE(manifest) << reason;
        const std::string shipped = "127.0.0.1:28080";
        for (size_t at = manifest->find(shipped); at != std::string::npos; at = manifest->find(shipped, at)) {
            manifest->replace(at, shipped.size(), "127.0.0.1:" + std::to_string(port));
        }
        std::ofstream(entry.path(), std::ios::binary) << *manifest;
    }
}

// Only the one newline that ends the command's output is removed, so a value keeps its other
// trailing characters. A failed command and a value stored as empty both return "".
std::string Playthrough::stored(const std::string& key) const {
    testsupport::CommandResult result =
        testsupport::runCommand("'" BRIVO_CONTENT "' store get " + shellWord(_saves) + " '" + key + "'");
    if (result.exitCode != 0) return std::string();
    std::string value = result.output;
    if (!value.empty() && value.back() == '\n') value.pop_back();
    return value;
}

std::string Playthrough::storeListing() const {
    testsupport::CommandResult result = testsupport::runCommand("'" BRIVO_CONTENT "' store list " + shellWord(_saves));
    EXPECT_EQ(result.exitCode, 0) << result.output;
    return result.output;
}

void Playthrough::store(const std::string& key, const std::string& type, const std::string& value) const {
    testsupport::CommandResult result = testsupport::runCommand("'" BRIVO_CONTENT "' store set --type " + type + " " +
                                                                shellWord(_saves) + " '" + key + "' '" + value + "'");
    EXPECT_EQ(result.exitCode, 0) << result.output;
}

// Without a match the result is a default node: not found, not visible, with no text. A check that
// a node is hidden also passes when it is absent, so test `found` where the difference matters.
DumpedNode Playthrough::node(const std::string& dumpName, const std::string& path) const {
    std::vector<DumpedNode> found = nodes(dumpName, path);
    return found.empty() ? DumpedNode{} : found.front();
}

// Rebuilds each node's path from the indentation of the dump, two spaces a level, and collects the
// nodes whose whole path equals `path`. Siblings may share a path, which is why this returns a
// list. An unreadable dump fails the test and gives an empty list.
std::vector<DumpedNode> Playthrough::nodes(const std::string& dumpName, const std::string& path) const {
    std::vector<DumpedNode> found;
    std::string reason;
    std::optional<std::string> dump = engine::readRegularFile((_output / dumpName).string(), reason);
    EXPECT_TRUE(dump) << dumpName << ": " << reason;
    if (!dump) return found;
    std::vector<std::string> trail;
    std::istringstream lines(*dump);
    bool first = true;
    for (std::string line; std::getline(lines, line);) {
        size_t indent = line.find_first_not_of(' ');
        if (indent == std::string::npos) continue;
        // The scene itself is the root: paths start at its children.
        if (first) {
            first = false;
            continue;
        }
        size_t depth = indent / 2;
        // Drops the names of the previous line from this depth down, keeping the ancestors. A line
        // indented by 4 has depth 2: one name is kept and its own becomes the second, as in
        // "header/headerMenu".
        trail.resize(depth - 1);
        trail.push_back(line.substr(indent, line.find(' ', indent) - indent));
        std::string here;
        for (const std::string& name : trail) here += (here.empty() ? "" : "/") + name;
        if (here != path) continue;
        DumpedNode node{true, line.find(" visible=true") != std::string::npos, labelText(line)};
        size_t size = line.find(" size=(");
        if (size != std::string::npos) std::sscanf(line.c_str() + size, " size=(%f,%f)", &node.width, &node.height);
        found.push_back(node);
    }
    return found;
}

bool Playthrough::showsAPicture(const std::string& screenshotName) const {
    std::string error;
    std::optional<tools::RgbaImage> image = tools::RgbaImage::load((_output / screenshotName).string(), error);
    EXPECT_TRUE(image) << screenshotName << ": " << error;
    if (!image) return false;
    std::set<uint32_t> colours;
    // One pixel in 64 is enough to tell a picture from a flat frame, and alpha is left out of the
    // colour.
    for (int y = 0; y < image->height(); y += 8) {
        for (int x = 0; x < image->width(); x += 8) {
            const uint8_t* p = image->pixelAt(x, y);
            colours.insert(uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2]);
        }
    }
    // A blank frame is its clear colour alone; even the plainest screen, a loading bar, has its outline too.
    return colours.size() >= 3;
}

std::vector<std::string> visits(const std::string& next, int count) {
    std::vector<std::string> scenes;
    for (int i = 0; i < count; ++i) {
        scenes.push_back("LoaderScene");
        scenes.push_back(next);
    }
    return scenes;
}

std::string joined(const std::vector<std::string>& scenes) {
    std::string text;
    for (const std::string& scene : scenes) text += (text.empty() ? "" : " ") + scene;
    return text;
}

// The unnamed levels of the list all appear as "-", so one path matches the progress label of
// every listed level.
std::vector<std::string> levelProgress(const Playthrough& game, const std::string& dumpName) {
    std::vector<std::string> texts;
    for (const DumpedNode& label : game.nodes(dumpName, "list/scroll/-/-/progress")) texts.push_back(label.text);
    return texts;
}

}  // namespace playthrough
