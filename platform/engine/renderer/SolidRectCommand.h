#pragma once

#include "engine/math/Color.h"
#include "engine/math/Vec2.h"
#include "engine/renderer/RenderCommand.h"

namespace engine {

// An untextured quad of one colour, corners in world points: colour layers and fades.
class SolidRectCommand : public RenderCommand {
public:
    SolidRectCommand() : RenderCommand(Type::SOLID_RECT) {}

    // Corners in order lower-left, lower-right, upper-right, upper-left.
    void init(float globalZOrder, const Vec2 (&corners)[4], const Color4B& color);
    const Vec2* getCorners() const { return _corners; }
    const Color4B& getColor() const { return _color; }

    void describe(RenderRecord& record) const override;

private:
    Vec2 _corners[4];
    Color4B _color;
};

}  // namespace engine
