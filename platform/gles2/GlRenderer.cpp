/*
 * Turns render commands into GL calls in two stages: drawCommand converts geometry and clips and
 * queues draws in the batch queue, then flush uploads and draws each batch. A frame runs
 * beginFrame, the commands, then endFrame; a custom command forces an early flush. The view set by
 * setView supplies both the projection and the world-to-pixel mapping used for clips, so the two
 * agree. Per-draw uniform values are moved into a vertex stream of their own, letting draws that
 * differ only in those values share a batch.
 */
#include "gles2/GlRenderer.h"

#include <GLES2/gl2.h>

#include <cstddef>
#include <variant>

#include "engine/director/Director.h"
#include "engine/renderer/ClipPushCommand.h"
#include "engine/renderer/CustomCommand.h"
#include "engine/renderer/Program.h"
#include "engine/renderer/ProgramCache.h"
#include "engine/renderer/QuadCommand.h"
#include "engine/renderer/SolidRectCommand.h"
#include "engine/renderer/Texture2D.h"
#include "engine/renderer/TrianglesCommand.h"
#include "engine/view/GLView.h"
#include "gles2/GlProgram.h"
#include "gles2/GlTexture.h"

namespace gles2 {

namespace {

GLenum glFactor(engine::BlendFactor factor) {
    switch (factor) {
        case engine::BlendFactor::ZERO:
            return GL_ZERO;
        case engine::BlendFactor::ONE:
            return GL_ONE;
        case engine::BlendFactor::SRC_COLOR:
            return GL_SRC_COLOR;
        case engine::BlendFactor::ONE_MINUS_SRC_COLOR:
            return GL_ONE_MINUS_SRC_COLOR;
        case engine::BlendFactor::SRC_ALPHA:
            return GL_SRC_ALPHA;
        case engine::BlendFactor::ONE_MINUS_SRC_ALPHA:
            return GL_ONE_MINUS_SRC_ALPHA;
        case engine::BlendFactor::DST_COLOR:
            return GL_DST_COLOR;
        case engine::BlendFactor::ONE_MINUS_DST_COLOR:
            return GL_ONE_MINUS_DST_COLOR;
        case engine::BlendFactor::DST_ALPHA:
            return GL_DST_ALPHA;
        case engine::BlendFactor::ONE_MINUS_DST_ALPHA:
            return GL_ONE_MINUS_DST_ALPHA;
    }
    // Reached only by a value outside the enumerators; the switch itself returns for each case.
    return GL_ONE;
}

// Takes the per-draw uniforms out of `uniforms`, as the floats every vertex of the draw carries: zeros for one
// that is not set, as GL leaves a uniform, or set to a value of another kind, which GL would refuse.
std::vector<float> takePerDrawValues(const GlProgram& program, engine::UniformValues& uniforms) {
    std::vector<float> values(program.getPerDrawFloats(), 0.0f);
    for (const PerDrawUniforms::Input& input : program.getPerDrawInputs()) {
        auto found = uniforms.find(input.name);
        if (found == uniforms.end()) continue;
        // The offset counts floats within one vertex's values: a two-component input at offset 1
        // fills values[1] and values[2].
        float* out = values.data() + input.offset;
        const engine::UniformValue& value = found->second;
        if (const auto* number = std::get_if<float>(&value); number && input.components == 1) {
            out[0] = *number;
        } else if (const auto* v2 = std::get_if<engine::Vec2>(&value); v2 && input.components == 2) {
            out[0] = v2->x;
            out[1] = v2->y;
        } else if (const auto* v3 = std::get_if<engine::Vec3>(&value); v3 && input.components == 3) {
            out[0] = v3->x;
            out[1] = v3->y;
            out[2] = v3->z;
        } else if (const auto* v4 = std::get_if<engine::Vec4>(&value); v4 && input.components == 4) {
            out[0] = v4->x;
            out[1] = v4->y;
            out[2] = v4->z;
            out[3] = v4->w;
        }
        // Erased even when the kind did not match, because whatever stays in the map takes part in
        // the state comparison and would keep draws in separate batches.
        uniforms.erase(found);
    }
    return values;
}

}  // namespace

GlRenderer::GlRenderer() {
    createBuffers();
}

GlRenderer::~GlRenderer() {
    // Deleting the buffers needs the context they were made in to be current.
    glDeleteBuffers(1, &_vertexBuffer);
    glDeleteBuffers(1, &_indexBuffer);
    glDeleteBuffers(1, &_perDrawBuffer);
}

void GlRenderer::createBuffers() {
    glGenBuffers(1, &_vertexBuffer);
    glGenBuffers(1, &_indexBuffer);
    glGenBuffers(1, &_perDrawBuffer);
}

void GlRenderer::setView(int framebufferWidth, int framebufferHeight, const engine::Rect& viewport,
                         const engine::Size& worldSize) {
    // Sizes of zero or less become 1 because they are divisors below and in the pixel conversions.
    _framebufferWidth = framebufferWidth > 0 ? framebufferWidth : 1;
    _framebufferHeight = framebufferHeight > 0 ? framebufferHeight : 1;
    _viewport = viewport;
    _worldSize = {worldSize.width > 0 ? worldSize.width : 1, worldSize.height > 0 ? worldSize.height : 1};
    // World point -> framebuffer pixel -> clip space, as one column-major matrix.
    float scaleX = _viewport.size.width / _worldSize.width;
    float scaleY = _viewport.size.height / _worldSize.height;
    for (float& value : _projection) value = 0;
    // With a 1280-pixel framebuffer, a viewport 1080 wide at x = 100 and a world 960 wide, scaleX
    // is 1.125. The x factor is 2.25 / 1280 and the offset is 200 / 1280 - 1 = -0.84375, so world
    // x 0 lands at -0.84375 and x 960 at 0.84375, leaving equal borders.
    _projection[0] = 2 * scaleX / _framebufferWidth;
    _projection[5] = 2 * scaleY / _framebufferHeight;
    _projection[10] = -1;
    _projection[12] = 2 * _viewport.origin.x / _framebufferWidth - 1;
    _projection[13] = 2 * _viewport.origin.y / _framebufferHeight - 1;
    _projection[15] = 1;
}

void GlRenderer::beginFrame(const engine::Color4F& clearColor) {
    // Reading the view each frame picks up resizes and policy changes. Without a view, the values
    // of the last setView stay in force.
    if (engine::GLView* view = engine::Director::getInstance()->getOpenGLView()) {
        const engine::Size& frame = view->getFrameSize();
        setView(static_cast<int>(frame.width), static_cast<int>(frame.height), view->getViewportRect(),
                view->getDesignResolutionSize());
    }
    _drawCalls = 0;
    _scissors.clear();
    _batches.clear();
    // The GL viewport is the whole framebuffer, since the projection already contains the design
    // viewport's offset and scale.
    glViewport(0, 0, _framebufferWidth, _framebufferHeight);
    // The scissor test also limits glClear, so a clip left from the previous frame has to be off
    // before the clear.
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glClearColor(clearColor.r, clearColor.g, clearColor.b, clearColor.a);
    glClear(GL_COLOR_BUFFER_BIT);
}

void GlRenderer::endFrame() {
    // The remaining batches must be drawn before the count is copied, as each one drawn raises it.
    flush();
    _lastDrawCalls = _drawCalls;
}

void GlRenderer::contextRecreated() {
    // The old GL names died with their context, so they are forgotten rather than deleted;
    // deleting them now could hit objects of the new context. The buffer names are simply
    // overwritten by createBuffers.
    _resources.forgetContext();
    _batches.clear();
    createBuffers();
    engine::Renderer::contextRecreated();
}

void GlRenderer::drawCommand(engine::RenderCommand& command) {
    using Type = engine::RenderCommand::Type;
    switch (command.getType()) {
        case Type::QUAD: {
            auto& quads = static_cast<engine::QuadCommand&>(command);
            addQuads(quads.getDrawState(), quads.getQuads());
            break;
        }
        case Type::TRIANGLES: {
            auto& triangles = static_cast<engine::TrianglesCommand&>(command);
            addVertices(triangles.getDrawState(), triangles.getVertices().data(), triangles.getVertices().size(),
                        triangles.getIndices().data(), triangles.getIndices().size());
            break;
        }
        case Type::SOLID_RECT: {
            auto& rect = static_cast<engine::SolidRectCommand&>(command);
            engine::DrawState state;
            // Rectangles take the colour-only program and set no texture, and since their state is
            // the same each time, neighbouring rectangles can share a batch.
            state.program = engine::ProgramCache::getInstance().getProgram(engine::ProgramCache::POSITION_COLOR);
            state.blendFunc = engine::BlendFunc::ALPHA_NON_PREMULTIPLIED;
            engine::V3F_C4B_T2F corners[4];
            for (int i = 0; i < 4; ++i) {
                corners[i].vertices = {rect.getCorners()[i].x, rect.getCorners()[i].y, 0};
                corners[i].colors = rect.getColor();
            }
            // Two triangles fan out from corner 0, which covers the rectangle as long as the
            // corners run around its edge. This differs from the zigzag order used for quads.
            const uint16_t indices[6] = {0, 1, 2, 0, 2, 3};
            addVertices(state, corners, 4, indices, 6);
            break;
        }
        // Clips only change what the draws after them are cut to: batches keep their own clip.
        case Type::CLIP_PUSH:
            _scissors.push(toPixels(static_cast<engine::ClipPushCommand&>(command).getRect()));
            break;
        case Type::CLIP_POP:
            _scissors.pop();
            break;
        case Type::CUSTOM:
            // Queued draws came earlier in the frame and must reach the screen before the custom
            // drawing, or they would cover it.
            flush();
            // The flush leaves the clip of its last batch in GL, which need not be the clip in
            // force now.
            applyScissor(currentScissor());
            static_cast<engine::CustomCommand&>(command).execute();
            // Hand-made drawing may leave any state behind; put back what the batches rely on.
            glViewport(0, 0, _framebufferWidth, _framebufferHeight);
            break;
    }
}

void GlRenderer::addQuads(const engine::DrawState& state, const std::vector<engine::V3F_C4B_T2F_Quad>& quads) {
    // Each quad is the corners tl, bl, tr, br: triangles (tl, bl, tr) and (tr, bl, br).
    static const uint16_t QUAD_INDICES[6] = {0, 1, 2, 2, 1, 3};
    for (const engine::V3F_C4B_T2F_Quad& quad : quads) {
        // Reading four vertices from &quad.tl relies on the corners lying next to each other in
        // the order tl, bl, tr, br.
        addVertices(state, &quad.tl, 4, QUAD_INDICES, 6);
    }
}

void GlRenderer::addVertices(const engine::DrawState& state, const engine::V3F_C4B_T2F* vertices, size_t vertexCount,
                             const uint16_t* indices, size_t indexCount) {
    const BatchQueue::Bounds bounds = BatchQueue::boundsOf(vertices, vertexCount);
    // A draw wholly inside the clip is drawn the same without it, and so may share a batch with unclipped draws.
    std::optional<ScissorStack::Box> scissor = currentScissor();
    // Clearing the clip happens before queuing because the queue compares clips for equality; a
    // label inside a panel's clip can then join a batch outside it.
    if (scissor && isInside(bounds, *scissor)) scissor.reset();
    GlProgram* program = perDrawProgram(state);
    if (program == nullptr) {
        // Without per-draw inputs the state is queued whole, so draws with different uniform
        // values end up in different batches.
        _batches.add(state, scissor, vertices, vertexCount, indices, indexCount, bounds);
        return;
    }
    // Draws that differ only in their per-draw values share the state left once those are taken out.
    engine::DrawState shared = state;
    // Works on the copy, leaving the command's own state as it was for its owner.
    std::vector<float> values = takePerDrawValues(*program, shared.uniforms);
    _batches.add(shared, scissor, vertices, vertexCount, indices, indexCount, bounds, values);
}

GlProgram* GlRenderer::perDrawProgram(const engine::DrawState& state) {
    // A state without a program is drawn with the default one chosen in draw, and its uniforms are
    // left in place.
    if (state.program == nullptr || state.program->getPerDrawUniforms().empty()) return nullptr;
    GlProgram* program = _resources.programFor(*state.program);
    // Null also when the program did not build or fell back to plain uniforms; its values must
    // then stay in the state for applyUniforms.
    return program && !program->getPerDrawInputs().empty() ? program : nullptr;
}

std::optional<ScissorStack::Box> GlRenderer::currentScissor() const {
    // Tells "no clip" apart from an empty clip box, which would cut everything away.
    if (_scissors.empty()) return std::nullopt;
    return _scissors.top();
}

bool GlRenderer::isInside(const BatchQueue::Bounds& bounds, const ScissorStack::Box& box) const {
    // The same mapping as toPixels but unrounded, compared with a box whose edges are whole
    // pixels. A draw ending at pixel 122.6 is not inside a box ending at 122 and keeps its clip.
    const float scaleX = _viewport.size.width / _worldSize.width;
    const float scaleY = _viewport.size.height / _worldSize.height;
    const float left = _viewport.origin.x + bounds.minX * scaleX;
    const float right = _viewport.origin.x + bounds.maxX * scaleX;
    const float bottom = _viewport.origin.y + bounds.minY * scaleY;
    const float top = _viewport.origin.y + bounds.maxY * scaleY;
    return left >= static_cast<float>(box.x) && right <= static_cast<float>(box.x + box.width) &&
           bottom >= static_cast<float>(box.y) && top <= static_cast<float>(box.y + box.height);
}

void GlRenderer::flush() {
    // Batches are drawn in queue order, on which the overlap rule of the queue depends. They are
    // cleared afterwards so that a second flush in the frame does not repeat them.
    for (const BatchQueue::Batch& batch : _batches.getBatches()) draw(batch);
    _batches.clear();
}

void GlRenderer::draw(const BatchQueue::Batch& batch) {
    const engine::DrawState& state = batch.state;
    engine::Program* program = state.program;
    if (!program) {
        program = engine::ProgramCache::getInstance().getProgram(engine::ProgramCache::POSITION_TEXTURE_COLOR);
    }
    GlProgram* glProgram = program ? _resources.programFor(*program) : nullptr;
    // A batch whose program cannot be built is skipped before any GL state changes, and it does
    // not count as a draw call.
    if (!glProgram) return;
    applyScissor(batch.scissor);
    // The program must be current before any glUniform call, since those write to the program in
    // use. The projection is sent for each batch because every program holds its own copy.
    glUseProgram(glProgram->getId());
    glUniformMatrix4fv(glProgram->uniformLocation("u_projection"), 1, GL_FALSE, _projection);
    glActiveTexture(GL_TEXTURE0);
    if (state.texture) {
        glBindTexture(GL_TEXTURE_2D, _resources.textureFor(*state.texture).getId());
        glUniform1i(glProgram->uniformLocation("u_texture"), 0);
    }
    applyUniforms(*glProgram, state);
    // Blending is set for every batch, so nothing left by a custom command or the previous batch
    // carries over.
    glEnable(GL_BLEND);
    // The screen stays opaque: blending its alpha like the colours would leave translucent pixels under
    // every shade and glow, which a capture or a compositing window shows washed out.
    glBlendFuncSeparate(glFactor(state.blendFunc.src), glFactor(state.blendFunc.dst), GL_ONE, GL_ONE_MINUS_SRC_ALPHA);

    glBindBuffer(GL_ARRAY_BUFFER, _vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(batch.vertices.size() * sizeof(engine::V3F_C4B_T2F)),
                 batch.vertices.data(), GL_STREAM_DRAW);
    const auto stride = static_cast<GLsizei>(sizeof(engine::V3F_C4B_T2F));
    glEnableVertexAttribArray(GlProgram::POSITION_SLOT);
    // The pointer call records the buffer bound to GL_ARRAY_BUFFER at that moment. The three
    // shared attributes are therefore set before bindPerDrawValues binds another buffer to the
    // same target.
    glVertexAttribPointer(GlProgram::POSITION_SLOT, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(engine::V3F_C4B_T2F, vertices)));
    glEnableVertexAttribArray(GlProgram::COLOR_SLOT);
    // GL_TRUE normalises the bytes, so a channel of 255 reaches the shader as 1.0.
    glVertexAttribPointer(GlProgram::COLOR_SLOT, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<const void*>(offsetof(engine::V3F_C4B_T2F, colors)));
    glEnableVertexAttribArray(GlProgram::TEX_COORD_SLOT);
    glVertexAttribPointer(GlProgram::TEX_COORD_SLOT, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(engine::V3F_C4B_T2F, texCoords)));
    const bool perDraw = bindPerDrawValues(*glProgram, batch);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(batch.indices.size() * sizeof(uint16_t)),
                 batch.indices.data(), GL_STREAM_DRAW);
    // The null pointer is an offset of zero into the bound index buffer, not a client array.
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(batch.indices.size()), GL_UNSIGNED_SHORT, nullptr);
    ++_drawCalls;
    // A program without these inputs must not find arrays left on for its slots.
    if (perDraw) {
        for (const PerDrawUniforms::Input& input : glProgram->getPerDrawInputs())
            glDisableVertexAttribArray(input.slot);
    }
}

