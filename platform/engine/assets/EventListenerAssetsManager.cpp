/*
 * Subscribes to the event name of one manager and hands its events on with their concrete type.
 */
#include "engine/assets/EventListenerAssetsManager.h"

#include "engine/assets/AssetsManager.h"
#include "engine/assets/EventAssetsManager.h"
#include "engine/base/Create.h"

namespace engine {

EventListenerAssetsManager* EventListenerAssetsManager::create(AssetsManager* manager, Callback callback) {
    auto* listener = new EventListenerAssetsManager(manager ? manager->getEventName() : std::string());
    bool usable = manager != nullptr && static_cast<bool>(callback);
    if (usable) {
        listener->setCallback([callback = std::move(callback)](EventCustom* event) {
            // The cast is unchecked, so whatever is dispatched under the manager's event name has
            // to be an EventAssetsManager.
            callback(static_cast<EventAssetsManager*>(event));
        });
    }
    return autoreleaseIfInitialised(listener, usable);
}

}  // namespace engine
