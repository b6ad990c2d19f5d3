/*
 * Tracks the touches a listener has claimed, holding one reference to each from claim until
 * unclaim or the listener's destruction.
 */
#include "engine/events/EventListenerTouchOneByOne.h"

#include <algorithm>

#include "engine/base/Create.h"
#include "engine/events/Touch.h"

namespace engine {

EventListenerTouchOneByOne* EventListenerTouchOneByOne::create() {
    return autoreleaseIfInitialised(new EventListenerTouchOneByOne(), true);
}

EventListenerTouchOneByOne::~EventListenerTouchOneByOne() {
    for (Touch* touch : _claimed) touch->release();
}

bool EventListenerTouchOneByOne::hasClaimed(const Touch* touch) const {
    return std::find(_claimed.begin(), _claimed.end(), touch) != _claimed.end();
}

void EventListenerTouchOneByOne::claim(Touch* touch) {
    // A second claim must not retain again, because unclaim releases only once.
    if (hasClaimed(touch)) return;
    touch->retain();
    _claimed.push_back(touch);
}

void EventListenerTouchOneByOne::unclaim(Touch* touch) {
    auto it = std::find(_claimed.begin(), _claimed.end(), touch);
    if (it == _claimed.end()) return;
    // Erased before the release, which may destroy the touch, so the list never holds a dead
    // pointer.
    _claimed.erase(it);
    touch->release();
}

}  // namespace engine
