/*
 * Keeps shader programs by name in one instance, built on first use with two built-ins: textured
 * and plain coloured. The textured one joins the default vertex source, which passes the texture
 * coordinate on, to a fragment shader that samples with it; the coloured pair leaves the
 * coordinate out.
 */
#include "engine/renderer/ProgramCache.h"

#include <memory>

#include "engine/renderer/Program.h"

namespace engine {

namespace {

// The function-local static is built on the first call, so it does not depend on initialisation
// order between source files. After destroyInstance empties the slot, the next getInstance builds
// a fresh cache.
std::unique_ptr<ProgramCache>& instanceSlot() {
    static std::unique_ptr<ProgramCache> instance;
    return instance;
}

const char* const POSITION_COLOR_VERTEX = R"(
attribute vec4 a_position;
attribute vec4 a_color;
uniform mat4 u_projection;
#ifdef GL_ES
varying lowp vec4 v_fragmentColor;
#else
varying vec4 v_fragmentColor;
#endif
void main() {
    gl_Position = u_projection * a_position;
    v_fragmentColor = a_color;
}
)";

// GL ES gives fragment shaders no default float precision, so without the precision line the
// varying would not compile there.
const char* const POSITION_COLOR_FRAGMENT = R"(
#ifdef GL_ES
precision lowp float;
#endif
varying vec4 v_fragmentColor;
void main() {
    gl_FragColor = v_fragmentColor;
}
)";

const char* const POSITION_TEXTURE_COLOR_FRAGMENT = R"(
#ifdef GL_ES
precision lowp float;
#endif
varying vec4 v_fragmentColor;
varying vec2 v_texCoord;
uniform sampler2D u_texture;
void main() {
    gl_FragColor = v_fragmentColor * texture2D(u_texture, v_texCoord);
}
)";

}  // namespace

const std::string& ProgramCache::getDefaultVertexSource() {
    static const std::string source = R"(
attribute vec4 a_position;
attribute vec4 a_color;
attribute vec2 a_texCoord;
uniform mat4 u_projection;
#ifdef GL_ES
varying lowp vec4 v_fragmentColor;
varying mediump vec2 v_texCoord;
#else
varying vec4 v_fragmentColor;
varying vec2 v_texCoord;
#endif
void main() {
    gl_Position = u_projection * a_position;
    v_fragmentColor = a_color;
    v_texCoord = a_texCoord;
}
)";
    return source;
}

ProgramCache& ProgramCache::getInstance() {
    auto& slot = instanceSlot();
    if (!slot) slot = std::make_unique<ProgramCache>();
    return *slot;
}

void ProgramCache::destroyInstance() {
    instanceSlot().reset();
}

ProgramCache::ProgramCache() {
    addProgram(Program::create(POSITION_TEXTURE_COLOR, getDefaultVertexSource(), POSITION_TEXTURE_COLOR_FRAGMENT),
               POSITION_TEXTURE_COLOR);
    addProgram(Program::create(POSITION_COLOR, POSITION_COLOR_VERTEX, POSITION_COLOR_FRAGMENT), POSITION_COLOR);
}

Program* ProgramCache::getProgram(const std::string& name) const {
    return _programs.find(name);
}

void ProgramCache::addProgram(Program* program, const std::string& name) {
    _programs.insert(name, program);
}

// Clears only the handles. Program objects and sources stay, so pointers to them remain usable,
// and the revision does not move as it does in reset.
void ProgramCache::dropBackendHandles() {
    for (const auto& entry : _programs) entry.second->setBackendHandle(nullptr);
}

}  // namespace engine
