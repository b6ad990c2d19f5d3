#pragma once

#include <memory>

namespace engine {
class Program;
class Texture2D;
}  // namespace engine

namespace gles2 {

class GlProgram;
class GlTexture;

// The GL textures and programs made for engine objects, kept in their backend slots. A slot made for
// an earlier context, or for older pixels or sources, is remade on its next use.
class GlResources {
public:
    GlResources();
    // GL objects still held by engine objects are left to their context, which goes with the renderer.
    ~GlResources();
    GlResources(const GlResources&) = delete;
    GlResources& operator=(const GlResources&) = delete;

    // Uploads the texture's pixels when its slot is missing or stale. Main thread, context current.
    GlTexture& textureFor(engine::Texture2D& texture);
    // Builds the program when its slot is missing or stale; null when its sources do not build, which is
    // logged once per source revision.
    GlProgram* programFor(engine::Program& program);
    // Marks every GL object made so far as belonging to a context that no longer exists.
    void forgetContext();

private:
    std::shared_ptr<unsigned> _generation;
};

}  // namespace gles2
