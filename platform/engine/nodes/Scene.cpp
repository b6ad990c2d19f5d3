/*
 * Sizes a scene to the design area, but only once the base node has initialised successfully.
 */
#include "engine/nodes/Scene.h"

#include "engine/base/Create.h"

namespace engine {

Scene* Scene::create() {
    auto* scene = new Scene();
    return autoreleaseIfInitialised(scene, scene->init());
}

bool Scene::init() {
    if (!Node::init()) return false;
    coverDesignArea();
    return true;
}

}  // namespace engine
