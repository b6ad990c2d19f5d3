/*
 * Pairs a key-press and a key-release callback in one listener that the event dispatcher can
 * register.
 */
#pragma once

#include <functional>

#include "engine/events/EventKeyboard.h"
#include "engine/events/EventListener.h"

namespace engine {

// Key presses and releases: the device back key above all.
class EventListenerKeyboard : public EventListener {
public:
    using Callback = std::function<void(EventKeyboard::KeyCode, Event*)>;

    // Shared by all keyboard listeners, so they fall into one group.
    static constexpr const char* LISTENER_ID = "__keyboard";

    static EventListenerKeyboard* create();

    // One callback is enough, so the other may be empty and must be tested before it is called.
    bool checkAvailable() const override { return onKeyPressed || onKeyReleased; }

    Callback onKeyPressed;
    Callback onKeyReleased;

protected:
    EventListenerKeyboard() : EventListener(Type::KEYBOARD, LISTENER_ID) {}
};

}  // namespace engine
