#pragma once

#include <cstddef>
#include <vector>

#include "engine/math/AffineTransform.h"
#include "engine/renderer/DrawState.h"
#include "engine/renderer/RenderCommand.h"
#include "engine/renderer/Vertex.h"

namespace engine {

class Texture2D;

// Textured quads in world space with one texture, program and blend: sprites, label letters, effect passes.
// Backends draw consecutive quad commands that canBatchWith each other in one call.
class QuadCommand : public RenderCommand {
public:
    QuadCommand() : RenderCommand(Type::QUAD) {}

    // Copies the quads, mapped through `transform` into world space, and the state's uniform values as they
    // are now. A null state draws with the built-in textured program. The texture must outlive the frame.
    void init(float globalZOrder, Texture2D* texture, ProgramState* programState, const BlendFunc& blendFunc,
              const V3F_C4B_T2F_Quad* quads, std::size_t quadCount,
              const AffineTransform& transform = AffineTransform::IDENTITY);

    const DrawState& getDrawState() const { return _state; }
    Texture2D* getTexture() const { return _state.texture; }
    Program* getProgram() const { return _state.program; }
    const std::vector<V3F_C4B_T2F_Quad>& getQuads() const { return _quads; }
    // Same texture, program, blend and uniform values: one draw call can cover both.
    bool canBatchWith(const QuadCommand& other) const { return _state == other._state; }

    // Records texture (object id), program, blend, quad count, the quads' bounding "rect", the first
    // vertex's "color", the first quad's texture coordinate box "uv" (min u, min v, width, height) and every
    // uniform as "uniform.<name>".
    void describe(RenderRecord& record) const override;

private:
    DrawState _state;
    std::vector<V3F_C4B_T2F_Quad> _quads;
};

}  // namespace engine
