/*
 * Moves chosen fragment uniforms into vertex data by editing the shader text with regular
 * expressions. Each accepted name has its fragment declaration rewritten at once, while the
 * matching vertex declarations and assignments are collected and inserted together at the end.
 * Without a recognisable vertex main or an accepted name, both sources stay as given and there are
 * no inputs.
 */
#include "gles2/PerDrawUniforms.h"

#include <regex>

namespace gles2 {

namespace {

const std::regex IDENTIFIER("[A-Za-z_][A-Za-z0-9_]*");
// Matches through the opening brace, so the end of the match is where the body begins.
const std::regex VERTEX_MAIN(R"(void\s+main\s*\(\s*(void\s*)?\)\s*\{)");

int componentsOf(const std::string& type) {
    // The caller's pattern admits only float and vec2 to vec4, so index 3 is the digit: vec3 gives
    // 3.
    return type == "float" ? 1 : type[3] - '0';
}

bool usesWord(const std::string& source, const std::string& word) {
    return std::regex_search(source, std::regex("\\b" + word + "\\b"));
}

}  // namespace

PerDrawUniforms PerDrawUniforms::carry(const std::string& vertexSource, const std::string& fragmentSource,
                                       const std::vector<std::string>& names) {
    PerDrawUniforms result;
    result._vertexSource = vertexSource;
    result._fragmentSource = fragmentSource;
    std::smatch vertexMain;
    if (!std::regex_search(vertexSource, vertexMain, VERTEX_MAIN)) return result;
    std::string declarations;
    std::string assignments;
    for (const std::string& name : names) {
        if (result._inputs.size() == MOST_INPUTS) break;
        // The identifier check must come first, because the name goes unescaped into the patterns
        // built from it.
        if (!std::regex_match(name, IDENTIFIER) || usesWord(vertexSource, name)) continue;
        // For "uniform lowp vec4 tint;" group 1 is " lowp vec4 tint;" and group 2 is "vec4". Group
        // 1 can thus follow "varying" unchanged, while the attribute takes the bare type.
        const std::regex uniform("\\buniform(\\s+(?:(?:lowp|mediump|highp)\\s+)?(float|vec[234])\\s+" + name +
                                 "\\s*;)");
        std::smatch declared;
        if (!std::regex_search(result._fragmentSource, declared, uniform)) continue;
        const std::string declaration = declared[1].str();
        const std::string type = declared[2].str();
        // Declared twice, or once more in some other form: left alone rather than half rewritten.
        const std::string after = declared.suffix().str();
        if (usesWord(declared.prefix().str(), name) || std::regex_search(after, uniform)) continue;
        // The next name searches this rewritten text, so a repeated name no longer finds a uniform
        // and is skipped.
        result._fragmentSource = declared.prefix().str() + "varying" + declaration + after;

        Input input;
        input.name = name;
        input.attribute = "a_perDraw" + std::to_string(result._inputs.size());
        input.components = componentsOf(type);
        input.slot = FIRST_SLOT + static_cast<unsigned>(result._inputs.size());
        // The running total before this input is added: a float followed by a vec4 gets offsets 0
        // and 1, slots 3 and 4, and 5 floats per vertex.
        input.offset = result._floatsPerVertex;
        declarations += "attribute " + type + " " + input.attribute + ";\nvarying" + declaration + "\n";
        assignments += "\n    " + name + " = " + input.attribute + ";";
        result._floatsPerVertex += static_cast<std::size_t>(input.components);
        result._inputs.push_back(input);
    }
    if (result._inputs.empty()) return result;
    const auto mainStart = static_cast<std::size_t>(vertexMain.position(0));
    const std::size_t bodyStart = mainStart + static_cast<std::size_t>(vertexMain.length(0));
    // Declarations need global scope, so they go just before main; the assignments become the
    // first statements of its body.
    result._vertexSource = vertexSource.substr(0, mainStart) + declarations +
                           vertexSource.substr(mainStart, bodyStart - mainStart) + assignments +
                           vertexSource.substr(bodyStart);
    return result;
}

}  // namespace gles2
