/*
 * Checks quad and triangle commands without a renderer, by having them describe themselves into a
 * RenderRecord and comparing its text fields. Geometry, texture, blending and an optional program
 * state go in through init; describe and canBatchWith then work from what was stored there. The
 * fixture supplies two textures and clears the shared pool and program cache after each test.
 */
#include <gtest/gtest.h>

#include "engine/base/AutoreleasePool.h"
#include "engine/renderer/Program.h"
#include "engine/renderer/ProgramCache.h"
#include "engine/renderer/ProgramState.h"
#include "engine/renderer/QuadCommand.h"
#include "engine/renderer/RenderRecord.h"
#include "engine/renderer/Texture2D.h"
#include "engine/renderer/TrianglesCommand.h"

namespace {

using engine::BlendFunc;
using engine::QuadCommand;
using engine::V3F_C4B_T2F_Quad;

V3F_C4B_T2F_Quad unitQuad() {
    V3F_C4B_T2F_Quad quad;
    quad.bl.vertices = {0, 0, 0};
    quad.br.vertices = {1, 0, 0};
    quad.tl.vertices = {0, 1, 0};
    quad.tr.vertices = {1, 1, 0};
    quad.tl.texCoords = {0.25f, 0};
    quad.br.texCoords = {0.5f, 0.5f};
    quad.bl.texCoords = {0.25f, 0.5f};
    quad.tr.texCoords = {0.5f, 0};
    quad.tl.colors = quad.bl.colors = quad.tr.colors = quad.br.colors = {1, 2, 3, 4};
    return quad;
}

// The textures belong to the autorelease pool, so a test must not clear the pool while it still
// uses them; the destructor does that once the test is over.
class QuadCommandTest : public ::testing::Test {
protected:
    ~QuadCommandTest() override {
        engine::AutoreleasePool::getInstance().clear();
        engine::ProgramCache::destroyInstance();
    }

    engine::Texture2D* texture = engine::Texture2D::createWithRgba(1, 1, {0, 0, 0, 0});
    // Same size and pixels as the first texture, so only its identity can tell the two apart.
    engine::Texture2D* other = engine::Texture2D::createWithRgba(1, 1, {0, 0, 0, 0});
};

}  // namespace

TEST_F(QuadCommandTest, MapsItsQuadsIntoTheWorldAndDescribesThem) {
    V3F_C4B_T2F_Quad quads[] = {unitQuad(), unitQuad()};
    // Stretches the second quad to (3, 2), so that the described rectangle has to span both quads:
    // x from 5 to 35 and y from 7 to 27, which reads 5,7,30,20.
    quads[1].tr.vertices = {3, 2, 0};
    QuadCommand command;
    // Scaled by 10, then moved to (5, 7).
    command.init(2, texture, nullptr, BlendFunc::ADDITIVE, quads, 2, engine::AffineTransform(10, 0, 0, 10, 5, 7));
    // The corner (1, 1) scaled by 10 and moved by (5, 7) gives (15, 17).
    EXPECT_EQ(command.getQuads()[0].tr.vertices, engine::Vec3(15, 17, 0));
    EXPECT_FLOAT_EQ(command.getGlobalZOrder(), 2);

    engine::RenderRecord record;
    command.describe(record);
    EXPECT_EQ(record.get("quads"), "2");
    EXPECT_EQ(record.get("rect"), "5,7,30,20");
    EXPECT_EQ(record.get("color"), "1,2,3,4");
    // Left, top, width and height of the texture area, not two corners.
    EXPECT_EQ(record.get("uv"), "0.25,0,0.25,0.5");
    EXPECT_EQ(record.get("blend"), "SRC_ALPHA,ONE");
    EXPECT_EQ(record.get("program"), engine::ProgramCache::POSITION_TEXTURE_COLOR);
    EXPECT_EQ(record.get("texture"), std::to_string(texture->getObjectId()));
}

