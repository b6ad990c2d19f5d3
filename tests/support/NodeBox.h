#pragma once

#include "engine/math/Rect.h"
#include "engine/nodes/Node.h"

namespace testsupport {

// A node's own box in world points, for nodes that are not turned.
inline engine::Rect worldBox(const engine::Node* node) {
    const engine::Size& size = node->getContentSize();
    const engine::Vec2 low = node->convertToWorldSpace({0, 0});
    const engine::Vec2 high = node->convertToWorldSpace({size.width, size.height});
    return engine::Rect(low.x, low.y, high.x - low.x, high.y - low.y);
}

}  // namespace testsupport
