#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace gles2 {

// A program's per-draw uniforms turned into vertex inputs: each one the fragment shader declares as a float or
// vector uniform becomes a varying of the same name, fed by an attribute that the vertex shader passes on
// unchanged. Every vertex of a draw carries the same value, so the shader reads what the uniform would have
// held, and draws that differ only in these values can share one draw call.
class PerDrawUniforms {
public:
    struct Input {
        std::string name;
        std::string attribute;
        // 1 for a float, 2 to 4 for a vector.
        int components = 0;
        unsigned slot = 0;
        // Where the input's floats start among a vertex's per-draw floats.
        std::size_t offset = 0;
    };

    // Attribute slots after the position, colour and texture coordinate; GL ES 2 has at least 8.
    static constexpr unsigned FIRST_SLOT = 3;
    static constexpr std::size_t MOST_INPUTS = 4;

    // The sources with every name that can be carried rewritten; a name the fragment shader does not declare
    // alone as a float or vector uniform, or that the vertex shader already uses, stays a uniform.
    static PerDrawUniforms carry(const std::string& vertexSource, const std::string& fragmentSource,
                                 const std::vector<std::string>& names);

    const std::string& getVertexSource() const { return _vertexSource; }
    const std::string& getFragmentSource() const { return _fragmentSource; }
    const std::vector<Input>& getInputs() const { return _inputs; }
    // Floats of every input together, as each vertex carries them.
    std::size_t getFloatsPerVertex() const { return _floatsPerVertex; }

private:
    std::string _vertexSource;
    std::string _fragmentSource;
    std::vector<Input> _inputs;
    std::size_t _floatsPerVertex = 0;
};

}  // namespace gles2
