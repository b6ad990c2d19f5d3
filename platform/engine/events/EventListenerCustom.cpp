/*
 * Builds autoreleased listeners around a stored function and passes custom events to it.
 */
#include "engine/events/EventListenerCustom.h"

#include "engine/base/Create.h"

namespace engine {

EventListenerCustom* EventListenerCustom::create(const std::string& eventName, Callback callback) {
    auto* listener = new EventListenerCustom(eventName);
    listener->_callback = std::move(callback);
    return autoreleaseIfInitialised(listener, true);
}

void EventListenerCustom::invoke(EventCustom* event) const {
    // Calling an empty std::function throws, so a listener created without a callback does nothing
    // here.
    if (_callback) _callback(event);
}

}  // namespace engine
