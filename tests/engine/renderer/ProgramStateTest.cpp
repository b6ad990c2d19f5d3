/*
 * Checks how program states, programs and their cache keep values and references. Objects from
 * create belong to the autorelease pool, so a test that needs one for longer retains it, clears
 * the pool and can then compare exact reference counts. The pool and the program cache are
 * singletons shared by the tests, and each test clears the pool before it finishes.
 */
#include <gtest/gtest.h>

#include "engine/base/AutoreleasePool.h"
#include "engine/renderer/Program.h"
#include "engine/renderer/ProgramCache.h"
#include "engine/renderer/ProgramState.h"
#include "engine/renderer/Texture2D.h"

namespace {

using engine::ProgramCache;
using engine::ProgramState;
using engine::TextureUniform;

// Gives the caller a reference of its own beside the pool's, so the texture survives a clear of
// the pool and the caller has to release it.
engine::Texture2D* onePixel() {
    auto* texture = engine::Texture2D::createWithRgba(1, 1, {1, 2, 3, 4});
    texture->retain();
    return texture;
}

// Reads a uniform as T and reports a failure when it is missing or holds another type. It then
// returns T{}, so the test goes on to its other checks where std::get would throw.
template <typename T>
T valueOf(const ProgramState& state, const std::string& name) {
    const engine::UniformValue* value = state.getUniform(name);
    EXPECT_NE(value, nullptr) << name;
    // The null test comes first because the second half dereferences the pointer.
    if (value == nullptr || !std::holds_alternative<T>(*value)) {
        ADD_FAILURE() << name << " holds another type";
        return T{};
    }
    return std::get<T>(*value);
}

}  // namespace

TEST(ProgramState, KeepsTheLastValueOfEveryUniformType) {
    auto* state = ProgramState::create(ProgramCache::getInstance().getProgram(ProgramCache::POSITION_TEXTURE_COLOR));
    ASSERT_NE(state, nullptr);
    state->setUniformFloat("u_timeAngle", 1.0f);
    state->setUniformFloat("u_timeAngle", 12.5f);
    state->setUniformInt("u_spriteRotated", 1);
    state->setUniformVec2("u_letterPos", {0.5f, -0.25f});
    state->setUniformVec3("u_lightColor", {1, 0.5f, 0});
    state->setUniformVec4("u_labelColor", {1, 1, 1, 0.5f});

    EXPECT_FLOAT_EQ(valueOf<float>(*state, "u_timeAngle"), 12.5f);
    EXPECT_EQ(valueOf<int>(*state, "u_spriteRotated"), 1);
    EXPECT_EQ(valueOf<engine::Vec2>(*state, "u_letterPos"), engine::Vec2(0.5f, -0.25f));
    EXPECT_EQ(valueOf<engine::Vec3>(*state, "u_lightColor"), engine::Vec3(1, 0.5f, 0));
    EXPECT_EQ(valueOf<engine::Vec4>(*state, "u_labelColor"), engine::Vec4(1, 1, 1, 0.5f));
    EXPECT_EQ(state->getUniform("u_unset"), nullptr);
    // Six values were set under five names, as u_timeAngle was set twice and keeps only 12.5.
    // Asking for u_unset added no entry.
    EXPECT_EQ(state->getUniforms().size(), 5u);
    engine::AutoreleasePool::getInstance().clear();
}

