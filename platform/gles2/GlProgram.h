#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "gles2/PerDrawUniforms.h"

namespace gles2 {

// A linked GL ES 2 shader program with its uniform locations looked up once by name.
// Attributes are bound to fixed slots so every program reads the same vertex layout.
class GlProgram {
public:
    static constexpr unsigned POSITION_SLOT = 0;
    static constexpr unsigned COLOR_SLOT = 1;
    static constexpr unsigned TEX_COORD_SLOT = 2;

    // Nothing, with the compiler's or linker's message in `error`, when the sources do not build. The named
    // per-draw uniforms that can be are read from the vertices (PerDrawUniforms); should the sources not build
    // so, they are built as written, every uniform a uniform.
    static std::unique_ptr<GlProgram> build(const std::string& vertexSource, const std::string& fragmentSource,
                                            std::string& error, const std::vector<std::string>& perDrawUniforms = {});
    // Frees the program in the context that is current; call only while its context lives.
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    unsigned getId() const { return _id; }
    // Forgets the program without a GL call, for when its context is already gone.
    void abandon() { _id = 0; }
    // -1 when the program has no active uniform of that name.
    int uniformLocation(const std::string& name);
    // The per-draw uniforms this program reads from its vertices, and how many floats a vertex holds of them.
    const std::vector<PerDrawUniforms::Input>& getPerDrawInputs() const { return _perDraw.getInputs(); }
    std::size_t getPerDrawFloats() const { return _perDraw.getFloatsPerVertex(); }

private:
    GlProgram(unsigned id, PerDrawUniforms perDraw) : _id(id), _perDraw(std::move(perDraw)) {}
    // Zero, with the reason in `error`, when the sources do not build.
    static unsigned link(const std::string& vertexSource, const std::string& fragmentSource,
                         const std::vector<PerDrawUniforms::Input>& inputs, std::string& error);

    unsigned _id;
    PerDrawUniforms _perDraw;
    std::map<std::string, int> _locations;
};

}  // namespace gles2
