/*
 * Checks how BatchQueue gathers draws into batches without changing what ends up on top. The first
 * test describes scenes as lettered squares, and batchesOf feeds them to the queue and spells out
 * which letters share a batch. The other two call add directly, to check that indices stay within
 * a draw's own vertices and that a batch stays within its vertex limit.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gles2/BatchQueue.h"

using gles2::BatchQueue;
using gles2::ScissorStack;

namespace {

// A square draw of side 10 at (x, y), in one of two states, named by a letter for the batches it lands in.
struct Draw {
    char name;
    int state;
    float x;
    float y;
    std::optional<ScissorStack::Box> scissor = std::nullopt;
};

// Each batch as the names of its draws, in drawing order: "AC,B".
std::string batchesOf(const std::vector<Draw>& draws) {
    // The corners run top left, bottom left, top right, bottom right, so the two triangles share
    // the edge between corners 1 and 2.
    static const uint16_t INDICES[6] = {0, 1, 2, 2, 1, 3};
    BatchQueue queue;
    for (const Draw& draw : draws) {
        engine::DrawState state;
        // This uniform is the only thing in which two states differ, so draws with equal numbers
        // have matching states and may share a batch.
        state.uniforms["which"] = static_cast<float>(draw.state);
        engine::V3F_C4B_T2F corners[4];
        corners[0].vertices = {draw.x, draw.y + 10, 0};
        corners[1].vertices = {draw.x, draw.y, 0};
        corners[2].vertices = {draw.x + 10, draw.y + 10, 0};
        corners[3].vertices = {draw.x + 10, draw.y, 0};
        // The draw's name rides on its colour, so a batch tells which draws it holds.
        for (engine::V3F_C4B_T2F& corner : corners) corner.colors = {static_cast<uint8_t>(draw.name), 0, 0, 255};
        queue.add(state, draw.scissor, corners, 4, INDICES, 6, BatchQueue::boundsOf(corners, 4));
    }
    std::string shown;
    for (const BatchQueue::Batch& batch : queue.getBatches()) {
        if (!shown.empty()) shown += ",";
        // Each draw adds four vertices, so stepping by four reads one letter for each draw.
        for (std::size_t vertex = 0; vertex < batch.vertices.size(); vertex += 4) {
            shown += static_cast<char>(batch.vertices[vertex].colors.r);
        }
    }
    return shown;
}

}  // namespace

TEST(BatchQueue, ADrawJoinsTheLatestBatchOfItsStateUnlessItWouldGoUnderADrawItCovers) {
    struct Case {
        const char* what;
        std::vector<Draw> draws;
        const char* batches;
    };
    const ScissorStack::Box clip{0, 0, 100, 100};
    // Squares are 10 wide, so B at 50 spans 50 to 60: C at 55 overlaps it, C at 60 touches its
    // edge and C at 100 is clear. In the whole-area case B and D together span 30 to 90, yet C at
    // 50,50 meets neither square.
    const Case cases[] = {
        {"one state, one batch", {{'A', 0, 0, 0}, {'B', 0, 50, 0}, {'C', 0, 0, 0}}, "ABC"},
        {"apart from what lies between: joined", {{'A', 0, 0, 0}, {'B', 1, 50, 0}, {'C', 0, 100, 0}}, "AC,B"},
        {"over what lies between: kept after it", {{'A', 0, 0, 0}, {'B', 1, 50, 0}, {'C', 0, 55, 5}}, "A,B,C"},
        {"touching counts as covering", {{'A', 0, 0, 0}, {'B', 1, 50, 0}, {'C', 0, 60, 0}}, "A,B,C"},
        {"only the draws between are in the way, not their batch's whole area",
         {{'A', 0, 0, 0}, {'B', 1, 30, 0}, {'D', 1, 80, 80}, {'C', 0, 50, 50}},
         "AC,BD"},
        {"joins the latest batch it may reach",
         {{'A', 0, 0, 0}, {'B', 1, 50, 0}, {'C', 0, 55, 5}, {'D', 1, 200, 0}, {'E', 0, 300, 0}},
         "A,BD,CE"},
        {"a clip keeps batches apart", {{'A', 0, 0, 0}, {'B', 0, 50, 0, clip}, {'C', 0, 100, 0}}, "AC,B"},
        {"draws of one clip batch together", {{'A', 0, 0, 0, clip}, {'B', 1, 50, 0}, {'C', 0, 100, 0, clip}}, "AC,B"},
    };
    for (const Case& c : cases) EXPECT_EQ(batchesOf(c.draws), c.batches) << c.what;
}

TEST(BatchQueue, ADrawThatWouldReadAnotherDrawsVerticesIsDropped) {
    BatchQueue queue;
    engine::V3F_C4B_T2F corners[3];
    // Three vertices allow the indices 0 to 2. Index 3 would point at the next draw's first vertex
    // once both were in one batch.
    const uint16_t bad[3] = {0, 1, 3};
    queue.add({}, std::nullopt, corners, 3, bad, 3, BatchQueue::boundsOf(corners, 3));
    EXPECT_TRUE(queue.empty());
    const uint16_t good[3] = {0, 1, 2};
    queue.add({}, std::nullopt, corners, 3, good, 3, BatchQueue::boundsOf(corners, 3));
    ASSERT_EQ(queue.getBatches().size(), 1u);
    EXPECT_EQ(queue.getBatches()[0].indices, (std::vector<uint16_t>{0, 1, 2}));
}

TEST(BatchQueue, ABatchHoldsNoMoreVerticesThanItsIndicesAddress) {
    BatchQueue queue;
    // The first draw leaves room for two more vertices, so the three of the second cannot fit.
    // State and clip are equal, which leaves the limit as the only reason to split.
    std::vector<engine::V3F_C4B_T2F> vertices(BatchQueue::MAX_BATCH_VERTICES - 2);
    const uint16_t indices[3] = {0, 1, 2};
    const BatchQueue::Bounds bounds = BatchQueue::boundsOf(vertices.data(), vertices.size());
    queue.add({}, std::nullopt, vertices.data(), vertices.size(), indices, 3, bounds);
    queue.add({}, std::nullopt, vertices.data(), 3, indices, 3, bounds);
    ASSERT_EQ(queue.getBatches().size(), 2u);
    EXPECT_EQ(queue.getBatches()[1].vertices.size(), 3u);
    // Indices count from the start of their own batch, so they begin at 0 again.
    EXPECT_EQ(queue.getBatches()[1].indices, (std::vector<uint16_t>{0, 1, 2}));
}
