#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "TempDir.h"

namespace playthrough {

// A node of a `dump` file: found or not, its own visible flag, its size in points and, for a label, its text.
struct DumpedNode {
    bool found = false;
    bool visible = false;
    std::string text;
    float width = 0;
    float height = 0;
};

// The whole game played by the built brivo-play from a fresh saved-game folder, offscreen, with a fixed seed, a fixed
// calendar start and 1/60 s frames: scripts of playthroughs/, their `scene NAME` lines, dumps, screenshots and the
// saved state.
// Screenshots and dumps stay in the build folder (shots/NAME) after the test, for the gallery and for a look.
class Playthrough {
public:
    struct Run {
        int exitCode = -1;
        std::string output;
        // The `scene NAME` lines in order, names only.
        std::vector<std::string> scenes;
    };

    // `name` names the output folder, emptied first.
    explicit Playthrough(const std::string& name);

    // Plays playthroughs/SCRIPT once, a new process on the same saved game as the runs before it; `environment`
    // is put before the command (the device language is English unless it sets LANG).
    Run play(const std::string& script, const std::string& extraArguments = "",
             const std::string& environment = "") const;

    // The game plays a copy of the sample assets whose pack manifests name a content server on `port`.
    void usePacksServedOn(uint16_t port);

    // brivo-content store on the saved game: one value ("" when missing), the whole listing, a set.
    std::string stored(const std::string& key) const;
    std::string storeListing() const;
    void store(const std::string& key, const std::string& type, const std::string& value) const;

    // The nodes at `path` (names from the scene's children down, joined by '/'; "-" for a node without a name) in
    // the dump file `dumpName`, in the dump's order; node() gives the first.
    std::vector<DumpedNode> nodes(const std::string& dumpName, const std::string& path) const;
    DumpedNode node(const std::string& dumpName, const std::string& path) const;
    // Whether the screenshot shows a picture: readable and not one flat colour.
    bool showsAPicture(const std::string& screenshotName) const;

    const std::filesystem::path& output() const { return _output; }
    const std::filesystem::path& saves() const { return _saves; }
    // A file of playthroughs/.
    static std::string source(const std::string& name);

private:
    testsupport::TempDir _dir;
    std::filesystem::path _saves;
    std::filesystem::path _output;
    std::filesystem::path _assets;
};

// `count` copies of the pair of screens a first-loader visit shows: "LoaderScene", then `next`.
std::vector<std::string> visits(const std::string& next, int count = 1);
// The scenes joined by spaces, for readable failures.
std::string joined(const std::vector<std::string>& scenes);

// The progress labels of a dumped levels list, level 1 first.
std::vector<std::string> levelProgress(const Playthrough& game, const std::string& dumpName);

}  // namespace playthrough
