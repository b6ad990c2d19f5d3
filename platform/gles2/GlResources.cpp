/*
 * Gives engine textures and programs their GL objects on demand, caching each in the engine
 * object's own backend slot. A lookup reuses the slot while its revision and context generation
 * still match; otherwise it makes a new object and replaces the slot. The generation counter is
 * shared with the slots, so raising it once makes every earlier slot stale without visiting them.
 */
#include "gles2/GlResources.h"

#include "engine/base/Log.h"
#include "engine/renderer/Program.h"
#include "engine/renderer/Texture2D.h"
#include "gles2/GlProgram.h"
#include "gles2/GlTexture.h"

namespace gles2 {

namespace {

// What a backend slot holds. Objects of a context that is gone are let go without GL calls: their
// names died with the context and might now belong to something else.
template <typename GlObject>
struct Slot {
    std::unique_ptr<GlObject> object;
    unsigned revision = 0;
    unsigned generation = 0;
    // Weak, so a slot that outlives its GlResources can tell. Comparing the pointer as well as the
    // number separates two renderers whose counters both stand at 1.
    std::weak_ptr<unsigned> liveGeneration;

    // Made by this renderer, in its current context, from the current pixels or sources.
    bool isCurrent(unsigned currentRevision, const std::shared_ptr<unsigned>& live) const {
        return revision == currentRevision && liveGeneration.lock() == live && generation == *live;
    }
    ~Slot() {
        std::shared_ptr<unsigned> live = liveGeneration.lock();
        // The member is destroyed after this body, so abandoning comes first: a GlTexture then
        // holds id 0, which glDeleteTextures ignores.
        if (object && (!live || *live != generation)) object->abandon();
    }
};

using TextureSlot = Slot<GlTexture>;
using ProgramSlot = Slot<GlProgram>;

}  // namespace

GlResources::GlResources() : _generation(std::make_shared<unsigned>(1)) {}

GlResources::~GlResources() = default;

GlTexture& GlResources::textureFor(engine::Texture2D& texture) {
    auto* slot = static_cast<TextureSlot*>(texture.getBackendHandle().get());
    if (slot && slot->isCurrent(texture.getRevision(), _generation)) return *slot->object;
    auto fresh = std::make_shared<TextureSlot>();
    fresh->object = GlTexture::upload(texture.getPixelsWide(), texture.getPixelsHigh(), texture.getPixels());
    fresh->revision = texture.getRevision();
    fresh->generation = *_generation;
    fresh->liveGeneration = _generation;
    // Taken before the slot is moved away; the object stays at its heap address, so the reference
    // holds until the slot is replaced.
    GlTexture& result = *fresh->object;
    texture.setBackendHandle(std::move(fresh));
    return result;
}

GlProgram* GlResources::programFor(engine::Program& program) {
    auto* slot = static_cast<ProgramSlot*>(program.getBackendHandle().get());
    if (slot && slot->isCurrent(program.getRevision(), _generation)) return slot->object.get();
    auto fresh = std::make_shared<ProgramSlot>();
    std::string error;
    fresh->object =
        GlProgram::build(program.getVertexSource(), program.getFragmentSource(), error, program.getPerDrawUniforms());
    // A failed build is stored too, with a null object, so later calls return null without
    // building again until the revision or generation changes.
    if (!fresh->object) engine::log("cannot build program [%s]: %s", program.getName().c_str(), error.c_str());
    fresh->revision = program.getRevision();
    fresh->generation = *_generation;
    fresh->liveGeneration = _generation;
    GlProgram* result = fresh->object.get();
    program.setBackendHandle(std::move(fresh));
    return result;
}

void GlResources::forgetContext() {
    ++*_generation;
}

}  // namespace gles2