bool GlRenderer::bindPerDrawValues(const GlProgram& program, const BatchQueue::Batch& batch) {
    // The size check keeps GL from reading past the end of the buffer: 8 vertices with 3 floats
    // each need exactly 24 values.
    const std::size_t floats = program.getPerDrawFloats();
    // A batch gathered before its program was built again for a new context holds no values for it.
    if (floats == 0 || batch.perDrawValues.size() != batch.vertices.size() * floats) return false;
    glBindBuffer(GL_ARRAY_BUFFER, _perDrawBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(batch.perDrawValues.size() * sizeof(float)),
                 batch.perDrawValues.data(), GL_STREAM_DRAW);
    const auto stride = static_cast<GLsizei>(floats * sizeof(float));
    for (const PerDrawUniforms::Input& input : program.getPerDrawInputs()) {
        glEnableVertexAttribArray(input.slot);
        // Offsets are turned from floats into bytes: with three floats per vertex the stride is
        // 12, and an input at offset 1 starts at byte 4.
        glVertexAttribPointer(input.slot, input.components, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(input.offset * sizeof(float)));
    }
    return true;
}

void GlRenderer::applyUniforms(GlProgram& program, const engine::DrawState& state) {
    for (const auto& [name, value] : state.uniforms) {
        int location = program.uniformLocation(name);
        // Skipping an inactive uniform also spares the texture lookup and binding a sampler would
        // cause.
        if (location < 0) continue;
        if (const auto* number = std::get_if<float>(&value)) {
            glUniform1f(location, *number);
        } else if (const auto* whole = std::get_if<int>(&value)) {
            glUniform1i(location, *whole);
        } else if (const auto* v2 = std::get_if<engine::Vec2>(&value)) {
            glUniform2f(location, v2->x, v2->y);
        } else if (const auto* v3 = std::get_if<engine::Vec3>(&value)) {
            glUniform3f(location, v3->x, v3->y, v3->z);
        } else if (const auto* v4 = std::get_if<engine::Vec4>(&value)) {
            glUniform4f(location, v4->x, v4->y, v4->z, v4->w);
        } else if (const auto* sampler = std::get_if<engine::TextureUniform>(&value)) {
            // A sampler without a texture is left alone, so its unit keeps whatever was bound
            // before.
            if (!sampler->texture) continue;
            glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(sampler->unit));
            glBindTexture(GL_TEXTURE_2D, _resources.textureFor(*sampler->texture).getId());
            glUniform1i(location, sampler->unit);
            // Unit 0 is made active again because later texture binds would otherwise land on the
            // sampler's unit.
            glActiveTexture(GL_TEXTURE0);
        }
    }
}

