#pragma once

#include "engine/renderer/RenderCommand.h"

namespace engine {

// Ends the clip of the matching ClipPushCommand and restores the one around it.
class ClipPopCommand : public RenderCommand {
public:
    ClipPopCommand() : RenderCommand(Type::CLIP_POP) {}

    void init(float globalZOrder) { setGlobalZOrder(globalZOrder); }
};

}  // namespace engine
