#pragma once

#include <functional>

#include "engine/events/EventListenerCustom.h"

namespace engine {

class AssetsManager;
class EventAssetsManager;

// Calls a function for every event of one asset manager; add it to the director's event dispatcher.
// Does not retain the manager: once the manager is gone the listener simply hears nothing more.
class EventListenerAssetsManager : public EventListenerCustom {
public:
    using Callback = std::function<void(EventAssetsManager*)>;

    static EventListenerAssetsManager* create(AssetsManager* manager, Callback callback);

private:
    explicit EventListenerAssetsManager(const std::string& eventName) : EventListenerCustom(eventName) {}
};

}  // namespace engine
