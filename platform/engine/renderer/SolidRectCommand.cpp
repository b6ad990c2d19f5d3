/*
 * Copies four corners and one colour, and records two opposite corners, indexes 0 and 2, which
 * describe the shape fully only while it is an upright rectangle.
 */
#include "engine/renderer/SolidRectCommand.h"

#include "engine/renderer/RenderRecord.h"

namespace engine {

void SolidRectCommand::init(float globalZOrder, const Vec2 (&corners)[4], const Color4B& color) {
    setGlobalZOrder(globalZOrder);
    for (int i = 0; i < 4; ++i) _corners[i] = corners[i];
    _color = color;
}

void SolidRectCommand::describe(RenderRecord& record) const {
    record.set("lowerLeft", _corners[0]);
    record.set("upperRight", _corners[2]);
    record.set("color", _color);
}

}  // namespace engine
