#pragma once

#include <map>
#include <string>
#include <variant>

#include "engine/base/Ref.h"
#include "engine/math/Vec2.h"
#include "engine/math/Vec3.h"
#include "engine/math/Vec4.h"

namespace engine {

class Program;
class Texture2D;

// A sampler uniform: the texture bound to a texture unit (unit 0 is the quad's own texture).
struct TextureUniform {
    Texture2D* texture = nullptr;
    int unit = 0;

    bool operator==(const TextureUniform& other) const { return texture == other.texture && unit == other.unit; }
};

using UniformValue = std::variant<float, int, Vec2, Vec3, Vec4, TextureUniform>;
using UniformValues = std::map<std::string, UniformValue>;

// A program together with the uniform values to draw with. Draw commands copy the values when queued,
// so a state may change between two draws of the same frame.
class ProgramState : public Ref {
public:
    // Null when there is no program.
    static ProgramState* create(Program* program);
    ~ProgramState() override;

    Program* getProgram() const { return _program; }

    void setUniformFloat(const std::string& name, float value) { assign(name, value); }
    void setUniformInt(const std::string& name, int value) { assign(name, value); }
    void setUniformVec2(const std::string& name, const Vec2& value) { assign(name, value); }
    void setUniformVec3(const std::string& name, const Vec3& value) { assign(name, value); }
    void setUniformVec4(const std::string& name, const Vec4& value) { assign(name, value); }
    // Retains the texture while the uniform holds it; a unit of 0 or less takes the uniform's earlier unit
    // or the next unit not used by another sampler uniform, starting at 1.
    void setUniformTexture(const std::string& name, Texture2D* texture, int unit = 0);

    // Null when the uniform was never set.
    const UniformValue* getUniform(const std::string& name) const;
    const UniformValues& getUniforms() const { return _uniforms; }

private:
    explicit ProgramState(Program* program);
    // Stores the value, releasing a texture the uniform held before.
    void assign(const std::string& name, UniformValue value);
    int nextFreeUnit() const;

    Program* _program;
    UniformValues _uniforms;
};

}  // namespace engine
