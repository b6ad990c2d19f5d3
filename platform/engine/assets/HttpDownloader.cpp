/*
 * Runs many transfers on the calling thread with curl's multi interface, while a BodySink writes
 * and hashes their bodies on its own threads. A request goes from waiting to active on the
 * network, then to closing while the sink finishes its body, and only then is it judged and
 * reported. Progress and completion callbacks therefore run on the thread that called download().
 * Small documents share the same setup and receive function but gather in memory. The cancel flag
 * is read between turns of each loop.
 */
#include "engine/assets/HttpDownloader.h"

#include <curl/curl.h>

#include <deque>
#include <memory>
#include <mutex>

#include "engine/assets/BodySink.h"

namespace engine {

namespace {

constexpr long CONNECT_TIMEOUT_SECONDS = 15;
// A transfer that moves less than one byte a second for this long is given up.
std::atomic<long> stallSeconds{HttpDownloader::DEFAULT_STALL_SECONDS};
// Longest wait for network activity in one turn, which also bounds how long an idle loop takes to
// notice a cancel.
constexpr int POLL_MILLISECONDS = 100;
constexpr long RECEIVE_BUFFER_BYTES = 256 * 1024;

void initialiseCurlOnce() {
    static std::once_flag once;
    // Downloaders may start on several threads; the later ones wait here until the first has
    // finished the setup.
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// State of one request. Curl keeps raw pointers to it and to its error buffer, so it must stay at
// one address as long as the easy handle is in use.
struct Transfer {
    CURL* easy = nullptr;
    // A download's body goes to its file through the sink; a small document's to `memory`.
    BodySink* sink = nullptr;
    BodySink::Body body;
    std::string memory;
    uint64_t limit = 0;
    uint64_t received = 0;
    bool tooLarge = false;
    CURLcode code = CURLE_OK;
    const HttpDownloader::Progress* progress = nullptr;
    char errorBuffer[CURL_ERROR_SIZE] = {};

    ~Transfer() {
        // The handle must be off its multi handle by now, so each path removes it before the
        // transfer is destroyed.
        if (easy) curl_easy_cleanup(easy);
    }
};

// Curl's write callback, run inside curl_multi_perform. Returning 0 for a piece that holds bytes
// makes curl end the transfer with a write error; the flags tell failure() the real reason.
size_t receive(char* data, size_t size, size_t count, void* context) {
    auto* transfer = static_cast<Transfer*>(context);
    size_t bytes = size * count;
    // Tested before anything is stored: with a limit of 100 and 90 received, a piece of 10 goes in
    // and a piece of 20 is refused whole.
    if (transfer->received + bytes > transfer->limit) {
        transfer->tooLarge = true;
        return 0;
    }
    if (transfer->body.writeFailed.load()) return 0;
    if (transfer->sink) {
        transfer->sink->append(transfer->body, data, bytes);
    } else {
        transfer->memory.append(data, bytes);
    }
    // Counts bytes handed over, which the sink may not have written yet.
    transfer->received += bytes;
    if (transfer->progress && *transfer->progress) (*transfer->progress)(transfer->body.index, transfer->received);
    return bytes;
}

bool prepare(Transfer& transfer, const std::string& url, std::chrono::milliseconds deadline, std::string& error) {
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
    // A status of 400 or above becomes an error, so a server's error page is not taken for the
    // body.
    curl_easy_setopt(easy, CURLOPT_FAILONERROR, 1L);
    // Keeps curl from using signals for its timeouts, which would not suit a process with several
    // threads.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT, CONNECT_TIMEOUT_SECONDS);
    curl_easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(easy, CURLOPT_LOW_SPEED_TIME, stallSeconds.load());
    // A server that trickles a byte now and then passes the stall rule; this ends it.
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(deadline.count()));
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, receive);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &transfer);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer.errorBuffer);
    // Larger than curl's default, so a body arrives in fewer, larger pieces.
    curl_easy_setopt(easy, CURLOPT_BUFFERSIZE, RECEIVE_BUFFER_BYTES);
    return true;
}

