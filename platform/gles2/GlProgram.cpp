/*
 * Compiles and links shader pairs, trying first a rewritten pair that reads the per-draw uniforms
 * from vertex attributes and falling back to the sources as given. Failures travel up as a zero id
 * with a message, and a successful id is owned by the GlProgram until it is destroyed or
 * abandoned. The calls need a current GL context.
 */
#include "gles2/GlProgram.h"

#include <GLES2/gl2.h>

#include <vector>

namespace gles2 {

namespace {

std::string infoLog(GLuint object, bool isProgram) {
    GLint length = 0;
    if (isProgram) {
        glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
    } else {
        glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    }
    // The reported length includes the terminating null. One zeroed character is the minimum, so
    // an absent log reads as an empty string.
    std::vector<char> text(static_cast<size_t>(length > 0 ? length : 1), '\0');
    if (isProgram) {
        glGetProgramInfoLog(object, static_cast<GLsizei>(text.size()), nullptr, text.data());
    } else {
        glGetShaderInfoLog(object, static_cast<GLsizei>(text.size()), nullptr, text.data());
    }
    return text.data();
}

GLuint compile(GLenum type, const std::string& source, std::string& error) {
    GLuint shader = glCreateShader(type);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint compiled = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (compiled == GL_TRUE) return shader;
    error = std::string(type == GL_VERTEX_SHADER ? "vertex" : "fragment") + " shader: " + infoLog(shader, false);
    glDeleteShader(shader);
    return 0;
}

}  // namespace

std::unique_ptr<GlProgram> GlProgram::build(const std::string& vertexSource, const std::string& fragmentSource,
                                            std::string& error, const std::vector<std::string>& perDrawUniforms) {
    PerDrawUniforms perDraw = PerDrawUniforms::carry(vertexSource, fragmentSource, perDrawUniforms);
    if (!perDraw.getInputs().empty()) {
        // The rewrite's message stays local: a failed rewrite is not a failed build, and the
        // caller's error is written only if the plain sources fail too.
        std::string rewriteError;
        GLuint program =
            link(perDraw.getVertexSource(), perDraw.getFragmentSource(), perDraw.getInputs(), rewriteError);
        if (program) return std::unique_ptr<GlProgram>(new GlProgram(program, std::move(perDraw)));
    }
    GLuint program = link(vertexSource, fragmentSource, {}, error);
    if (!program) return nullptr;
    // The empty PerDrawUniforms makes getPerDrawInputs empty, which tells the renderer to send
    // every value as an ordinary uniform.
    return std::unique_ptr<GlProgram>(new GlProgram(program, PerDrawUniforms()));
}

unsigned GlProgram::link(const std::string& vertexSource, const std::string& fragmentSource,
                         const std::vector<PerDrawUniforms::Input>& inputs, std::string& error) {
    GLuint vertex = compile(GL_VERTEX_SHADER, vertexSource, error);
    if (!vertex) return 0;
    GLuint fragment = compile(GL_FRAGMENT_SHADER, fragmentSource, error);
    if (!fragment) {
        // The vertex shader has already compiled and would leak if the fragment shader's failure
        // returned without this.
        glDeleteShader(vertex);
        return 0;
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    // Attribute bindings take effect at link time, so they must all be made before glLinkProgram.
    // The input slots come from the rewrite and must match those the renderer enables.
    glBindAttribLocation(program, POSITION_SLOT, "a_position");
    glBindAttribLocation(program, COLOR_SLOT, "a_color");
    glBindAttribLocation(program, TEX_COORD_SLOT, "a_texCoord");
    for (const PerDrawUniforms::Input& input : inputs) {
        glBindAttribLocation(program, input.slot, input.attribute.c_str());
    }
    glLinkProgram(program);
    // The program keeps the compiled code; the shader objects are no longer needed.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint linked = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (linked != GL_TRUE) {
        error = "link: " + infoLog(program, true);
        glDeleteProgram(program);
        return 0;
    }
    return program;
}

GlProgram::~GlProgram() {
    // After abandon the id is 0, which glDeleteProgram ignores.
    glDeleteProgram(_id);
}

int GlProgram::uniformLocation(const std::string& name) {
    auto found = _locations.find(name);
    if (found != _locations.end()) return found->second;
    int location = glGetUniformLocation(_id, name.c_str());
    // A missing uniform is cached as -1 too, so it costs one GL query rather than one per draw.
    // Locations stay valid because the program is not linked again.
    _locations.emplace(name, location);
    return location;
}

}  // namespace gles2
