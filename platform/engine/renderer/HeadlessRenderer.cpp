/*
 * Turns each command into a record instead of drawing it. A frame starts by resetting the used
 * count, drawCommand fills one record per command, and endFrame moves the result into a bounded
 * history.
 */
#include "engine/renderer/HeadlessRenderer.h"

#include "engine/renderer/CustomCommand.h"

namespace engine {

void HeadlessRenderer::beginFrame(const Color4F& clearColor) {
    _current.clearColor = clearColor;
    _recordsUsed = 0;
}

void HeadlessRenderer::endFrame() {
    ++_frameCount;
    // Cuts records left from a longer recycled frame: with 10 held and 7 written, the last 3 go.
    _current.records.resize(_recordsUsed);
    if (_historyLimit == 0) return;
    _frames.push_back(std::move(_current));
    _current = Frame();
    // The frame leaving the history lends its records to the next one, which overwrites them in place.
    if (_frames.size() > _historyLimit) {
        _current = std::move(_frames.front());
        _frames.pop_front();
    }
}

const HeadlessRenderer::Frame& HeadlessRenderer::getLastFrame() const {
    static const Frame empty;
    return _frames.empty() ? empty : _frames.back();
}

void HeadlessRenderer::drawCommand(RenderCommand& command) {
    if (_recordsUsed == _current.records.size()) _current.records.emplace_back();
    RenderRecord& record = _current.records[_recordsUsed++];
    record.type = command.getType();
    record.globalZOrder = command.getGlobalZOrder();
    record.arrival = command.getArrival();
    // A reused record still holds its old properties, which describe might not overwrite.
    record.properties.clear();
    command.describe(record);
    if (command.getType() == RenderCommand::Type::CUSTOM) {
        static_cast<CustomCommand&>(command).execute();
    }
}

}  // namespace engine
