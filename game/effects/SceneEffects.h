#pragma once

#include <pugixml.hpp>
#include <string>

namespace engine {
class Node;
}

class Effect;

// The "effects" elements of scene files: each child declares a "simple" or "light" effect and names its
// targets by node path from the declaring node. Effects attach at once unless the node's declarations
// asked to wait (autoapply="false"); then the screen attaches them with applyAllLoadedEffects.
class SceneEffects {
public:
    // Makes the kit hand effects elements here and build effect-capable sprites and labels.
    static void install();

    static void load(engine::Node* declaringNode, const pugi::xml_node& effects, const std::string& location);
    // Attaches the deferred effects of every declaring node under `root` (itself included), looking their
    // targets up now, each with its index among its node's deferred effects as its order.
    static void applyAllLoadedEffects(engine::Node* root);

    // Draws a clone of `effect` over the node when it is an EffectSprite or an EffectLabel; false otherwise.
    static bool attach(engine::Node* target, Effect* effect, int order);
};
