/*
 * Merges a frame's draws into batches by appending vertices and rebased indices to an earlier
 * batch with equal state and clip. The search runs from the newest batch backwards and stops at
 * the first one the draw overlaps, which preserves the visible order. Bounds are kept per batch
 * and per draw to make that test cheap and exact enough.
 */
#include "gles2/BatchQueue.h"

#include <algorithm>

namespace gles2 {

void BatchQueue::Bounds::include(const Bounds& other) {
    minX = std::min(minX, other.minX);
    minY = std::min(minY, other.minY);
    maxX = std::max(maxX, other.maxX);
    maxY = std::max(maxY, other.maxY);
}

bool BatchQueue::Batch::overlaps(const Bounds& other) const {
    return bounds.overlaps(other) && std::any_of(drawBounds.begin(), drawBounds.end(),
                                                 [&other](const Bounds& draw) { return draw.overlaps(other); });
}

BatchQueue::Bounds BatchQueue::boundsOf(const engine::V3F_C4B_T2F* vertices, std::size_t vertexCount) {
    Bounds bounds;
    // No vertices give a zero box at the origin; add drops such a draw anyway.
    if (vertexCount == 0) return bounds;
    bounds = {vertices[0].vertices.x, vertices[0].vertices.y, vertices[0].vertices.x, vertices[0].vertices.y};
    for (std::size_t i = 1; i < vertexCount; ++i) {
        const engine::Vec3& corner = vertices[i].vertices;
        bounds.include({corner.x, corner.y, corner.x, corner.y});
    }
    return bounds;
}

void BatchQueue::add(const engine::DrawState& state, const std::optional<ScissorStack::Box>& scissor,
                     const engine::V3F_C4B_T2F* vertices, std::size_t vertexCount, const uint16_t* indices,
                     std::size_t indexCount, const Bounds& bounds, const std::vector<float>& perDrawValues) {
    if (vertexCount == 0 || indexCount == 0 || vertexCount > MAX_BATCH_VERTICES) return;
    if (std::any_of(indices, indices + indexCount, [vertexCount](uint16_t index) { return index >= vertexCount; })) {
        return;
    }
    Batch* batch = batchToJoin(state, scissor, vertexCount, bounds);
    if (batch == nullptr) {
        // The bounds start as the draw's own, since a default box would stretch the batch to the
        // origin.
        _batches.push_back(Batch{state, scissor, {}, {}, {}, bounds, {}});
        batch = &_batches.back();
    }
    // The cast cannot overflow: at least one vertex is being added and the total is at most 65536,
    // so the base is at most 65535.
    const auto base = static_cast<uint16_t>(batch->vertices.size());
    batch->vertices.insert(batch->vertices.end(), vertices, vertices + vertexCount);
    for (std::size_t i = 0; i < vertexCount; ++i) {
        batch->perDrawValues.insert(batch->perDrawValues.end(), perDrawValues.begin(), perDrawValues.end());
    }
    // With four vertices already present, indices 0, 1, 2, 2, 1, 3 become 4, 5, 6, 6, 5, 7.
    for (std::size_t i = 0; i < indexCount; ++i) batch->indices.push_back(static_cast<uint16_t>(base + indices[i]));
    batch->bounds.include(bounds);
    batch->drawBounds.push_back(bounds);
}

BatchQueue::Batch* BatchQueue::batchToJoin(const engine::DrawState& state,
                                           const std::optional<ScissorStack::Box>& scissor, std::size_t vertexCount,
                                           const Bounds& bounds) {
    for (auto batch = _batches.rbegin(); batch != _batches.rend(); ++batch) {
        // A full batch is not joined, but the search may still pass it when the draw does not
        // overlap it.
        const bool fits = batch->vertices.size() + vertexCount <= MAX_BATCH_VERTICES;
        if (fits && batch->scissor == scissor && batch->state == state) return &*batch;
        // Moving ahead of a batch it overlaps would draw it under that batch's draws.
        if (batch->overlaps(bounds)) return nullptr;
    }
    return nullptr;
}

}  // namespace gles2
