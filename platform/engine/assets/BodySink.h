#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/assets/Sha256.h"
#include "engine/assets/TempFile.h"

namespace engine {

// Writes downloaded bodies to their temp files and hashes them on threads of its own, so the thread that
// receives from the network does nothing else and they all run at once. Bodies are handed over in chunks, in
// order; each body stays on one thread, so its chunks are written and hashed in order.
class BodySink {
public:
    // One body on its way to its file. Owned by the caller, who keeps it until the sink gives it back closed.
    struct Body {
        std::size_t index = 0;
        std::unique_ptr<TempFile> file = std::make_unique<TempFile>();
        // Set by the sink: a write failed (disk full); the rest of the body is not written.
        std::atomic<bool> writeFailed{false};
        // Why, with the path; read it once the body is closed.
        std::string writeError;
        // Of the bytes written, once closed.
        std::string sha256;

    private:
        friend class BodySink;
        Sha256 _hash;
        // Received bytes not yet handed to the sink thread (receiving thread only).
        std::string _pending;
    };

    // Writing and hashing take more time than receiving, so two threads keep up with one receiving thread.
    static constexpr std::size_t DEFAULT_THREADS = 2;

    // `closed` is called on a sink thread each time a body is closed (to wake the receiving thread).
    explicit BodySink(std::function<void()> closed, std::size_t threads = DEFAULT_THREADS);
    ~BodySink();
    BodySink(const BodySink&) = delete;
    BodySink& operator=(const BodySink&) = delete;

    // Copies the bytes; waits while too much is queued, so a slow disk slows the download instead of filling
    // the memory.
    void append(Body& body, const char* data, std::size_t size);
    // After the body's last bytes: it comes back from takeClosed() once all of it is written and hashed.
    void close(Body& body);
    // Bodies closed since the last call, in the order they were closed.
    std::vector<Body*> takeClosed();
    // Drops whatever is still queued and ends the threads; no body is touched afterwards.
    void stop();

private:
    struct Item {
        Body* body = nullptr;
        std::string bytes;
        bool close = false;
    };
    struct Worker {
        std::deque<Item> queue;
        std::condition_variable work;
        std::thread thread;
    };

    void enqueue(Item item);
    std::string freeBuffer();
    void run(Worker& worker);
    void handle(Item& item);

    std::function<void()> _closedCallback;
    std::mutex _mutex;
    std::condition_variable _room;
    std::vector<std::unique_ptr<Worker>> _workers;
    std::size_t _queuedBytes = 0;
    std::vector<std::string> _freeBuffers;
    std::vector<Body*> _closed;
    bool _stopping = false;
};

}  // namespace engine
