#pragma once

#include "engine/renderer/BlendFunc.h"
#include "engine/renderer/ProgramState.h"

namespace engine {

class Program;
class Texture2D;
struct RenderRecord;

// What a textured or coloured draw binds: texture, program, a copy of the uniform values and the blend.
struct DrawState {
    // Not owned; the node that queues the draw keeps it alive for the frame.
    Texture2D* texture = nullptr;
    Program* program = nullptr;
    UniformValues uniforms;
    BlendFunc blendFunc;

    // Takes the state's program and current uniform values, or the named built-in program without uniforms.
    void assign(Texture2D* drawTexture, ProgramState* programState, const BlendFunc& blend, const char* builtInProgram);
    // Adds "texture" (object id, or "none"), "program", "blend" ("SRC_ALPHA,ONE_MINUS_SRC_ALPHA") and one
    // "uniform.<name>" per uniform ("0.5,1" for vectors, "texture <id> unit <n>" for samplers).
    void describe(RenderRecord& record) const;

    bool operator==(const DrawState& other) const {
        return texture == other.texture && program == other.program && blendFunc == other.blendFunc &&
               uniforms == other.uniforms;
    }
};

}  // namespace engine
