#pragma once

#include <functional>
#include <string>

#include "engine/events/EventListener.h"

namespace engine {

class EventCustom;

// Calls a function for every custom event of one name.
class EventListenerCustom : public EventListener {
public:
    using Callback = std::function<void(EventCustom*)>;

    static EventListenerCustom* create(const std::string& eventName, Callback callback);

    bool checkAvailable() const override { return static_cast<bool>(_callback); }
    void invoke(EventCustom* event) const;

protected:
    explicit EventListenerCustom(const std::string& eventName) : EventListener(Type::CUSTOM, eventName) {}
    // For listeners that wrap the event in their own type before calling user code.
    void setCallback(Callback callback) { _callback = std::move(callback); }

private:
    Callback _callback;
};

}  // namespace engine
