#pragma once

#include <functional>
#include <pugixml.hpp>
#include <string>

namespace engine {
class Node;
}

namespace kit {

// The kit reads no effects itself: the game's effects code installs these hooks. The loader gets
// each "effects" element with the node that declares it; the applier attaches what was deferred.
using EffectsLoader =
    std::function<void(engine::Node* declaringNode, const pugi::xml_node& effects, const std::string& location)>;
using EffectsApplier = std::function<void(engine::Node* root)>;

void setEffectsHooks(EffectsLoader loader, EffectsApplier applier);

// Hands an "effects" element to the installed loader; without one it is logged and skipped.
void loadEffects(engine::Node* declaringNode, const pugi::xml_node& effects, const std::string& location);
// Runs the installed applier for the effects declared under `root`; nothing without one.
void applyLoadedEffects(engine::Node* root);

}  // namespace kit
