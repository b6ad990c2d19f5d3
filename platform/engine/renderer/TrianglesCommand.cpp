/*
 * Takes over vertex and index lists for one draw and summarises them for a record. The lists
 * arrive by value and are moved in, and no transform is applied, so vertices must already be in
 * world space.
 */
#include "engine/renderer/TrianglesCommand.h"

#include "engine/renderer/ProgramCache.h"
#include "engine/renderer/RenderRecord.h"
#include "engine/renderer/VertexBounds.h"

namespace engine {

void TrianglesCommand::init(float globalZOrder, Texture2D* texture, ProgramState* programState,
                            const BlendFunc& blendFunc, std::vector<V3F_C4B_T2F> vertices,
                            std::vector<uint16_t> indices) {
    setGlobalZOrder(globalZOrder);
    _state.assign(texture, programState, blendFunc,
                  texture ? ProgramCache::POSITION_TEXTURE_COLOR : ProgramCache::POSITION_COLOR);
    _vertices = std::move(vertices);
    _indices = std::move(indices);
}

void TrianglesCommand::describe(RenderRecord& record) const {
    _state.describe(record);
    record.set("vertices", static_cast<int>(_vertices.size()));
    // Twelve indices count as 4 triangles; a remainder below three is dropped.
    record.set("triangles", static_cast<int>(_indices.size() / 3));
    if (_vertices.empty()) return;
    VertexBounds area;
    // The box covers all vertices, including ones that no index refers to.
    for (const auto& vertex : _vertices) area.add(vertex.vertices.x, vertex.vertices.y);
    record.set("rect", area.getRect());
    record.set("color", _vertices[0].colors);
}

}  // namespace engine
