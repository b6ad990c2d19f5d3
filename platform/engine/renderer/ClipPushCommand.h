#pragma once

#include "engine/math/Rect.h"
#include "engine/renderer/RenderCommand.h"

namespace engine {

// Starts clipping to a rectangle in world points (a scroll view's window); nests with the clip
// already active, so the effective area is the intersection. Ended by a ClipPopCommand.
class ClipPushCommand : public RenderCommand {
public:
    ClipPushCommand() : RenderCommand(Type::CLIP_PUSH) {}

    void init(float globalZOrder, const Rect& worldRect);
    const Rect& getRect() const { return _rect; }

    void describe(RenderRecord& record) const override;

private:
    Rect _rect;
};

}  // namespace engine
