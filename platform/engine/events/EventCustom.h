#pragma once

#include <string>

#include "engine/events/Event.h"

namespace engine {

// A named event with an optional pointer the sender and listeners agree on.
class EventCustom : public Event {
public:
    explicit EventCustom(std::string eventName, void* userData = nullptr)
        : Event(Type::CUSTOM), _eventName(std::move(eventName)), _userData(userData) {}

    const std::string& getEventName() const { return _eventName; }
    // Not owned.
    void* getUserData() const { return _userData; }
    void setUserData(void* userData) { _userData = userData; }

private:
    std::string _eventName;
    void* _userData;
};

}  // namespace engine
