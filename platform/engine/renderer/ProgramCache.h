#pragma once

#include <string>

#include "engine/base/RefMap.h"

namespace engine {

class Program;

// Shader programs by name, with the engine's built-in ones always present.
class ProgramCache {
public:
    // Textured, coloured quads: sprites and label letters.
    static constexpr const char* POSITION_TEXTURE_COLOR = "position-texture-colour";
    // Coloured triangles without a texture: draw nodes and coloured layers.
    static constexpr const char* POSITION_COLOR = "position-colour";

    static ProgramCache& getInstance();
    static void destroyInstance();

    ProgramCache();
    ProgramCache(const ProgramCache&) = delete;
    ProgramCache& operator=(const ProgramCache&) = delete;

    // The vertex shader of textured, coloured quads whose vertices are already in world space; effects pair
    // their own fragment shaders with it.
    static const std::string& getDefaultVertexSource();

    // Null when no program has the name.
    Program* getProgram(const std::string& name) const;
    // Retains the program; a program already under the name is replaced.
    void addProgram(Program* program, const std::string& name);
    // Drops every backend handle, for when the graphics context was lost; backends compile again on use.
    void dropBackendHandles();

private:
    RefMap<Program> _programs;
};

}  // namespace engine
