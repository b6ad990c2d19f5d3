/*
 * Holds a callable to run at its place in the frame; an empty function is skipped and an empty
 * label goes unrecorded.
 */
#include "engine/renderer/CustomCommand.h"

#include "engine/renderer/RenderRecord.h"

namespace engine {

void CustomCommand::init(float globalZOrder, std::function<void()> function) {
    setGlobalZOrder(globalZOrder);
    _function = std::move(function);
}

void CustomCommand::execute() const {
    if (_function) _function();
}

void CustomCommand::describe(RenderRecord& record) const {
    if (!_label.empty()) record.set("label", _label);
}

}  // namespace engine