TEST_F(QuadCommandTest, UniformsAreCopiedWhenQueued) {
    auto* program = engine::Program::create("fx", "v", "f");
    auto* state = engine::ProgramState::create(program);
    state->setUniformVec2("u_letterPos", {1, -1});
    state->setUniformTexture("u_normals", other);
    V3F_C4B_T2F_Quad quad = unitQuad();
    QuadCommand first;
    first.init(0, texture, state, BlendFunc::ALPHA_NON_PREMULTIPLIED, &quad, 1);
    // Changed after the first command was set up, so only the second may see it. The first must
    // still describe 1,-1.
    state->setUniformVec2("u_letterPos", {2, -2});
    QuadCommand second;
    second.init(0, texture, state, BlendFunc::ALPHA_NON_PREMULTIPLIED, &quad, 1);

    engine::RenderRecord record;
    first.describe(record);
    EXPECT_EQ(record.get("program"), "fx");
    EXPECT_EQ(record.get("uniform.u_letterPos"), "1,-1");
    EXPECT_EQ(record.get("uniform.u_normals"), "texture " + std::to_string(other->getObjectId()) + " unit 1");
    // Both commands have the same texture, program, blending and quad; the differing u_letterPos
    // alone keeps them apart.
    EXPECT_FALSE(first.canBatchWith(second));
}

TEST_F(QuadCommandTest, BatchesOnlyWithTheSameTextureProgramBlendAndUniforms) {
    V3F_C4B_T2F_Quad quad = unitQuad();
    auto* program = engine::Program::create("fx", "v", "f");
    auto* state = engine::ProgramState::create(program);
    struct Case {
        const char* what;
        engine::Texture2D* texture;
        engine::ProgramState* state;
        BlendFunc blend;
        bool batches;
    };
    // Each row after the first differs from the base command in one respect. The state of the
    // third row has no uniforms set, so its program is what differs.
    const Case cases[] = {
        {"same", texture, nullptr, BlendFunc::ALPHA_NON_PREMULTIPLIED, true},
        {"other texture", other, nullptr, BlendFunc::ALPHA_NON_PREMULTIPLIED, false},
        {"other program", texture, state, BlendFunc::ALPHA_NON_PREMULTIPLIED, false},
        {"other blend", texture, nullptr, BlendFunc::ALPHA_PREMULTIPLIED, false},
    };
    QuadCommand base;
    base.init(0, texture, nullptr, BlendFunc::ALPHA_NON_PREMULTIPLIED, &quad, 1);
    for (const auto& c : cases) {
        QuadCommand candidate;
        // Queued at z 5 against the base's 0: the "same" row must still batch, so z plays no part
        // in the answer.
        candidate.init(5, c.texture, c.state, c.blend, &quad, 1);
        EXPECT_EQ(base.canBatchWith(candidate), c.batches) << c.what;
    }
}

TEST_F(QuadCommandTest, TrianglesPickTheColouredOrTexturedProgram) {
    engine::V3F_C4B_T2F vertex;
    vertex.vertices = {2, 3, 0};
    vertex.colors = {9, 9, 9, 9};
    struct Case {
        engine::Texture2D* texture;
        const char* program;
    };
    // With no state given, the texture decides the program: null takes the coloured one, a texture
    // the textured one.
    for (const Case& c : {Case{nullptr, engine::ProgramCache::POSITION_COLOR},
                          Case{texture, engine::ProgramCache::POSITION_TEXTURE_COLOR}}) {
        engine::TrianglesCommand command;
        // Three indices make one triangle. It has no area, as all its corners coincide, but it is
        // counted all the same.
        command.init(1, c.texture, nullptr, BlendFunc::ALPHA_NON_PREMULTIPLIED, {vertex, vertex, vertex}, {0, 1, 2});
        engine::RenderRecord record;
        command.describe(record);
        EXPECT_EQ(record.get("program"), c.program);
        EXPECT_EQ(record.get("vertices"), "3");
        EXPECT_EQ(record.get("triangles"), "1");
        EXPECT_EQ(record.get("color"), "9,9,9,9");
    }
}
