/*
 * Walks down the tree one child name at a time; a failed lookup ends the walk with null.
 */
#include "kit/NodePath.h"

#include "engine/nodes/Node.h"
#include "kit/Conversions.h"

namespace kit {

engine::Node* findNodeByPath(engine::Node* from, const std::string& path) {
    engine::Node* node = from;
    for (const std::string& name : split(path, '/')) {
        if (!node) break;
        if (name.empty()) continue;
        node = node->getChildByName(name);
    }
    return node;
}

}  // namespace kit
