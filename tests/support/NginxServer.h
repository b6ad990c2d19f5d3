#pragma once

#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace testsupport {

// The project's content server (scripts/serve-packs, nginx) on a free port of 127.0.0.1, for one test. Started
// by the constructor; stopped by the destructor, which waits for the script and its nginx to end.
class NginxServer {
public:
    // Serves `root` as it is. A `port` of 0 picks a free one.
    static NginxServer serving(const std::filesystem::path& root, uint16_t port = 0);
    // Serves the sample packs at their current (or previous) version with manifests for the chosen port;
    // `brivoContent` is the content tool that makes them. Reusing the port of a stopped server lets a device
    // that downloaded from it find the next version at the same address.
    static NginxServer samplePacks(bool previous, const std::string& brivoContent, uint16_t port = 0);

    NginxServer(NginxServer&& other) noexcept;
    ~NginxServer();
    NginxServer(const NginxServer&) = delete;
    NginxServer& operator=(const NginxServer&) = delete;
    NginxServer& operator=(NginxServer&&) = delete;

    // False when the server did not come up; `failure()` then says why.
    bool running() const { return _pid > 0; }
    const std::string& failure() const { return _failure; }
    uint16_t port() const { return _port; }
    // "http://127.0.0.1:PORT/" followed by `path`.
    std::string url(const std::string& path = "") const;
    // Stops the server now (SIGTERM, then waits); the destructor does the same.
    void stop();

private:
    NginxServer(std::vector<std::string> options, const std::string& brivoContent, uint16_t port);

    pid_t _pid = -1;
    uint16_t _port = 0;
    std::string _failure;
};

}  // namespace testsupport
