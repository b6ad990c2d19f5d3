/*
 * Gives commands an empty default description, which adds no properties to a record, and turns
 * command types into their text names.
 */
#include "engine/renderer/RenderCommand.h"

namespace engine {

void RenderCommand::describe(RenderRecord&) const {}

const char* renderCommandTypeName(RenderCommand::Type type) {
    switch (type) {
        case RenderCommand::Type::CUSTOM:
            return "custom";
        case RenderCommand::Type::CLIP_PUSH:
            return "clip_push";
        case RenderCommand::Type::CLIP_POP:
            return "clip_pop";
        case RenderCommand::Type::SOLID_RECT:
            return "solid_rect";
        case RenderCommand::Type::QUAD:
            return "quad";
        case RenderCommand::Type::TRIANGLES:
            return "triangles";
    }
    // Reached only by a value outside the enumerators; a new enumerator needs its own case above.
    return "unknown";
}

}  // namespace engine
