#include "HeldPackServer.h"

#include <chrono>

#include "CommandRun.h"

namespace playthrough {

HeldPackServer::HeldPackServer(std::vector<std::string> held, std::filesystem::path screenshot)
    : _server(_dir.path() / "www"), _held(std::move(held)), _screenshot(std::move(screenshot)) {
    // The manifests name the port, which is only known once the server listens.
    testsupport::CommandResult built =
        testsupport::runCommand("BRIVO_CONTENT='" BRIVO_CONTENT "' bash '" SERVE_PACKS "' --previous --port " +
                                std::to_string(port()) + " --build '" + (_dir.path() / "www").string() + "'");
    if (built.exitCode != 0) _failure = "scripts/serve-packs --build failed: " + built.output;
    for (const std::string& path : _held) _server.hold(path);
    _watcher = std::thread([this] { releaseOnceShown(); });
}

HeldPackServer::~HeldPackServer() {
    _stopping = true;
    _watcher.join();
}

void HeldPackServer::releaseOnceShown() {
    // Polled: the game is another process, and the picture on disk is the one sign it gives.
    while (!_stopping && !std::filesystem::exists(_screenshot)) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    for (const std::string& path : _held) _server.release(path);
}

std::vector<std::string> downloadHeldBack() {
    return {"packs/theme02/audios/theme.mp3", "packs/theme02/images/playScreen/play.png",
            "packs/theme02/audios/14.wav"};
}

}  // namespace playthrough
