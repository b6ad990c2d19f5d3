#include "engine/renderer/HeadlessRenderer.h"

#include "engine/renderer/CustomCommand.h"

namespace engine {

void HeadlessRenderer::beginFrame(const Color4F& clearColor) {
    _current = Frame();
    _current.clearColor = clearColor;
}

void HeadlessRenderer::endFrame() {
    ++_frameCount;
    if (_historyLimit == 0) return;
    _frames.push_back(std::move(_current));
    while (_frames.size() > _historyLimit) _frames.pop_front();
    _current = Frame();
}

const HeadlessRenderer::Frame& HeadlessRenderer::getLastFrame() const {
    static const Frame empty;
    return _frames.empty() ? empty : _frames.back();
}

void HeadlessRenderer::drawCommand(RenderCommand& command) {
    RenderRecord record;
    record.type = command.getType();
    record.globalZOrder = command.getGlobalZOrder();
    record.arrival = command.getArrival();
    command.describe(record);
    _current.records.push_back(std::move(record));
    if (command.getType() == RenderCommand::Type::CUSTOM) {
        static_cast<CustomCommand&>(command).execute();
    }
}

}  // namespace engine
