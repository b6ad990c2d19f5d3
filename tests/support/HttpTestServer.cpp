/*
 * Answers HTTP GET requests on the loopback address from a folder, so a client can be tried
 * against slow, broken or missing answers. One thread accepts connections and starts another for
 * each of them, which reads the request, counts it, copies the fault set for its path and plays
 * that fault out. A mutex guards the faults, counts and releases, and one condition variable
 * carries both the stop and the releases. The destructor raises the stop flag, wakes the waiters
 * and joins the acceptor before the connection threads.
 */
#include "HttpTestServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "engine/text/PercentEscapes.h"

namespace testsupport {

namespace {

// The longest a poll sleeps before its loop looks at the stop flag again, so a thread waiting for
// a client ends soon after the server is told to stop.
constexpr int POLL_MILLISECONDS = 20;
constexpr std::size_t MAX_HEAD_BYTES = 16 * 1024;

// One send may take only part of the data, so it is repeated from the first unsent byte.
// MSG_NOSIGNAL turns a write to a closed connection into an error result; without it SIGPIPE would
// by default end the test process.
bool sendAll(int socket, const std::string& data) {
    std::size_t sent = 0;
    while (sent < data.size()) {
        ssize_t written = ::send(socket, data.data() + sent, data.size() - sent, MSG_NOSIGNAL);
        if (written <= 0) return false;
        sent += static_cast<std::size_t>(written);
    }
    return true;
}

std::string statusLine(int status) {
    switch (status) {
        case 200:
            return "200 OK";
        case 400:
            return "400 Bad Request";
        case 404:
            return "404 Not Found";
        default:
            return std::to_string(status) + " Error";
    }
}

// The announced length is separate from the body so that a fault can promise more than it sends:
// the first 10 bytes of a 100-byte file still go out under a Content-Length of 100.
std::string response(int status, const std::string& body, std::size_t announcedLength) {
    return "HTTP/1.1 " + statusLine(status) + "\r\nContent-Length: " + std::to_string(announcedLength) +
           "\r\nContent-Type: application/octet-stream\r\nConnection: close\r\n\r\n" + body;
}

}  // namespace

HttpTestServer::HttpTestServer(std::filesystem::path root) : _root(std::move(root)) {
    _listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system choose a free port, and getsockname below reads the choice back.
    address.sin_port = 0;
    socklen_t length = sizeof address;
    // Carried by the connections it accepts: their closed ends left waiting must not keep a server that a test
    // starts after this one from the same port.
    int reuse = 1;
    if (_listener >= 0) ::setsockopt(_listener, SOL_SOCKET, SO_REUSEADDR, &reuse, sizeof reuse);
    if (_listener < 0 || ::bind(_listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(_listener, 16) != 0 || ::getsockname(_listener, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        throw std::runtime_error("HttpTestServer: cannot listen on 127.0.0.1");
    }
    _port = ntohs(address.sin_port);
    _acceptor = std::thread([this] { acceptLoop(); });
}

HttpTestServer::~HttpTestServer() {
    {
        // The waiters check the flag under this mutex, so none can find it unset, miss the notify
        // and then go to sleep.
        std::lock_guard<std::mutex> lock(_mutex);
        _stopping = true;
    }
    _stopped.notify_all();
    // The acceptor is the only thread that adds to _connections, so once it has ended the list can
    // be walked without the lock.
    _acceptor.join();
    for (auto& connection : _connections) connection.join();
    ::close(_listener);
}

std::string HttpTestServer::url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(_port) + "/" + path;
}

// Replaces the whole record for the path, so faults from separate calls do not add up: a truncate
// after a delay drops the delay.
void HttpTestServer::setFault(const std::string& path, Fault fault) {
    std::lock_guard<std::mutex> lock(_mutex);
    _faults[path] = std::move(fault);
}

void HttpTestServer::failWith(const std::string& path, int status, int times) {
    Fault fault;
    fault.status = status;
    fault.times = times;
    setFault(path, std::move(fault));
}

void HttpTestServer::truncate(const std::string& path, std::size_t bytes) {
    Fault fault;
    fault.truncated = true;
    fault.truncateAt = bytes;
    setFault(path, std::move(fault));
}

void HttpTestServer::replaceBody(const std::string& path, std::string body) {
    Fault fault;
    fault.replaced = true;
    fault.body = std::move(body);
    setFault(path, std::move(fault));
}

void HttpTestServer::delay(const std::string& path, std::chrono::milliseconds wait) {
    Fault fault;
    fault.wait = wait;
    setFault(path, std::move(fault));
}

void HttpTestServer::reset(const std::string& path, std::size_t bytes) {
    Fault fault;
    fault.reset = true;
    fault.truncateAt = bytes;
    setFault(path, std::move(fault));
}

void HttpTestServer::overrun(const std::string& path, std::string extra) {
    Fault fault;
    fault.extra = std::move(extra);
    setFault(path, std::move(fault));
}

void HttpTestServer::stall(const std::string& path, std::size_t bytes) {
    Fault fault;
    fault.stalled = true;
    fault.truncateAt = bytes;
    setFault(path, std::move(fault));
}

void HttpTestServer::trickle(const std::string& path, std::chrono::milliseconds every) {
    Fault fault;
    fault.trickle = every;
    setFault(path, std::move(fault));
}

void HttpTestServer::hold(const std::string& path) {
    Fault fault;
    fault.held = true;
    setFault(path, std::move(fault));
}

void HttpTestServer::release(const std::string& path) {
    std::lock_guard<std::mutex> lock(_mutex);
    // The release is remembered, so one that comes before the request still lets it through. All
    // waiters are woken because holds on other paths and timed waits share the condition, and each
    // checks its own predicate.
    _released.insert(path);
    _stopped.notify_all();
}

void HttpTestServer::clearFaults() {
    std::lock_guard<std::mutex> lock(_mutex);
    _faults.clear();
}

int HttpTestServer::requestCount(const std::string& path) const {
    std::lock_guard<std::mutex> lock(_mutex);
    auto found = _requests.find(path);
    return found == _requests.end() ? 0 : found->second;
}

void HttpTestServer::acceptLoop() {
    while (!_stopping) {
        pollfd waiting{_listener, POLLIN, 0};
        if (::poll(&waiting, 1, POLL_MILLISECONDS) <= 0) continue;
        int client = ::accept4(_listener, nullptr, nullptr, SOCK_CLOEXEC);
        if (client < 0) continue;
        std::lock_guard<std::mutex> lock(_mutex);
        _connections.emplace_back([this, client] {
            serve(client);
            ::close(client);
        });
    }
}

bool HttpTestServer::sleepUnlessStopped(std::chrono::milliseconds wait) {
    std::unique_lock<std::mutex> lock(_mutex);
    // wait_for returns the predicate's value, which is true only when the server is stopping. A
    // notify meant for a held path leaves it false, and the wait goes on for the time left.
    return !_stopped.wait_for(lock, wait, [this] { return _stopping.load(); });
}

void HttpTestServer::serve(int client) {
    std::string head;
    char buffer[4096];
    while (head.find("\r\n\r\n") == std::string::npos && head.size() < MAX_HEAD_BYTES && !_stopping) {
        pollfd waiting{client, POLLIN, 0};
        if (::poll(&waiting, 1, POLL_MILLISECONDS) <= 0) continue;
        ssize_t received = ::recv(client, buffer, sizeof buffer, 0);
        if (received <= 0) return;
        head.append(buffer, static_cast<std::size_t>(received));
    }
    std::istringstream line(head.substr(0, head.find("\r\n")));
    std::string method, target;
    line >> method >> target;
    if (method != "GET" || target.empty() || target[0] != '/') {
        sendAll(client, response(400, "", 0));
        return;
    }
    // For "/packs/a.txt?x=1" the '?' is at 12, so 11 characters after the slash are taken:
    // "packs/a.txt". Without a '?', npos - 1 is a count that reaches the end.
    std::string path = engine::percentDecoded(target.substr(1, target.find('?') - 1));
    Fault fault;
    {
        std::lock_guard<std::mutex> lock(_mutex);
        ++_requests[path];
        auto found = _faults.find(path);
        if (found != _faults.end()) {
            fault = found->second;
            // Only a positive count runs down. With times at 2, the first request leaves 1, the
            // second brings it to 0 and erases the fault, and the third is served normally. The
            // copy taken above keeps the fault in force for this request.
            if (found->second.times > 0 && --found->second.times == 0) _faults.erase(found);
        }
    }
    if (fault.held) {
        std::unique_lock<std::mutex> lock(_mutex);
        _stopped.wait(lock, [&] { return _stopping.load() || _released.count(path) > 0; });
        if (_stopping) return;
    }
    if (fault.wait.count() > 0 && !sleepUnlessStopped(fault.wait)) return;
    if (fault.status != 0) {
        sendAll(client, response(fault.status, "", 0));
        return;
    }
    std::string body = fault.body;
    // A replaced body does not need a file in the folder, so any path can be given one.
    if (!fault.replaced) {
        std::ifstream file(_root / path, std::ios::binary);
        if (path.find("..") != std::string::npos || !file) {
            sendAll(client, response(404, "", 0));
            return;
        }
        body.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    }
    if (fault.trickle.count() > 0) {
        // The head goes out first with the full size and no body. Each byte then waits its turn,
        // so 100 bytes at 20 ms take at least 2 seconds.
        if (!sendAll(client, response(200, "", body.size()))) return;
        for (char byte : body) {
            if (!sleepUnlessStopped(fault.trickle) || !sendAll(client, std::string(1, byte))) return;
        }
        return;
    }
    if (fault.truncated || fault.reset || fault.stalled) {
        // A cut beyond the end of the body sends all of it. A stall then keeps the connection open
        // until the server stops or an hour passes.
        sendAll(client, response(200, body.substr(0, fault.truncateAt), body.size()));
        if (fault.stalled) sleepUnlessStopped(std::chrono::hours(1));
        if (fault.reset) {
            // A zero linger turns the close into a reset.
            linger abort{1, 0};
            ::setsockopt(client, SOL_SOCKET, SO_LINGER, &abort, sizeof abort);
        }
        return;
    }
    sendAll(client, response(200, body, body.size()) + fault.extra);
}

}  // namespace testsupport
