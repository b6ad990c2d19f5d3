#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/base/Ref.h"

namespace engine {

// A shader program as source text; the drawing backend compiles and links it and keeps its handle here.
// Sources use the attributes a_position, a_color, a_texCoord, the varyings v_fragmentColor, v_texCoord and
// the sampler u_texture; the backend supplies the projection as u_projection.
class Program : public Ref {
public:
    // Null (with a log line) when either source is empty.
    static Program* create(const std::string& name, const std::string& vertexSource, const std::string& fragmentSource);

    const std::string& getName() const { return _name; }
    const std::string& getVertexSource() const { return _vertexSource; }
    const std::string& getFragmentSource() const { return _fragmentSource; }

    // Replaces the sources, for example after the graphics context was rebuilt; drops the backend handle
    // and bumps the revision so the backend compiles again. False (nothing changed) for an empty source.
    bool reset(const std::string& vertexSource, const std::string& fragmentSource);
    unsigned getRevision() const { return _revision; }

    // Uniforms whose values may differ from draw to draw without splitting a batch: a batching backend hands
    // each draw's value to the fragment shader with the draw's vertices (a float or vector declared there as
    // `uniform TYPE NAME;`; any other stays a plain uniform). Changing the list makes the backend build again.
    void setPerDrawUniforms(std::vector<std::string> names);
    const std::vector<std::string>& getPerDrawUniforms() const { return _perDrawUniforms; }

    // Opaque backend state (compiled program). Main thread only.
    void setBackendHandle(std::shared_ptr<void> handle) { _backendHandle = std::move(handle); }
    const std::shared_ptr<void>& getBackendHandle() const { return _backendHandle; }

private:
    Program(const std::string& name, const std::string& vertexSource, const std::string& fragmentSource);

    std::string _name;
    std::string _vertexSource;
    std::string _fragmentSource;
    std::vector<std::string> _perDrawUniforms;
    unsigned _revision = 1;
    std::shared_ptr<void> _backendHandle;
};

}  // namespace engine
