/*
 * Stores the sort key and world rectangle that start a clip, and writes the rectangle into
 * records.
 */
#include "engine/renderer/ClipPushCommand.h"

#include "engine/renderer/RenderRecord.h"

namespace engine {

void ClipPushCommand::init(float globalZOrder, const Rect& worldRect) {
    setGlobalZOrder(globalZOrder);
    _rect = worldRect;
}

void ClipPushCommand::describe(RenderRecord& record) const {
    record.set("rect", _rect);
}

}  // namespace engine
