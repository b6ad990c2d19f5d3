/*
 * Walks down the node tree one child name at a time.
 */
#include "kit/NodePath.h"

#include "engine/nodes/Node.h"
#include "kit/Conversions.h"

namespace kit {

engine::Node* findNodeByPath(engine::Node* from, const std::string& path, std::string* missing) {
    engine::Node* node = from;
    std::string walked;
    for (const std::string& name : split(path, '/')) {
        if (!node) break;
        if (name.empty()) continue;
        // Extended before the lookup, so a failure at "b" in "a/b/c" leaves "a/b".
        walked += (walked.empty() ? "" : "/") + name;
        node = node->getChildByName(name);
    }
    if (!node && missing) *missing = walked;
    return node;
}

}  // namespace kit
