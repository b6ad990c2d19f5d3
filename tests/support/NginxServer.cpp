/*
 * Starts the content server script as a child process and holds on to its process id, which also
 * serves as the sign that it is running. The constructor picks a port, forks, and then tries to
 * connect until the server accepts, the script ends or the time runs out. Stopping signals the
 * script and waits for it, and moving hands that duty to the new object.
 */
#include "NginxServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <thread>

namespace testsupport {

namespace {

const std::filesystem::path SERVE_PACKS = std::filesystem::path(BRIVO_SOURCE_ROOT) / "scripts" / "serve-packs";

// A port nobody listens on right now; another process may still take it before nginx does, hence the retries.
uint16_t freePort() {
    // Binds without naming a port, reads back the one the system gave, and closes the socket to
    // release it. Returns 0 when binding fails.
    int socketFd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof(address);
    uint16_t port = 0;
    if (::bind(socketFd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0 &&
        ::getsockname(socketFd, reinterpret_cast<sockaddr*>(&address), &length) == 0) {
        port = ntohs(address.sin_port);
    }
    ::close(socketFd);
    return port;
}

bool accepts(uint16_t port) {
    int socketFd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bool connected = ::connect(socketFd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0;
    ::close(socketFd);
    return connected;
}

}  // namespace

NginxServer NginxServer::serving(const std::filesystem::path& root, uint16_t port) {
    return NginxServer({"--root", root.string()}, "", port);
}

NginxServer NginxServer::samplePacks(bool previous, const std::string& brivoContent, uint16_t port) {
    return NginxServer(previous ? std::vector<std::string>{"--previous"} : std::vector<std::string>{}, brivoContent,
                       port);
}

NginxServer::NginxServer(std::vector<std::string> options, const std::string& brivoContent, uint16_t port) {
    // Up to three attempts, ending with the first that leaves a live process id. A free port is
    // picked anew each time, while a port given by the caller is kept.
    for (int attempt = 0; attempt < 3 && _pid <= 0; ++attempt) {
        _port = port != 0 ? port : freePort();
        std::vector<std::string> arguments = {"bash", SERVE_PACKS.string(), "--port", std::to_string(_port)};
        arguments.insert(arguments.end(), options.begin(), options.end());
        pid_t child = ::fork();
        if (child == 0) {
            // Set in the child, so the test's own environment stays as it was.
            if (!brivoContent.empty()) ::setenv("BRIVO_CONTENT", brivoContent.c_str(), 1);
            std::vector<char*> argv;
            for (auto& argument : arguments) argv.push_back(argument.data());
            // execvp needs the closing null and returns only on failure. The child then leaves
            // through _exit, which skips the exit handlers and static destructors copied from the
            // test process.
            argv.push_back(nullptr);
            ::execvp("bash", argv.data());
            ::_exit(127);
        }
        _pid = child;
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!accepts(_port)) {
            int status = 0;
            // WNOHANG only looks: it gives the process id once the script has ended, which stops
            // the wait well before the 30 seconds are up.
            if (::waitpid(_pid, &status, WNOHANG) == _pid || std::chrono::steady_clock::now() > deadline) {
                if (std::chrono::steady_clock::now() > deadline) stop();
                _pid = -1;
                _failure = "scripts/serve-packs did not serve on port " + std::to_string(_port);
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    }
}

NginxServer::NginxServer(NginxServer&& other) noexcept
    : _pid(other._pid), _port(other._port), _failure(std::move(other._failure)) {
    // Without this, the destructor of the moved-from object would stop the server its new owner is
    // using.
    other._pid = -1;
}

NginxServer::~NginxServer() {
    stop();
}

std::string NginxServer::url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(_port) + "/" + path;
}

// May be called again, as the id is cleared after the first stop. Waiting also reaps the child, so
// no zombie remains.
void NginxServer::stop() {
    if (_pid <= 0) return;
    ::kill(_pid, SIGTERM);
    int status = 0;
    ::waitpid(_pid, &status, 0);
    _pid = -1;
}

}  // namespace testsupport