// Why a finished transfer did not deliver the whole body, or "" when it did.
std::string failure(const Transfer& transfer, CURLcode code) {
    // The two flags come before the code because receive() returning 0 shows up there only as a
    // general write error. A write can also fail after the last byte arrived, when the code is
    // CURLE_OK.
    if (transfer.tooLarge) return "larger than expected";
    if (transfer.body.writeFailed) return transfer.body.writeError;
    if (code != CURLE_OK) {
        // Curl does not fill the buffer for every error, hence the general text as a fallback.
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
    // Wakes the loop below when a body has been written whole.
    BodySink sink([multi] { curl_multi_wakeup(multi); });
    std::deque<std::size_t> waiting;
    for (std::size_t i = 0; i < requests.size(); ++i) waiting.push_back(i);
    // One slot per request, at the request's index; empty before it starts and after it completes.
    std::vector<std::unique_ptr<Transfer>> running(requests.size());
    // Transfers on the network, and those received whole whose body the sink is still writing.
    int active = 0;
    int closing = 0;

    auto start = [&](std::size_t index) {
        auto transfer = std::make_unique<Transfer>();
        transfer->body.index = index;
        transfer->sink = &sink;
        transfer->limit = requests[index].expectedSize;
        transfer->progress = &progress;
        Result result;
        // A request that fails here completes at once and is not counted as active, so the loop
        // goes on to the next one. The sink has not seen its body yet, so the transfer can simply
        // be dropped.
        if (!transfer->body.file->open(requests[index].tempFolder, result.error) ||
            !prepare(*transfer, requests[index].url, requests[index].deadline, result.error)) {
            completion(index, std::move(result));
            return;
        }
        curl_multi_add_handle(multi, transfer->easy);
        // Moves only the pointer; the transfer stays at the address given to curl.
        running[index] = std::move(transfer);
        ++active;
    };
    // Off the network: the connection goes back to the pool at once, the body once the sink has written it.
    auto received = [&](Transfer& transfer, CURLcode code) {
        curl_multi_remove_handle(multi, transfer.easy);
        --active;
        transfer.code = code;
        // Failed transfers are closed too, because the sink may still hold chunks of the body;
        // finish() runs once it has let go of them.
        sink.close(transfer.body);
        ++closing;
    };
    auto finish = [&](std::size_t index) {
        Transfer& transfer = *running[index];
        Result result;
        result.error = failure(transfer, transfer.code);
        // Catches a body that curl considers complete: 800 bytes received without an error where
        // 1000 were expected. Longer ones were stopped in receive().
        if (result.error.empty() && transfer.received != requests[index].expectedSize) result.error = "cut short";
        result.ok = result.error.empty();
        if (result.ok) {
            result.sha256 = transfer.body.sha256;
            result.file = std::move(transfer.body.file);
        }
        // Destroys the body and, on failure, its temp file object; on success the file has already
        // moved into the result.
        running[index].reset();
        --closing;
        completion(index, std::move(result));
    };

    while (!_cancelled.load()) {
        // Only active transfers count against the limit, so a body still being written does not
        // hold up the next download.
        while (active < parallel && !waiting.empty()) {
            std::size_t index = waiting.front();
            waiting.pop_front();
            start(index);
        }
        if (active == 0 && closing == 0) break;
        int stillRunning = 0;
        curl_multi_perform(multi, &stillRunning);
        int queued = 0;
        while (CURLMsg* message = curl_multi_info_read(multi, &queued)) {
            if (message->msg != CURLMSG_DONE) continue;
            for (auto& candidate : running) {
                if (candidate && candidate->easy == message->easy_handle) {
                    // The code is passed by value because removing the handle makes the message
                    // invalid.
                    received(*candidate, message->data.result);
                    break;
                }
            }
        }
        for (BodySink::Body* body : sink.takeClosed()) finish(body->index);
        // A body closed just after takeClosed() is not left waiting: a wakeup sent before the poll
        // makes it return at once. With nothing active or closing, the wait is skipped so that the
        // next turn can start more or end.
        if (active > 0 || closing > 0) curl_multi_poll(multi, nullptr, 0, POLL_MILLISECONDS, nullptr);
    }
    // Nothing of a body is written once the sink has stopped, so what is left can go.
    sink.stop();
    for (std::size_t index = 0; index < running.size(); ++index) {
        if (!running[index]) continue;
        // A transfer that was closing has already been taken off; removing it again does nothing.
        // It is reported as cancelled even if all its bytes had arrived.
        if (running[index]->easy) curl_multi_remove_handle(multi, running[index]->easy);
        running[index].reset();
        completion(index, cancelledResult());
    }
    for (std::size_t index : waiting) completion(index, cancelledResult());
    curl_multi_cleanup(multi);
}

std::optional<std::string> HttpDownloader::fetch(const std::string& url, uint64_t maxBytes,
                                                 std::chrono::milliseconds deadline, std::string& error) {
    initialiseCurlOnce();
    // Has no sink, so receive() appends to `memory`.
    Transfer transfer;
    transfer.limit = maxBytes;
    if (!prepare(transfer, url, deadline, error)) return std::nullopt;
    CURLM* multi = curl_multi_init();
    curl_multi_add_handle(multi, transfer.easy);
    CURLcode code = CURLE_OK;
    bool done = false;
    // Uses a multi handle even for one transfer, because a blocking curl_easy_perform would leave
    // no turn in which to read the cancel flag.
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
    // An empty document counts as success here, as no size is expected.
    error = done ? failure(transfer, code) : "cancelled";
    if (!error.empty()) return std::nullopt;
    return std::move(transfer.memory);
}

}  // namespace engine
