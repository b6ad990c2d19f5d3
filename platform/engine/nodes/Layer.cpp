/*
 * Runs the base initialisation, then sizes the node to the design area through coverDesignArea().
 */
#include "engine/nodes/Layer.h"

#include "engine/base/Create.h"

namespace engine {

Layer* Layer::create() {
    auto* layer = new Layer();
    return autoreleaseIfInitialised(layer, layer->init());
}

bool Layer::init() {
    if (!Node::init()) return false;
    coverDesignArea();
    return true;
}

}  // namespace engine
