/*
 * Creates autoreleased keyboard listeners with both callbacks empty, for the caller to fill in.
 */
#include "engine/events/EventListenerKeyboard.h"

#include "engine/base/Create.h"

namespace engine {

EventListenerKeyboard* EventListenerKeyboard::create() {
    return autoreleaseIfInitialised(new EventListenerKeyboard(), true);
}

}  // namespace engine
