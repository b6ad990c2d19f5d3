/*
 * Takes one downloadable pack through three runs on the same saved game: downloaded and played,
 * opened with no server running, then updated from a server offering the second version. Both
 * servers use the same port, so the first has to be gone before the second starts. The helpers
 * look at the installed pack on disk, through its manifest and through the content tool, so the
 * version number and the questions are checked separately from what the screens show.
 */
#include <gtest/gtest.h>

#include <memory>

#include "CommandRun.h"
#include "HeldPackServer.h"
#include "NginxServer.h"
#include "Playthrough.h"
#include "engine/files/FileIo.h"

using playthrough::joined;
using playthrough::levelProgress;
using playthrough::Playthrough;
using playthrough::visits;

namespace {

// The pack loader's status line.
std::string loaderStatus(const Playthrough& game, const std::string& dump) {
    // The first node with any text wins, so the order of the dump matters. The fixed text returned
    // otherwise makes a failed comparison readable.
    for (const playthrough::DumpedNode& node : game.nodes(dump, "-")) {
        if (!node.text.empty()) return node.text;
    }
    return "(no status)";
}

// The version the installed theme02 says it is.
std::string installedVersion(const Playthrough& game) {
    // When the manifest cannot be read, the reason is returned in place of a version, so the
    // failed comparison prints the cause.
    std::string reason;
    std::optional<std::string> manifest =
        engine::readRegularFile((game.saves() / "packs/theme02/local.manifest").string(), reason);
    if (!manifest) return reason;
    for (const char* version : {"1.0.0", "1.5.0"}) {
        // A plain text search: the spacing after the colon has to match exactly, and the closing
        // quote keeps a longer version from matching.
        if (manifest->find("\"version\": \"" + std::string(version) + "\"") != std::string::npos) return version;
    }
    return "neither version";
}

// The third hint of question 6 as installed: the two versions differ there.
std::string installedHint(const Playthrough& game) {
    // The single quotes keep a path with spaces in one piece. The last argument counts from zero,
    // so 5 asks for question 6.
    testsupport::CommandResult result = testsupport::runCommand(
        "'" BRIVO_CONTENT "' question '" + (game.saves() / "packs/theme02").string() + "' en US 5");
    // Skips the six characters of "hint3" and its tab. For "hint3", a tab, "A spider has more."
    // and a newline at the start of the output, at is 0 and the newline is at 24, so 18 characters
    // are taken. Without a hint the whole output is returned, which shows what the tool said.
    size_t at = result.output.find("hint3\t");
    return at == std::string::npos ? result.output
                                   : result.output.substr(at + 6, result.output.find('\n', at) - at - 6);
}

}  // namespace

TEST(Playthrough, APackIsDownloadedOpensOfflineAndUpdatesToItsSecondVersion) {
    Playthrough game("download");
    // Held by pointer so that the server can be stopped in the middle of the test.
    auto first = std::make_unique<playthrough::HeldPackServer>(playthrough::downloadHeldBack(),
                                                               game.output() / "downloading.png");
    ASSERT_EQ(first->failure(), "");
    // Copied out because the port is needed again after the first server has been destroyed.
    const uint16_t port = first->port();
    game.usePacksServedOn(port);

    Playthrough::Run download = game.play("download.txt", "--auto-play");
    ASSERT_EQ(download.exitCode, 0) << download.output;
    std::vector<std::string> expected = visits("HomeScene");
    expected.insert(expected.end(), {"LoaderPackScene", "LevelsScene", "PlayScene", "PlayScene", "LevelsScene"});
    EXPECT_EQ(joined(download.scenes), joined(expected)) << download.output;
    // Each run writes levels.txt again, so it is read before the next play. Here it was dumped
    // before the answer was counted; the offline run shows 1 / 50.
    EXPECT_EQ(levelProgress(game, "levels.txt").front(), "0 / 50");
    EXPECT_EQ(installedVersion(game), "1.0.0");
    EXPECT_EQ(installedHint(game), "A spider has more.");
    for (const char* shot : {"download-popup.png", "downloading.png", "levels.png"}) {
        EXPECT_TRUE(game.showsAPicture(shot)) << shot;
    }

    // No server: the installed pack opens all the same; one never downloaded says why it cannot.
    first.reset();
    Playthrough::Run offline = game.play("offline.txt");
    ASSERT_EQ(offline.exitCode, 0) << offline.output;
    expected = visits("HomeScene");
    expected.insert(expected.end(), {"LoaderPackScene", "LevelsScene", "LoaderScene", "HomeScene", "LoaderPackScene"});
    EXPECT_EQ(joined(offline.scenes), joined(expected)) << offline.output;
    EXPECT_EQ(levelProgress(game, "levels.txt").front(), "1 / 50");
    EXPECT_EQ(installedVersion(game), "1.0.0");
    EXPECT_EQ(loaderStatus(game, "download-failed.txt"),
              "Can't connect to the server\r\nCheck your internet connection");
    EXPECT_TRUE(game.node("download-failed.txt", "menu/btnSquareIconHighlited").visible) << "the way home";
    EXPECT_TRUE(game.showsAPicture("download-failed.png"));

    // The second version on the same address: opening the pack updates it and keeps the progress.
    expected = visits("HomeScene");
    expected.insert(expected.end(), {"LoaderPackScene", "LevelsScene"});
    // Takes the port the game was pointed at before the first run, which is free again since the
    // reset above.
    testsupport::NginxServer second = testsupport::NginxServer::samplePacks(false, BRIVO_CONTENT, port);
    ASSERT_TRUE(second.running()) << second.failure();
    Playthrough::Run update = game.play("open-downloaded.txt");
    ASSERT_EQ(update.exitCode, 0) << update.output;
    EXPECT_EQ(joined(update.scenes), joined(expected)) << update.output;
    EXPECT_EQ(installedVersion(game), "1.5.0");
    // The hint changes along with the version, which shows that the questions were replaced and
    // not just the manifest.
    EXPECT_EQ(installedHint(game), "Fewer than a spider.");
    EXPECT_EQ(levelProgress(game, "levels.txt").front(), "1 / 50");
    EXPECT_TRUE(game.showsAPicture("levels.png"));
}
