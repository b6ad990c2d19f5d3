#pragma once

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "HttpTestServer.h"
#include "TempDir.h"

namespace playthrough {

// The sample packs at their previous version on a free port of 127.0.0.1, with some files held back until a
// screenshot is written: a download then stands at the same figure on every run (everything else in, the held
// files not begun) while its picture is taken, and goes on to the end right after. Stopped by the destructor.
class HeldPackServer {
public:
    // `held` are URL paths ("packs/theme02/audios/theme.mp3"); they are answered once `screenshot` exists.
    HeldPackServer(std::vector<std::string> held, std::filesystem::path screenshot);
    ~HeldPackServer();
    HeldPackServer(const HeldPackServer&) = delete;
    HeldPackServer& operator=(const HeldPackServer&) = delete;

    // Empty when the packs are ready to serve, else why not.
    const std::string& failure() const { return _failure; }
    uint16_t port() const { return _server.port(); }

private:
    void releaseOnceShown();

    testsupport::TempDir _dir;
    testsupport::HttpTestServer _server;
    std::vector<std::string> _held;
    std::filesystem::path _screenshot;
    std::string _failure;
    std::atomic<bool> _stopping{false};
    std::thread _watcher;
};

// What download.txt's server holds back: three of theme02's largest files, about a third of its bytes.
std::vector<std::string> downloadHeldBack();

}  // namespace playthrough
