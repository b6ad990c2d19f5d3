#pragma once

#include "engine/math/Rect.h"
#include "engine/nodes/Node.h"

namespace testsupport {

// The box a node covers in world points (its bounding box carried through its parents); empty for no node.
inline engine::Rect worldBox(const engine::Node* node) {
    if (node == nullptr) return {};
    const engine::Node* parent = node->getParent();
    return parent ? parent->getNodeToWorldTransform().apply(node->getBoundingBox()) : node->getBoundingBox();
}

}  // namespace testsupport
