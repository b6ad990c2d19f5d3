/*
 * Wraps a screen's key release callback in a keyboard listener and registers it with the
 * director's dispatcher by scene graph priority, which binds the listener to the screen node.
 */
#include "ui/KeyReleases.h"

#include <utility>

#include "engine/director/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerKeyboard.h"

void listenToKeyReleases(engine::Node* screen,
                         std::function<void(engine::EventKeyboard::KeyCode, engine::Event*)> onKeyReleased) {
    auto* listener = engine::EventListenerKeyboard::create();
    listener->onKeyReleased = std::move(onKeyReleased);
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, screen);
}
