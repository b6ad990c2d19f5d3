/*
 * Gathers what one draw binds and turns it into text for a render record. The assign method fills
 * the state from a texture, a blend and either a ProgramState or a named built-in program. The
 * describe method prints those same fields, with std::visit picking the UniformText overload for
 * the type each uniform holds.
 */
#include "engine/renderer/DrawState.h"

#include <cstdio>

#include "engine/renderer/Program.h"
#include "engine/renderer/ProgramCache.h"
#include "engine/renderer/RenderRecord.h"
#include "engine/renderer/Texture2D.h"

namespace engine {

namespace {

// Joins the values with commas. The %g format keeps six significant digits and drops trailing
// zeros, so {0.5f, 1.0f} gives "0.5,1", and values differing only beyond the sixth digit print
// alike.
std::string numbers(std::initializer_list<float> values) {
    std::string text;
    char buffer[32];
    for (float value : values) {
        std::snprintf(buffer, sizeof buffer, "%g", static_cast<double>(value));
        if (!text.empty()) text += ',';
        text += buffer;
    }
    return text;
}

struct UniformText {
    std::string operator()(float value) const { return numbers({value}); }
    std::string operator()(int value) const { return std::to_string(value); }
    std::string operator()(const Vec2& value) const { return numbers({value.x, value.y}); }
    std::string operator()(const Vec3& value) const { return numbers({value.x, value.y, value.z}); }
    std::string operator()(const Vec4& value) const { return numbers({value.x, value.y, value.z, value.w}); }
    std::string operator()(const TextureUniform& value) const {
        std::string id = value.texture ? std::to_string(value.texture->getObjectId()) : "none";
        return "texture " + id + " unit " + std::to_string(value.unit);
    }
};

const char* factorName(BlendFactor factor) {
    switch (factor) {
        case BlendFactor::ZERO:
            return "ZERO";
        case BlendFactor::ONE:
            return "ONE";
        case BlendFactor::SRC_COLOR:
            return "SRC_COLOR";
        case BlendFactor::ONE_MINUS_SRC_COLOR:
            return "ONE_MINUS_SRC_COLOR";
        case BlendFactor::SRC_ALPHA:
            return "SRC_ALPHA";
        case BlendFactor::ONE_MINUS_SRC_ALPHA:
            return "ONE_MINUS_SRC_ALPHA";
        case BlendFactor::DST_COLOR:
            return "DST_COLOR";
        case BlendFactor::ONE_MINUS_DST_COLOR:
            return "ONE_MINUS_DST_COLOR";
        case BlendFactor::DST_ALPHA:
            return "DST_ALPHA";
        case BlendFactor::ONE_MINUS_DST_ALPHA:
            return "ONE_MINUS_DST_ALPHA";
    }
    // Reached only by a value outside the enumerators. Leaving out a default case lets compilers
    // warn when a new factor has no name here.
    return "?";
}

}  // namespace

void DrawState::assign(Texture2D* drawTexture, ProgramState* programState, const BlendFunc& blend,
                       const char* builtInProgram) {
    texture = drawTexture;
    blendFunc = blend;
    // A program state wins over builtInProgram, which is then ignored. Its uniforms are copied, so
    // later changes to the state do not alter this draw.
    if (programState) {
        program = programState->getProgram();
        uniforms = programState->getUniforms();
    } else {
        program = ProgramCache::getInstance().getProgram(builtInProgram);
        // A DrawState may be assigned again; without this, uniforms from an earlier program state
        // would linger and make operator== tell equal draws apart.
        uniforms.clear();
    }
}

void DrawState::describe(RenderRecord& record) const {
    record.set("texture", texture ? std::to_string(texture->getObjectId()) : std::string("none"));
    record.set("program", program ? program->getName() : std::string("none"));
    record.set("blend", std::string(factorName(blendFunc.src)) + "," + factorName(blendFunc.dst));
    for (const auto& [name, value] : uniforms) record.set("uniform." + name, std::visit(UniformText{}, value));
}

}  // namespace engine
