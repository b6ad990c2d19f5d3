#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/math/Rect.h"
#include "engine/math/Size.h"
#include "engine/renderer/DrawState.h"
#include "engine/renderer/Renderer.h"
#include "engine/renderer/Vertex.h"
#include "gles2/BatchQueue.h"
#include "gles2/GlResources.h"
#include "gles2/ScissorStack.h"

namespace gles2 {

class GlProgram;

// Draws the engine's frames with GL ES 2 into whatever framebuffer is bound: quads and triangles that share
// texture, program, uniforms, blend and clip go out in one draw call, also across draws of other states that
// they do not overlap (BatchQueue), so every pixel comes out as in drawing order. A custom command draws what
// came before it first. Design points map to pixels as the director's view says (design resolution, policy,
// frame size).
class GlRenderer : public engine::Renderer {
public:
    // Needs a current GL ES 2 context; every later call must run with the same one current.
    GlRenderer();
    ~GlRenderer() override;
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    // Takes the frame size, design size and viewport from the director's view, then clears the frame.
    void beginFrame(const engine::Color4F& clearColor) override;
    void endFrame() override;

    // After the context was rebuilt (the new one current): forgets every GL object of the old one so
    // textures upload and programs build again, and tells listeners of "event_renderer_recreated".
    void contextRecreated() override;

    // Draw calls issued by the last finished frame.
    int getDrawCallCount() const { return _lastDrawCalls; }

protected:
    void drawCommand(engine::RenderCommand& command) override;

private:
    void createBuffers();
    // The world rectangle (0, 0, worldSize) fills `viewport`: pixels from the framebuffer's lower-left
    // corner, which may reach past its edges.
    void setView(int framebufferWidth, int framebufferHeight, const engine::Rect& viewport,
                 const engine::Size& worldSize);
    void addVertices(const engine::DrawState& state, const engine::V3F_C4B_T2F* vertices, size_t vertexCount,
                     const uint16_t* indices, size_t indexCount);
    void addQuads(const engine::DrawState& state, const std::vector<engine::V3F_C4B_T2F_Quad>& quads);
    // The built program of a state whose program reads uniforms from its vertices; null for any other.
    GlProgram* perDrawProgram(const engine::DrawState& state);
    std::optional<ScissorStack::Box> currentScissor() const;
    // Whether world bounds lie wholly inside a clip in framebuffer pixels.
    bool isInside(const BatchQueue::Bounds& bounds, const ScissorStack::Box& box) const;
    // Draws every batch gathered so far, in order.
    void flush();
    void draw(const BatchQueue::Batch& batch);
    // Points the program's per-draw inputs at the batch's values: true when it did, and they are to be turned
    // off after the draw.
    bool bindPerDrawValues(const GlProgram& program, const BatchQueue::Batch& batch);
    void applyUniforms(GlProgram& program, const engine::DrawState& state);
    void applyScissor(const std::optional<ScissorStack::Box>& scissor);
    ScissorStack::Box toPixels(const engine::Rect& worldRect) const;

    GlResources _resources;
    unsigned _vertexBuffer = 0;
    unsigned _indexBuffer = 0;
    unsigned _perDrawBuffer = 0;
    int _framebufferWidth = 1;
    int _framebufferHeight = 1;
    engine::Rect _viewport;
    engine::Size _worldSize{1, 1};
    float _projection[16] = {};
    ScissorStack _scissors;

    BatchQueue _batches;
    int _drawCalls = 0;
    int _lastDrawCalls = 0;
};

}  // namespace gles2
