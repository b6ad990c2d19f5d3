#pragma once

#include <string>
#include <vector>

#include "engine/renderer/HeadlessRenderer.h"
#include "engine/renderer/RenderRecord.h"

namespace testsupport {

// The records of one kind of command in the renderer's last frame, in draw order.
inline std::vector<engine::RenderRecord> recordsOf(const engine::HeadlessRenderer& renderer,
                                                   engine::RenderCommand::Type type) {
    std::vector<engine::RenderRecord> found;
    for (const auto& record : renderer.getLastFrame().records) {
        if (record.type == type) found.push_back(record);
    }
    return found;
}

}  // namespace testsupport
