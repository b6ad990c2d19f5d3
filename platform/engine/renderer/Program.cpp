/*
 * Keeps shader text and never compiles it; a change to the sources or the per-draw list drops the
 * backend handle and raises the revision.
 */
#include "engine/renderer/Program.h"

#include "engine/base/Log.h"

namespace engine {

Program::Program(const std::string& name, const std::string& vertexSource, const std::string& fragmentSource)
    : _name(name), _vertexSource(vertexSource), _fragmentSource(fragmentSource) {}

Program* Program::create(const std::string& name, const std::string& vertexSource, const std::string& fragmentSource) {
    if (vertexSource.empty() || fragmentSource.empty()) {
        log("cannot create program [%s]: empty shader source", name.c_str());
        return nullptr;
    }
    auto* program = new Program(name, vertexSource, fragmentSource);
    // Autoreleased, so a caller that keeps the program must retain it.
    program->autorelease();
    return program;
}

bool Program::reset(const std::string& vertexSource, const std::string& fragmentSource) {
    if (vertexSource.empty() || fragmentSource.empty()) {
        log("cannot reset program [%s]: empty shader source", _name.c_str());
        return false;
    }
    _vertexSource = vertexSource;
    _fragmentSource = fragmentSource;
    // Done even when the sources are unchanged, since a rebuilt context needs a new handle for the
    // same text.
    _backendHandle.reset();
    ++_revision;
    return true;
}

void Program::setPerDrawUniforms(std::vector<std::string> names) {
    // Order counts: {a, b} after {b, a} forces a rebuild, an identical list keeps the handle.
    if (names == _perDrawUniforms) return;
    _perDrawUniforms = std::move(names);
    _backendHandle.reset();
    ++_revision;
}

}  // namespace engine
