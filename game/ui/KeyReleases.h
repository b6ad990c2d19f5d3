#pragma once

#include <functional>

#include "engine/events/EventKeyboard.h"

namespace engine {
class Event;
class Node;
}  // namespace engine

// Hands the key releases (the device back key among them) to a screen while it runs; the listener goes with the
// screen.
void listenToKeyReleases(engine::Node* screen,
                         std::function<void(engine::EventKeyboard::KeyCode, engine::Event*)> onKeyReleased);
