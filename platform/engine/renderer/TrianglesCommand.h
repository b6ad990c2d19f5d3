#pragma once

#include <cstdint>
#include <vector>

#include "engine/renderer/DrawState.h"
#include "engine/renderer/RenderCommand.h"
#include "engine/renderer/Vertex.h"

namespace engine {

class Texture2D;

// Indexed triangles in world space, textured or not: draw-node shapes.
class TrianglesCommand : public RenderCommand {
public:
    TrianglesCommand() : RenderCommand(Type::TRIANGLES) {}

    // Copies the vertices and indices (three per triangle). Without a state the built-in programs draw:
    // the textured one when there is a texture, the plain coloured one otherwise.
    void init(float globalZOrder, Texture2D* texture, ProgramState* programState, const BlendFunc& blendFunc,
              std::vector<V3F_C4B_T2F> vertices, std::vector<uint16_t> indices);

    const DrawState& getDrawState() const { return _state; }
    Texture2D* getTexture() const { return _state.texture; }
    Program* getProgram() const { return _state.program; }
    const std::vector<V3F_C4B_T2F>& getVertices() const { return _vertices; }
    const std::vector<uint16_t>& getIndices() const { return _indices; }

    // Records program, texture, vertex and triangle counts, the vertices' bounding "rect" and the first
    // vertex's "color".
    void describe(RenderRecord& record) const override;

private:
    DrawState _state;
    std::vector<V3F_C4B_T2F> _vertices;
    std::vector<uint16_t> _indices;
};

}  // namespace engine
