#pragma once

#include "engine/events/Event.h"

namespace engine {

class Touch;

// A phase of one touch, offered to one-by-one touch listeners.
class EventTouch : public Event {
public:
    enum class EventCode { BEGAN, MOVED, ENDED, CANCELLED };

    EventTouch(EventCode code, Touch* touch) : Event(Type::TOUCH), _code(code), _touch(touch) {}

    EventCode getEventCode() const { return _code; }
    // Not retained; alive while the event is dispatched.
    Touch* getTouch() const { return _touch; }

private:
    EventCode _code;
    Touch* _touch;
};

}  // namespace engine
