#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/TempFile.h"

namespace engine {

// Fetches http and https URLs with libcurl, several at once. Blocking: runs on an engine worker thread.
// Only http and https are spoken, redirects included, because the URLs come from downloaded manifests.
class HttpDownloader {
public:
    struct Request {
        std::string url;
        // Where the body is written; the caller commits or drops it.
        std::string tempFolder;
        // A body of another size fails: longer bodies are cut off as soon as they pass it.
        uint64_t expectedSize = 0;
        // The whole request fails once it has taken this long, however the bytes trickle in.
        std::chrono::milliseconds deadline{0};
    };

    struct Result {
        bool ok = false;
        std::string error;
        // Of the bytes received.
        std::string sha256;
        // The whole body when ok: commit it into place, or let it go to drop it.
        std::unique_ptr<TempFile> file;
    };

    // Bytes received so far by request `index`.
    using Progress = std::function<void(std::size_t index, uint64_t received)>;
    using Completion = std::function<void(std::size_t index, Result result)>;

    static constexpr long DEFAULT_STALL_SECONDS = 30;

    explicit HttpDownloader(const std::atomic<bool>& cancelled) : _cancelled(cancelled) {}

    // How long a transfer may move less than a byte a second before it fails (a stalled server); applies to
    // transfers started afterwards, from any thread. 0 or less restores the default.
    static void setStallSeconds(long seconds);

    // Downloads the requests, at most `parallel` at a time; each completes once, in the order they end.
    // Returns early, completing the rest as failed, once cancelled.
    void download(const std::vector<Request>& requests, int parallel, const Progress& progress,
                  const Completion& completion);
    // Whole body of a small document, at most `maxBytes`, within `deadline`; nullopt with `error` set on failure.
    std::optional<std::string> fetch(const std::string& url, uint64_t maxBytes, std::chrono::milliseconds deadline,
                                     std::string& error);

private:
    const std::atomic<bool>& _cancelled;
};

}  // namespace engine
