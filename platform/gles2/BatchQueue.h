#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/renderer/DrawState.h"
#include "engine/renderer/Vertex.h"
#include "gles2/ScissorStack.h"

namespace gles2 {

// The draws of a frame gathered into as few batches as leave every pixel as drawing them in order would: a draw
// joins the latest batch of its state and clip unless it overlaps a draw of a batch after that one, which would
// then end up over it instead of under it. Draws that do not overlap are independent whatever the blending, so
// moving one ahead of them changes nothing on screen.
class BatchQueue {
public:
    // World-space bounds of a draw's vertices. Draws that touch count as overlapping.
    struct Bounds {
        float minX = 0;
        float minY = 0;
        float maxX = 0;
        float maxY = 0;
        bool overlaps(const Bounds& other) const {
            return !(maxX < other.minX || other.maxX < minX || maxY < other.minY || other.maxY < minY);
        }
        void include(const Bounds& other);
    };

    struct Batch {
        engine::DrawState state;
        // The clip in framebuffer pixels; none draws unclipped.
        std::optional<ScissorStack::Box> scissor;
        std::vector<engine::V3F_C4B_T2F> vertices;
        // The values of the program's per-draw uniforms, the same floats for each vertex of a draw, one vertex
        // after the other; empty when the program reads none from its vertices.
        std::vector<float> perDrawValues;
        std::vector<uint16_t> indices;
        // Of all its draws, then of each: a draw that misses the whole batch needs no look at its draws.
        Bounds bounds;
        std::vector<Bounds> drawBounds;
        bool overlaps(const Bounds& other) const;
    };

    // 16-bit indices address at most this many vertices in one batch.
    static constexpr std::size_t MAX_BATCH_VERTICES = 65536;

    static Bounds boundsOf(const engine::V3F_C4B_T2F* vertices, std::size_t vertexCount);

    // Adds one draw; one with an index past its own vertices (which would read another draw's) is dropped.
    // `perDrawValues` are the values of the per-draw uniforms taken out of `state`, given to each vertex.
    void add(const engine::DrawState& state, const std::optional<ScissorStack::Box>& scissor,
             const engine::V3F_C4B_T2F* vertices, std::size_t vertexCount, const uint16_t* indices,
             std::size_t indexCount, const Bounds& bounds, const std::vector<float>& perDrawValues = {});

    // In drawing order.
    const std::vector<Batch>& getBatches() const { return _batches; }
    bool empty() const { return _batches.empty(); }
    void clear() { _batches.clear(); }

private:
    // The batch the draw may join, or null when it needs a new one at the end.
    Batch* batchToJoin(const engine::DrawState& state, const std::optional<ScissorStack::Box>& scissor,
                       std::size_t vertexCount, const Bounds& bounds);

    std::vector<Batch> _batches;
};

}  // namespace gles2
