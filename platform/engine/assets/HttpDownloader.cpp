#include "engine/assets/HttpDownloader.h"

#include <curl/curl.h>

#include <deque>
#include <memory>
#include <mutex>

#include "engine/assets/Sha256.h"
#include "engine/assets/TempFile.h"

namespace engine {

namespace {

constexpr long CONNECT_TIMEOUT_SECONDS = 15;
// A transfer that moves less than one byte a second for this long is given up.
std::atomic<long> stallSeconds{HttpDownloader::DEFAULT_STALL_SECONDS};
constexpr int POLL_MILLISECONDS = 100;

void initialiseCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

struct Transfer {
    std::size_t index = 0;
    CURL* easy = nullptr;
    // The body goes to the temp file, or to `memory` for small documents.
    std::unique_ptr<TempFile> file = std::make_unique<TempFile>();
    std::string memory;
    bool toMemory = false;
    uint64_t limit = 0;
    uint64_t received = 0;
    bool tooLarge = false;
    bool writeFailed = false;
    Sha256 hash;
    const HttpDownloader::Progress* progress = nullptr;
    char errorBuffer[CURL_ERROR_SIZE] = {};

    ~Transfer() {
        if (easy) curl_easy_cleanup(easy);
    }
};

size_t receive(char* data, size_t size, size_t count, void* context) {
    auto* transfer = static_cast<Transfer*>(context);
    size_t bytes = size * count;
    if (transfer->received + bytes > transfer->limit) {
        transfer->tooLarge = true;
        return 0;
    }
    if (transfer->toMemory) {
        transfer->memory.append(data, bytes);
    } else if (!transfer->file->write(data, bytes)) {
        transfer->writeFailed = true;
        return 0;
    }
    transfer->hash.update(data, bytes);
    transfer->received += bytes;
    if (transfer->progress && *transfer->progress) (*transfer->progress)(transfer->index, transfer->received);
    return bytes;
}

bool prepare(Transfer& transfer, const std::string& url, std::string& error) {
    transfer.easy = curl_easy_init();
    if (!transfer.easy) {
        error = "cannot start a transfer";
        return false;
    }
    CURL* easy = transfer.easy;
    curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
    // Manifests name the URLs: nothing but the web protocols, also after a redirect.
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(easy, CURLOPT_FAILONERROR, 1L);
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT, CONNECT_TIMEOUT_SECONDS);
    curl_easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(easy, CURLOPT_LOW_SPEED_TIME, stallSeconds.load());
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, receive);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &transfer);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer.errorBuffer);
    return true;
}

// Why a finished transfer did not deliver the whole body, or "" when it did.
std::string failure(const Transfer& transfer, CURLcode code) {
    if (transfer.tooLarge) return "larger than expected";
    if (transfer.writeFailed) return "cannot write the download";
    if (code != CURLE_OK) {
        std::string reason = transfer.errorBuffer[0] ? transfer.errorBuffer : curl_easy_strerror(code);
        return reason;
    }
    return "";
}

HttpDownloader::Result cancelledResult() {
    HttpDownloader::Result result;
    result.error = "cancelled";
    return result;
}

}  // namespace

void HttpDownloader::setStallSeconds(long seconds) {
    stallSeconds = seconds > 0 ? seconds : DEFAULT_STALL_SECONDS;
}

void HttpDownloader::download(const std::vector<Request>& requests, int parallel, const Progress& progress,
                              const Completion& completion) {
    initialiseCurlOnce();
    CURLM* multi = curl_multi_init();
    std::deque<std::size_t> waiting;
    for (std::size_t i = 0; i < requests.size(); ++i) waiting.push_back(i);
    std::vector<std::unique_ptr<Transfer>> running(requests.size());
    int active = 0;

    auto finish = [&](std::size_t index, Result result) {
        if (running[index]) {
            curl_multi_remove_handle(multi, running[index]->easy);
            running[index].reset();
            --active;
        }
        completion(index, std::move(result));
    };
    auto start = [&](std::size_t index) {
        auto transfer = std::make_unique<Transfer>();
        transfer->index = index;
        transfer->limit = requests[index].expectedSize;
        transfer->progress = &progress;
        Result result;
        if (!transfer->file->open(requests[index].tempFolder, result.error) ||
            !prepare(*transfer, requests[index].url, result.error)) {
            completion(index, std::move(result));
            return;
        }
        curl_multi_add_handle(multi, transfer->easy);
        running[index] = std::move(transfer);
        ++active;
    };

    while (!_cancelled.load()) {
        while (active < parallel && !waiting.empty()) {
            std::size_t index = waiting.front();
            waiting.pop_front();
            start(index);
        }
        if (active == 0) break;
        int stillRunning = 0;
        curl_multi_perform(multi, &stillRunning);
        int queued = 0;
        while (CURLMsg* message = curl_multi_info_read(multi, &queued)) {
            if (message->msg != CURLMSG_DONE) continue;
            Transfer* transfer = nullptr;
            for (auto& candidate : running) {
                if (candidate && candidate->easy == message->easy_handle) transfer = candidate.get();
            }
            if (!transfer) continue;
            Result result;
            result.error = failure(*transfer, message->data.result);
            if (result.error.empty() && transfer->received != requests[transfer->index].expectedSize) {
                result.error = "cut short";
            }
            result.ok = result.error.empty();
            if (result.ok) {
                result.sha256 = transfer->hash.finishHex();
                result.file = std::move(transfer->file);
            }
            finish(transfer->index, std::move(result));
        }
        if (active > 0) curl_multi_poll(multi, nullptr, 0, POLL_MILLISECONDS, nullptr);
    }
    for (std::size_t index = 0; index < running.size(); ++index) {
        if (running[index]) finish(index, cancelledResult());
    }
    for (std::size_t index : waiting) completion(index, cancelledResult());
    curl_multi_cleanup(multi);
}

std::optional<std::string> HttpDownloader::fetch(const std::string& url, uint64_t maxBytes, std::string& error) {
    initialiseCurlOnce();
    Transfer transfer;
    transfer.toMemory = true;
    transfer.limit = maxBytes;
    if (!prepare(transfer, url, error)) return std::nullopt;
    CURLM* multi = curl_multi_init();
    curl_multi_add_handle(multi, transfer.easy);
    CURLcode code = CURLE_OK;
    bool done = false;
    while (!done && !_cancelled.load()) {
        int stillRunning = 0;
        curl_multi_perform(multi, &stillRunning);
        int queued = 0;
        while (CURLMsg* message = curl_multi_info_read(multi, &queued)) {
            if (message->msg == CURLMSG_DONE) {
                code = message->data.result;
                done = true;
            }
        }
        if (!done) curl_multi_poll(multi, nullptr, 0, POLL_MILLISECONDS, nullptr);
    }
    curl_multi_remove_handle(multi, transfer.easy);
    curl_multi_cleanup(multi);
    error = done ? failure(transfer, code) : "cancelled";
    if (!error.empty()) return std::nullopt;
    return std::move(transfer.memory);
}

}  // namespace engine
