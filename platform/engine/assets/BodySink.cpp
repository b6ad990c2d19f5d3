/*
 * Writes and hashes the bytes of several bodies on worker threads, away from the thread that
 * supplies them. Small pieces gather into chunks in the body itself, full chunks go to a worker's
 * queue, and their buffers are reused once written. Closing a body queues a last marker; when it
 * is handled, the digest is set and takeClosed hands the body out. One mutex guards queues, byte
 * count, closed list and spare buffers, but not the writing and hashing.
 */
#include "engine/assets/BodySink.h"

#include <algorithm>

namespace engine {

namespace {

// Big enough that a write and a hash update cost little per byte, small enough that a few bodies in flight
// keep the memory low.
constexpr std::size_t CHUNK_BYTES = 256 * 1024;
constexpr std::size_t MAX_QUEUED_BYTES = 16 * CHUNK_BYTES;

}  // namespace

BodySink::BodySink(std::function<void()> closed, std::size_t threads) : _closedCallback(std::move(closed)) {
    for (std::size_t i = 0; i < std::max<std::size_t>(threads, 1); ++i) _workers.push_back(std::make_unique<Worker>());
    for (auto& worker : _workers) worker->thread = std::thread([this, &worker = *worker] { run(worker); });
}

BodySink::~BodySink() {
    stop();
}

void BodySink::append(Body& body, const char* data, std::size_t size) {
    if (body._pending.capacity() < CHUNK_BYTES) body._pending = freeBuffer();
    body._pending.append(data, size);
    if (body._pending.size() < CHUNK_BYTES) return;
    enqueue(Item{&body, std::move(body._pending), false});
    // A fresh string has little capacity, so the next append takes a chunk buffer again.
    body._pending = std::string();
}

void BodySink::close(Body& body) {
    if (!body._pending.empty()) enqueue(Item{&body, std::move(body._pending), false});
    body._pending = std::string();
    enqueue(Item{&body, std::string(), true});
}

std::vector<BodySink::Body*> BodySink::takeClosed() {
    std::lock_guard<std::mutex> lock(_mutex);
    std::vector<Body*> closed;
    closed.swap(_closed);
    return closed;
}

// Drops what is still queued, so a body not yet closed won't reach takeClosed. A second call finds
// no thread left to join.
void BodySink::stop() {
    {
        std::lock_guard<std::mutex> lock(_mutex);
        _stopping = true;
        for (auto& worker : _workers) worker->queue.clear();
        _queuedBytes = 0;
    }
    for (auto& worker : _workers) worker->work.notify_all();
    _room.notify_all();
    for (auto& worker : _workers) {
        if (worker->thread.joinable()) worker->thread.join();
    }
}

void BodySink::enqueue(Item item) {
    std::unique_lock<std::mutex> lock(_mutex);
    // Holds the caller back while 4 MiB or more are queued or being written. The new item's size
    // isn't counted, so the total can pass the limit by one item.
    _room.wait(lock, [this] { return _stopping || _queuedBytes < MAX_QUEUED_BYTES; });
    if (_stopping) return;
    _queuedBytes += item.bytes.size();
    // A body keeps to one worker, so its chunks and marker stay in order: with 4 workers, index 6
    // goes to worker 2.
    Worker& worker = *_workers[item.body->index % _workers.size()];
    worker.queue.push_back(std::move(item));
    lock.unlock();
    worker.work.notify_one();
}

std::string BodySink::freeBuffer() {
    std::string buffer;
    {
        std::lock_guard<std::mutex> lock(_mutex);
        if (!_freeBuffers.empty()) {
            buffer = std::move(_freeBuffers.back());
            _freeBuffers.pop_back();
        }
    }
    buffer.clear();
    // A chunk plus one receive more, so a chunk never grows past its buffer.
    buffer.reserve(2 * CHUNK_BYTES);
    return buffer;
}

void BodySink::run(Worker& worker) {
    for (;;) {
        Item item;
        {
            std::unique_lock<std::mutex> lock(_mutex);
            worker.work.wait(lock, [&] { return _stopping || !worker.queue.empty(); });
            if (_stopping) return;
            item = std::move(worker.queue.front());
            worker.queue.pop_front();
        }
        handle(item);
        bool closed = item.close;
        {
            std::lock_guard<std::mutex> lock(_mutex);
            // stop has already zeroed the byte count, so this item must not be subtracted from it.
            if (_stopping) return;
            _queuedBytes -= item.bytes.size();
            if (closed) _closed.push_back(item.body);
            if (item.bytes.capacity() >= CHUNK_BYTES) _freeBuffers.push_back(std::move(item.bytes));
        }
        _room.notify_one();
        // Runs on the worker without the lock and after the body is listed, so the callback can
        // call takeClosed.
        if (closed && _closedCallback) _closedCallback();
    }
}

void BodySink::handle(Item& item) {
    Body& body = *item.body;
    if (item.close) {
        body.sha256 = body._hash.finishHex();
        return;
    }
    // After a failed write later chunks are skipped, but the marker still closes the body.
    if (body.writeFailed.load()) return;
    if (!body.file->write(item.bytes.data(), item.bytes.size(), body.writeError)) {
        body.writeFailed = true;
        return;
    }
    body._hash.update(item.bytes.data(), item.bytes.size());
}

}  // namespace engine