void GlRenderer::applyScissor(const std::optional<ScissorStack::Box>& scissor) {
    if (!scissor) {
        // The test has to be switched off explicitly, as the previous batch may have enabled it.
        glDisable(GL_SCISSOR_TEST);
        return;
    }
    glEnable(GL_SCISSOR_TEST);
    glScissor(scissor->x, scissor->y, scissor->width, scissor->height);
}

ScissorStack::Box GlRenderer::toPixels(const engine::Rect& worldRect) const {
    float scaleX = _viewport.size.width / _worldSize.width;
    float scaleY = _viewport.size.height / _worldSize.height;
    float left = _viewport.origin.x + worldRect.origin.x * scaleX;
    float bottom = _viewport.origin.y + worldRect.origin.y * scaleY;
    float right = left + worldRect.size.width * scaleX;
    float top = bottom + worldRect.size.height * scaleY;
    // The cast truncates toward zero, so half is added away from zero to round negative edges
    // properly: -2.7 becomes -3.
    auto round = [](float value) { return static_cast<int>(value + (value >= 0 ? 0.5f : -0.5f)); };
    // The size comes from the rounded edges, so neighbouring clips meet without a gap. At scale
    // 1.125 and origin 100, a rectangle from 10 to 20 spans 111.25 to 122.5, giving 111 to 123 and
    // width 12; the next one starts at 123. Rounding the width of 11.25 by itself would give 11
    // and lose a column.
    return {round(left), round(bottom), round(right) - round(left), round(top) - round(bottom)};
}

}  // namespace gles2