TEST(ProgramState, TextureUniformsHoldTheirTextureAndTakeFreeUnits) {
    auto* normals = onePixel();
    auto* mask = onePixel();
    // Drops the pool's references, which leaves one on each texture, the test's own. The counts
    // below start from there.
    engine::AutoreleasePool::getInstance().clear();
    {
        auto* state = ProgramState::create(ProgramCache::getInstance().getProgram(ProgramCache::POSITION_COLOR));
        state->retain();
        state->setUniformTexture("u_normals", normals);
        state->setUniformTexture("u_mask", mask);
        // Units are given out from 1 in the order in which the names are first set.
        EXPECT_EQ(valueOf<TextureUniform>(*state, "u_normals"), (TextureUniform{normals, 1}));
        EXPECT_EQ(valueOf<TextureUniform>(*state, "u_mask"), (TextureUniform{mask, 2}));
        EXPECT_EQ(normals->getReferenceCount(), 2u);

        // Re-binding keeps the unit; replacing by another type lets the texture go.
        state->setUniformTexture("u_normals", mask);
        EXPECT_EQ(valueOf<TextureUniform>(*state, "u_normals"), (TextureUniform{mask, 1}));
        EXPECT_EQ(normals->getReferenceCount(), 1u);
        // Three references: the test's own, one for u_normals and one for u_mask. The state holds
        // a texture once per uniform, even when two uniforms share it.
        EXPECT_EQ(mask->getReferenceCount(), 3u);
        state->setUniformFloat("u_mask", 0);
        EXPECT_EQ(mask->getReferenceCount(), 2u);
        // Gives back only the test's reference; the pool still holds the state until the clear
        // below.
        state->release();
    }
    // The state dies here and lets go of the mask bound to u_normals, which takes its count from 2
    // to 1.
    engine::AutoreleasePool::getInstance().clear();
    EXPECT_EQ(mask->getReferenceCount(), 1u);
    normals->release();
    mask->release();
}

TEST(ProgramState, NeedsAProgramAndHoldsIt) {
    EXPECT_EQ(ProgramState::create(nullptr), nullptr);
    auto* program = engine::Program::create("custom", "void main() {}", "void main() {}");
    program->retain();
    auto* state = ProgramState::create(program);
    EXPECT_EQ(state->getProgram(), program);
    EXPECT_EQ(program->getReferenceCount(), 3u);  // ours, the pool's and the state's
    // One clear removes two references: the pool's own, and the state's, because the state is
    // destroyed with it. The count falls from 3 to 1.
    engine::AutoreleasePool::getInstance().clear();
    EXPECT_EQ(program->getReferenceCount(), 1u);
    program->release();
}

TEST(ProgramCache, OffersTheBuiltInProgramsAndKeepsAddedOnesByName) {
    auto& cache = ProgramCache::getInstance();
    for (const char* name : {ProgramCache::POSITION_TEXTURE_COLOR, ProgramCache::POSITION_COLOR}) {
        engine::Program* program = cache.getProgram(name);
        ASSERT_NE(program, nullptr) << name;
        EXPECT_EQ(program->getName(), name);
        EXPECT_NE(program->getFragmentSource().find("gl_FragColor"), std::string::npos) << name;
    }
    // An unknown name gives null; nothing is created for it.
    EXPECT_EQ(cache.getProgram("shaders/grey.frag"), nullptr);

    auto* first = engine::Program::create("shaders/grey.frag", ProgramCache::getDefaultVertexSource(), "a");
    auto* second = engine::Program::create("shaders/grey.frag", ProgramCache::getDefaultVertexSource(), "b");
    cache.addProgram(first, "shaders/grey.frag");
    // The same name again replaces the first program. Once the pool is cleared, the cache's
    // reference is the only one left on the second.
    cache.addProgram(second, "shaders/grey.frag");
    engine::AutoreleasePool::getInstance().clear();
    EXPECT_EQ(cache.getProgram("shaders/grey.frag"), second);
    EXPECT_EQ(second->getReferenceCount(), 1u);
}

TEST(Program, ResetTakesNewSourcesAndForgetsTheBackendHandle) {
    auto* program = engine::Program::create("light", "v", "f");
    // A pointer to any type serves as the handle, since the test only looks at whether it is null.
    program->setBackendHandle(std::make_shared<int>(7));
    unsigned revision = program->getRevision();

    // An empty source is refused before anything changes, so the handle is still there. Only a
    // successful reset drops it and changes the revision.
    EXPECT_FALSE(program->reset("v", ""));
    EXPECT_NE(program->getBackendHandle(), nullptr);
    EXPECT_TRUE(program->reset("v2", "f2"));
    EXPECT_EQ(program->getBackendHandle(), nullptr);
    EXPECT_EQ(program->getFragmentSource(), "f2");
    EXPECT_NE(program->getRevision(), revision);
    EXPECT_EQ(engine::Program::create("empty", "", "f"), nullptr);
    engine::AutoreleasePool::getInstance().clear();
}
