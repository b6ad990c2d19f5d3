#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace gles2 {

// An RGBA8 texture in the current GL context, linear filtered and clamped at its edges.
class GlTexture {
public:
    // Uploads width x height pixels given with rows from the top.
    static std::unique_ptr<GlTexture> upload(int width, int height, const std::vector<uint8_t>& pixels);
    // Frees the texture in the context that is current; call only while its context lives.
    ~GlTexture();
    GlTexture(const GlTexture&) = delete;
    GlTexture& operator=(const GlTexture&) = delete;

    unsigned getId() const { return _id; }
    // Forgets the texture without a GL call, for when its context is already gone.
    void abandon() { _id = 0; }

private:
    explicit GlTexture(unsigned id) : _id(id) {}

    unsigned _id;
};

}  // namespace gles2
