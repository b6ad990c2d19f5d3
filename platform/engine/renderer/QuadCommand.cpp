/*
 * Fills a command with its own world-space copy of the caller's quads and summarises them for a
 * record. The caller may change its quads after init, and a later init replaces the old content,
 * so one command object can serve frame after frame.
 */
#include "engine/renderer/QuadCommand.h"

#include "engine/renderer/ProgramCache.h"
#include "engine/renderer/RenderRecord.h"
#include "engine/renderer/VertexBounds.h"

namespace engine {

namespace {

// Maps x and y only; z, colour and texture coordinates stay as they are.
void mapVertex(V3F_C4B_T2F& vertex, const AffineTransform& transform) {
    Vec2 mapped = transform.apply(Vec2(vertex.vertices.x, vertex.vertices.y));
    vertex.vertices.x = mapped.x;
    vertex.vertices.y = mapped.y;
}

}  // namespace

void QuadCommand::init(float globalZOrder, Texture2D* texture, ProgramState* programState, const BlendFunc& blendFunc,
                       const V3F_C4B_T2F_Quad* quads, std::size_t quadCount, const AffineTransform& transform) {
    setGlobalZOrder(globalZOrder);
    _state.assign(texture, programState, blendFunc, ProgramCache::POSITION_TEXTURE_COLOR);
    _quads.assign(quads, quads + quadCount);
    if (transform != AffineTransform::IDENTITY) {
        for (auto& quad : _quads) {
            for (V3F_C4B_T2F* vertex : {&quad.tl, &quad.bl, &quad.tr, &quad.br}) mapVertex(*vertex, transform);
        }
    }
}

void QuadCommand::describe(RenderRecord& record) const {
    _state.describe(record);
    record.set("quads", static_cast<int>(_quads.size()));
    // Without quads there is no first vertex to read, so rect, color and uv stay out of the
    // record.
    if (_quads.empty()) return;
    VertexBounds area;
    for (const auto& quad : _quads) {
        for (const V3F_C4B_T2F* vertex : {&quad.tl, &quad.bl, &quad.tr, &quad.br}) {
            area.add(vertex->vertices.x, vertex->vertices.y);
        }
    }
    record.set("rect", area.getRect());
    record.set("color", _quads[0].tl.colors);
    VertexBounds uv;
    // A flipped quad has its larger u on the left; the box still starts at the smallest u and v.
    for (const V3F_C4B_T2F* vertex : {&_quads[0].tl, &_quads[0].bl, &_quads[0].tr, &_quads[0].br}) {
        uv.add(vertex->texCoords.u, vertex->texCoords.v);
    }
    record.set("uv", uv.getRect());
}

}  // namespace engine
