/*
 * Keeps a retained program and a map of uniform values by name, in which a sampler uniform owns a
 * reference to its texture. Setters end in assign, which stores the new value and gives up the
 * texture held before, so setUniformTexture has to take the new reference first. The destructor
 * returns the references that are left.
 */
#include "engine/renderer/ProgramState.h"

#include "engine/renderer/Program.h"
#include "engine/renderer/Texture2D.h"

namespace engine {

ProgramState::ProgramState(Program* program) : _program(program) {
    _program->retain();
}

ProgramState::~ProgramState() {
    for (auto& entry : _uniforms) {
        if (auto* sampler = std::get_if<TextureUniform>(&entry.second); sampler && sampler->texture) {
            sampler->texture->release();
        }
    }
    _program->release();
}

ProgramState* ProgramState::create(Program* program) {
    if (program == nullptr) return nullptr;
    auto* state = new ProgramState(program);
    state->autorelease();
    return state;
}

void ProgramState::assign(const std::string& name, UniformValue value) {
    auto found = _uniforms.find(name);
    if (found == _uniforms.end()) {
        _uniforms.emplace(name, std::move(value));
        return;
    }
    auto* old = std::get_if<TextureUniform>(&found->second);
    Texture2D* released = old ? old->texture : nullptr;
    found->second = std::move(value);
    // Setting the same texture again is harmless, because its new reference was taken before this
    // old one goes.
    if (released) released->release();
}

void ProgramState::setUniformTexture(const std::string& name, Texture2D* texture, int unit) {
    if (unit <= 0) {
        const UniformValue* old = getUniform(name);
        auto* sampler = old ? std::get_if<TextureUniform>(old) : nullptr;
        unit = sampler ? sampler->unit : nextFreeUnit();
    }
    if (texture) texture->retain();
    assign(name, TextureUniform{texture, unit});
}

// Scans again from the start after each hit, since the map is ordered by name and not by unit.
// With units 1 and 3 taken it tries 1, then 2, and returns 2.
int ProgramState::nextFreeUnit() const {
    int unit = 1;
    bool taken = true;
    while (taken) {
        taken = false;
        for (const auto& entry : _uniforms) {
            auto* sampler = std::get_if<TextureUniform>(&entry.second);
            if (sampler && sampler->unit == unit) {
                taken = true;
                ++unit;
                break;
            }
        }
    }
    return unit;
}

const UniformValue* ProgramState::getUniform(const std::string& name) const {
    auto found = _uniforms.find(name);
    return found != _uniforms.end() ? &found->second : nullptr;
}

}  // namespace engine
