#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace testsupport {

// A small HTTP/1.1 server on 127.0.0.1 (a free port) that serves GET requests from one folder, one connection
// per request, with faults a test can inject per path. Started by the constructor, stopped and joined by the
// destructor; a delayed answer ends early when the server stops.
class HttpTestServer {
public:
    explicit HttpTestServer(std::filesystem::path root);
    ~HttpTestServer();
    HttpTestServer(const HttpTestServer&) = delete;
    HttpTestServer& operator=(const HttpTestServer&) = delete;

    uint16_t port() const { return _port; }
    // "http://127.0.0.1:PORT/" followed by `path`.
    std::string url(const std::string& path = "") const;

    // Faults by URL path without the leading slash ("packs/a.txt"); the latest one set for a path holds.
    // `times` limits a failure to that many requests (negative: every request).
    void failWith(const std::string& path, int status, int times = -1);
    // Announces the whole length but closes the connection after `bytes` bytes of the body.
    void truncate(const std::string& path, std::size_t bytes);
    // Serves `body` in place of the file.
    void replaceBody(const std::string& path, std::string body);
    // Waits this long before answering.
    void delay(const std::string& path, std::chrono::milliseconds wait);
    // Sends the headers and `bytes` bytes of the body, then resets the connection.
    void reset(const std::string& path, std::size_t bytes);
    // Sends `extra` more bytes after the announced body.
    void overrun(const std::string& path, std::string extra);
    // Sends the headers and `bytes` bytes of the body, then nothing until the server stops.
    void stall(const std::string& path, std::size_t bytes);
    // Sends the headers, then the body one byte every `every`: too fast for a stall, too slow to end.
    void trickle(const std::string& path, std::chrono::milliseconds every);
    // Answers the path only once `release` is called for it (or not at all if the server stops first).
    void hold(const std::string& path);
    void release(const std::string& path);
    void clearFaults();

    // GET requests received for the path so far.
    int requestCount(const std::string& path) const;

private:
    struct Fault {
        int status = 0;
        bool truncated = false;
        std::size_t truncateAt = 0;
        bool replaced = false;
        std::string body;
        std::chrono::milliseconds wait{0};
        int times = -1;
        bool reset = false;
        bool stalled = false;
        std::chrono::milliseconds trickle{0};
        bool held = false;
        std::string extra;
    };

    void setFault(const std::string& path, Fault fault);

    void acceptLoop();
    void serve(int client);
    // Waits up to `wait`, less when the server stops; false when it stopped.
    bool sleepUnlessStopped(std::chrono::milliseconds wait);

    std::filesystem::path _root;
    int _listener = -1;
    uint16_t _port = 0;
    std::atomic<bool> _stopping{false};
    mutable std::mutex _mutex;
    std::condition_variable _stopped;
    std::map<std::string, Fault> _faults;
    std::map<std::string, int> _requests;
    std::set<std::string> _released;
    std::vector<std::thread> _connections;
    std::thread _acceptor;
};

}  // namespace testsupport
