/*
 * Connects a node to the event dispatcher through one listener whose callbacks forward to the
 * virtual handlers. The listener pointer doubles as the registered flag, so a repeated start or
 * stop does nothing.
 */
#include "engine/ui/TouchTarget.h"

#include "engine/director/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerTouchOneByOne.h"

namespace engine {

void TouchTarget::startListening(Node* node) {
    if (_listener) return;
    _listener = EventListenerTouchOneByOne::create();
    _listener->setSwallowTouches(true);
    // The callbacks capture this, so the target must not be destroyed while the listener can still
    // be called.
    _listener->onTouchBegan = [this](Touch* touch, Event*) { return onTouchBegan(touch); };
    _listener->onTouchMoved = [this](Touch* touch, Event*) { onTouchMoved(touch); };
    _listener->onTouchEnded = [this](Touch* touch, Event*) { onTouchEnded(touch); };
    _listener->onTouchCancelled = [this](Touch* touch, Event*) { onTouchCancelled(touch); };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(_listener, node);
}

void TouchTarget::stopListening() {
    if (_listener == nullptr) return;
    Director::getInstance()->getEventDispatcher()->removeEventListener(_listener);
    _listener = nullptr;
}

}  // namespace engine
