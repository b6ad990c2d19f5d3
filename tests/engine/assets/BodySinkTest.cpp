/*
 * Sends bodies to a sink in pieces and checks the files, hashes and failure flags that come out.
 * The order in both tests is open, append, close, wait for the closing signals, then read the
 * results. The wait matters because the sink's own threads fill in the bodies that the final
 * checks read.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <random>
#include <vector>

#include "FileBytes.h"
#include "TempDir.h"
#include "engine/assets/BodySink.h"
#include "engine/assets/Sha256.h"

using engine::BodySink;

namespace {

// Collects the bodies the sink gives back, waiting for the sink's thread as a downloader does.
struct ClosedBodies {
    std::mutex mutex;
    std::condition_variable changed;
    int signals = 0;

    std::function<void()> callback() {
        // The callback keeps a pointer to this object, so the object must outlive the sink; both
        // tests declare it before the sink, which is therefore destroyed first.
        return [this] {
            std::lock_guard<std::mutex> lock(mutex);
            ++signals;
            changed.notify_all();
        };
    }
    void waitFor(int count) {
        std::unique_lock<std::mutex> lock(mutex);
        // The count is cumulative, so signals raised before the wait begins still satisfy it.
        // There is no timeout: fewer signals than asked for would block the test.
        changed.wait(lock, [&] { return signals >= count; });
    }
};

std::string randomBytes(std::mt19937& random, std::size_t size) {
    std::string bytes(size, '\0');
    for (char& byte : bytes) byte = static_cast<char>(random());
    return bytes;
}

}  // namespace

// With one thread, and with bodies spread over several.
class BodySinkThreads : public ::testing::TestWithParam<std::size_t> {};

TEST_P(BodySinkThreads, InterleavedBodiesArriveWholeWithTheirHashes) {
    testsupport::TempDir folder;
    std::mt19937 random(7);
    // Sizes around the sink's 256 KiB pieces: empty, smaller, exactly one, and several with a remainder.
    const std::vector<std::size_t> sizes = {0, 1000, 256 * 1024, 1300 * 1024 + 17};
    std::vector<std::string> contents;
    std::vector<std::unique_ptr<BodySink::Body>> bodies;
    ClosedBodies closed;
    BodySink sink(closed.callback(), GetParam());
    std::string error;
    for (std::size_t i = 0; i < sizes.size(); ++i) {
        contents.push_back(randomBytes(random, sizes[i]));
        bodies.push_back(std::make_unique<BodySink::Body>());
        bodies.back()->index = i;
        ASSERT_TRUE(bodies.back()->file->open(folder.path().string(), error)) << error;
    }
    // Pieces of random sizes (as a network hands them over), taking turns between the bodies.
    std::vector<std::size_t> sent(sizes.size(), 0);
    for (bool more = true; more;) {
        more = false;
        for (std::size_t i = 0; i < sizes.size(); ++i) {
            // The draw lies between 1 and 307200 bytes and is capped by what is left. The largest
            // body, 1331217 bytes, thus needs at least five turns; the empty one gets 0 at once
            // and is closed without an append.
            std::size_t piece = std::min<std::size_t>(1 + random() % (300 * 1024), sizes[i] - sent[i]);
            if (piece == 0) continue;
            sink.append(*bodies[i], contents[i].data() + sent[i], piece);
            sent[i] += piece;
            more = true;
        }
    }
    for (auto& body : bodies) sink.close(*body);
    closed.waitFor(static_cast<int>(bodies.size()));

    std::vector<std::size_t> order;
    for (BodySink::Body* body : sink.takeClosed()) order.push_back(body->index);
    // Bodies on different threads may finish in any order, so the indexes are sorted before
    // comparing.
    std::sort(order.begin(), order.end());
    EXPECT_EQ(order, (std::vector<std::size_t>{0, 1, 2, 3})) << "each body comes back";
    EXPECT_TRUE(sink.takeClosed().empty()) << "each body comes back once";
    for (std::size_t i = 0; i < sizes.size(); ++i) {
        EXPECT_FALSE(bodies[i]->writeFailed) << i;
        EXPECT_EQ(bodies[i]->sha256, engine::Sha256::ofBytes(contents[i])) << i;
        // Compared inside EXPECT_TRUE so that a mismatch doesn't print over a megabyte of random
        // bytes.
        EXPECT_TRUE(testsupport::fileBytes(bodies[i]->file->path()) == contents[i]) << "body " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Threads, BodySinkThreads, ::testing::Values(1, 2, 3));

TEST(BodySink, AFailedWriteMarksOnlyItsBodyAndStillClosesIt) {
    testsupport::TempDir folder;
    ClosedBodies closed;
    BodySink sink(closed.callback());
    BodySink::Body unwritable;  // its temp file was never opened, so every write fails
    BodySink::Body fine;
    fine.index = 1;
    std::string error;
    ASSERT_TRUE(fine.file->open(folder.path().string(), error)) << error;
    // 307200 bytes is more than one 256 KiB piece, leaving 45056 for a second.
    const std::string bytes(300 * 1024, 'x');
    sink.append(unwritable, bytes.data(), bytes.size());
    sink.append(fine, bytes.data(), bytes.size());
    sink.close(unwritable);
    sink.close(fine);
    closed.waitFor(2);

    // The failed body is counted too, so a caller waiting for both isn't left hanging.
    EXPECT_EQ(sink.takeClosed().size(), 2u);
    EXPECT_TRUE(unwritable.writeFailed);
    EXPECT_FALSE(fine.writeFailed);
    EXPECT_EQ(testsupport::fileBytes(fine.file->path()), bytes);
}
