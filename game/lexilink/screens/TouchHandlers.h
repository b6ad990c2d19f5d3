#pragma once

#include "engine/director/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerTouchOneByOne.h"

namespace lexiLink {

// Registers a one-by-one touch listener with scene-graph priority that calls the node's four touch handlers.
// The dispatcher owns the listener and drops it with the node.
template <class Layer>
engine::EventListenerTouchOneByOne* registerTouchHandlers(Layer* layer) {
    auto* listener = engine::EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [layer](engine::Touch* touch, engine::Event* event) {
        return layer->onTouchBegan(touch, event);
    };
    listener->onTouchMoved = [layer](engine::Touch* touch, engine::Event* event) { layer->onTouchMoved(touch, event); };
    listener->onTouchEnded = [layer](engine::Touch* touch, engine::Event* event) { layer->onTouchEnded(touch, event); };
    listener->onTouchCancelled = [layer](engine::Touch* touch, engine::Event* event) {
        layer->onTouchCancelled(touch, event);
    };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, layer);
    return listener;
}

}  // namespace lexiLink
